#pragma once

#include "platform/HelpViewer.h"

#include <QPointer>

class QTextBrowser;
class QWidget;

// The help viewer: a window of its own, not modal, over the HTML help file. The contents page is
// the file's anchor "contents"; topics are its anchors "context-<number>". A missing file is
// shown as such in the window; nothing is reported to the caller. Escape closes the window.
class HelpWindow : public HelpViewer {
public:
    HelpWindow();
    ~HelpWindow() override;

    void showContents(QWidget* owner, const QString& helpFile) override;
    void showTopic(QWidget* owner, const QString& helpFile, qint32 context) override;
    void quit(QWidget* owner, const QString& helpFile) override;

    QWidget* window() const;
    QTextBrowser* browser() const;

private:
    void show(const QWidget* owner, const QString& helpFile, const QString& anchor);
    void build();
    void centreOn(const QWidget* owner);

    QPointer<QWidget> window_;
    QTextBrowser* browser_ = nullptr;
    QString helpFile_;
};

inline const QString ContentsAnchor = QStringLiteral("contents");
QString topicAnchor(qint32 context);
