/*
 * Shows the HTML help file in a window built at the first request and reused after that. Contents
 * and topic calls both end in show, which builds the window if needed, loads the file at the
 * wanted anchor or a message in its place, and brings the window to the front. Closing only hides
 * the window; quit and the destructor delete it, and after quit the next request builds a new one.
 */
#include "app/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

QString topicAnchor(qint32 context) {
    return QStringLiteral("context-%1").arg(context);
}

HelpWindow::HelpWindow() = default;

HelpWindow::~HelpWindow() {
    delete window_;
}

void HelpWindow::showContents(QWidget* owner, const QString& helpFile) {
    show(owner, helpFile, ContentsAnchor);
}

void HelpWindow::showTopic(QWidget* owner, const QString& helpFile, qint32 context) {
    show(owner, helpFile, topicAnchor(context));
}

void HelpWindow::quit(QWidget*, const QString&) {
    // Deleting the window clears window_ by itself, as it is a QPointer, and takes the browser
    // with it as a child. browser_ is a plain pointer and must be cleared by hand.
    delete window_;
    browser_ = nullptr;
}

QWidget* HelpWindow::window() const {
    return window_;
}

QTextBrowser* HelpWindow::browser() const {
    // Asks window_ first, because browser_ would still hold its old address if the window were
    // deleted by some other way than quit.
    return window_ ? browser_ : nullptr;
}

void HelpWindow::build() {
    // Has no parent, so it is not destroyed with the owner window; this object must delete it.
    window_ = new QWidget(nullptr, Qt::Window);
    window_->setObjectName(QStringLiteral("HelpViewer"));
    window_->setWindowTitle(QStringLiteral("Drawkeep Help"));
    window_->resize(640, 520);
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* buttons = new QHBoxLayout;
    auto* contents = new QPushButton(QStringLiteral("&Contents"), window_);
    contents->setObjectName(QStringLiteral("helpContents"));
    auto* back = new QPushButton(QStringLiteral("&Back"), window_);
    back->setObjectName(QStringLiteral("helpBack"));
    back->setEnabled(false);
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    layout->addLayout(buttons);
    browser_ = new QTextBrowser(window_);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    layout->addWidget(browser_);

    // The browser is the connection's context, so the link ends with it. The null owner leaves the
    // window where it is.
    QObject::connect(contents, &QPushButton::clicked, browser_,
                     [this] { show(nullptr, helpFile_, ContentsAnchor); });
    QObject::connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    QObject::connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window_);
    QObject::connect(close, &QShortcut::activated, window_, &QWidget::close);
}

// Over the middle of the window it helps with, the first time; where the user leaves it after
// that, since closing only hides it. Its frame counts once it has one.
void HelpWindow::centreOn(const QWidget* owner) {
    const QSize size = window_->isVisible() ? window_->frameGeometry().size() : window_->size();
    QRect place(QPoint(), size);
    place.moveCenter(owner->frameGeometry().center());
    window_->move(place.topLeft());
}

void HelpWindow::show(const QWidget* owner, const QString& helpFile, const QString& anchor) {
    // Noted before build, which sets window_ and would make the later test fail.
    const bool first = !window_;
    if (first) {
        build();
        // Centred before showing, so that it does not appear elsewhere and jump; centred again
        // below, when the frame's size can be counted too.
        if (owner)
            centreOn(owner);
    }
    // Kept for the Contents button, which has no path of its own.
    helpFile_ = helpFile;
    if (QFileInfo(helpFile).isFile()) {
        QUrl url = QUrl::fromLocalFile(helpFile);
        url.setFragment(anchor);
        // The type is given outright, since the file's name does not end in a way that marks it as
        // HTML.
        browser_->setSource(url, QTextDocument::HtmlResource);
    } else {
        browser_->setHtml(QStringLiteral("<h2>Help is missing</h2><p>The help file <b>%1</b> "
                                         "could not be found. Drawkeep works without it.</p>")
                              .arg(helpFile.toHtmlEscaped()));
    }
    window_->show();
    if (first && owner)
        centreOn(owner);
    window_->raise();
    window_->activateWindow();
}
