#pragma once

#include "platform/HelpViewer.h"

#include <QPointer>

class QTextBrowser;
class QWidget;

// The help viewer: a window of its own, not modal, over the HTML help file. Topics are the
// file's anchors named "context-<number>". A missing file is shown as such.
class HelpWindow : public HelpViewer {
public:
    HelpWindow();
    ~HelpWindow() override;

    void showContents(QWidget* owner, const QString& helpFile) override;
    void showTopic(QWidget* owner, const QString& helpFile, qint32 context) override;
    void quit(QWidget* owner, const QString& helpFile) override;

    QWidget* window() const;

private:
    void show(const QString& helpFile, const QString& anchor);

    QPointer<QWidget> window_;
    QTextBrowser* browser_ = nullptr;
};
