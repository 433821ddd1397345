#pragma once

#include <QString>

class QWidget;

// The help viewer. Every call names the owner window and the help file; none reports failure.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showContents(QWidget* owner, const QString& helpFile) = 0;
    virtual void showTopic(QWidget* owner, const QString& helpFile, qint32 context) = 0;
    virtual void quit(QWidget* owner, const QString& helpFile) = 0;
};
