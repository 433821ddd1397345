#include "app/HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

HelpWindow::HelpWindow() = default;

HelpWindow::~HelpWindow() {
    delete window_;
}

void HelpWindow::showContents(QWidget*, const QString& helpFile) {
    show(helpFile, {});
}

void HelpWindow::showTopic(QWidget*, const QString& helpFile, qint32 context) {
    show(helpFile, QStringLiteral("context-%1").arg(context));
}

void HelpWindow::quit(QWidget*, const QString&) {
    delete window_;
}

QWidget* HelpWindow::window() const {
    return window_;
}

void HelpWindow::show(const QString& helpFile, const QString& anchor) {
    if (!window_) {
        window_ = new QWidget(nullptr, Qt::Window);
        window_->setObjectName(QStringLiteral("HelpViewer"));
        window_->setWindowTitle(QStringLiteral("Drawkeep Help"));
        window_->resize(640, 520);
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(0, 0, 0, 0);
        browser_ = new QTextBrowser(window_);
        browser_->setObjectName(QStringLiteral("helpBrowser"));
        browser_->setOpenLinks(true);
        layout->addWidget(browser_);
    }
    if (QFileInfo(helpFile).isFile()) {
        QUrl url = QUrl::fromLocalFile(helpFile);
        url.setFragment(anchor.isEmpty() ? QString() : anchor);
        browser_->setSource(url, QTextDocument::HtmlResource);
        if (anchor.isEmpty())
            browser_->scrollToAnchor(QStringLiteral("contents"));
    } else {
        browser_->setHtml(QStringLiteral("<h2>Help is missing</h2><p>The help file <b>%1</b> "
                                         "could not be found.</p>")
                              .arg(helpFile.toHtmlEscaped()));
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}
