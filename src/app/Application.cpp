#include "app/Application.h"

#include "app/BannerBox.h"
#include "app/CentreForm.h"
#include "app/Help.h"
#include "app/MainWindow.h"
#include "app/StartupWindow.h"
#include "common/Failures.h"
#include "pagebase/ErrorReport.h"
#include "platform/Clock.h"
#include "platform/Pointer.h"

#include <QFileInfo>
#include <QLockFile>
#include <QPushButton>
#include <QTimer>

namespace {

// The exit code of a copy that found the data file taken by another.
constexpr int CopyRefusedExit = 1;
// How long the start-up waits for the splash box to be painted before it goes on without.
constexpr int SplashPaintWaitMs = 1000;

} // namespace

Application::Application(Services services, AppFiles files)
    : dialogs_(services.dialogs), context_{{dialogs_, services.printer, services.help,
                                            services.clock, services.random, services.pointer,
                                            services.files},
                                           std::move(files),
                                           {},
                                           false},
      help_(std::make_unique<Help>(services.help)) {
    dialogs_.attach(context_.AppDatabase);
    context_.AppDatabase.setChangeClock([&clock = services.clock] { return clock.now(); });
}

Application::~Application() = default;

void Application::start() {
    if (!takeCopyLock()) {
        // Ended from the event loop, which the caller may not have entered yet.
        QMetaObject::invokeMethod(
            this, [this] { end(CopyRefusedExit); }, Qt::QueuedConnection);
        return;
    }
    startup_ = std::make_unique<StartupWindow>();
    bool opened = false;
    guarded(context_.services, [this, &opened] {
        context_.AppDatabase.openDataFile(context_.files.DataPath);
        opened = true;
    });
    if (opened) {
        showSplash();
        return;
    }
    connect(startup_->cmdOK, &QPushButton::clicked, this, &Application::showSplash);
    startup_->show();
}

bool Application::takeCopyLock() {
    copyLock_ = std::make_unique<QLockFile>(context_.files.CopyLockPath);
    // Stale only when the copy that made it is gone, however long it has been running.
    copyLock_->setStaleLockTime(std::chrono::milliseconds::zero());
    if (copyLock_->tryLock())
        return true;
    const bool otherCopy = copyLock_->error() == QLockFile::LockFailedError;
    copyLock_.reset();
    if (otherCopy) {
        reportFailure(context_.services, failures::otherCopyRunning(context_.files.DataPath));
        return false;
    }
    // No lock can be made where nothing can be written; the program runs all the same. Without a
    // data file there is nothing to guard, and opening it says what is wrong.
    if (!QFileInfo::exists(context_.files.DataPath))
        return true;
    reportFailure(context_.services, failures::readOnlyFolder(context_.files.DataFolder));
    return true;
}

void Application::showSplash() {
    startup_->hide();
    splash_ = std::make_unique<BannerBox>(BannerBox::Kind::Splash);
    // The focus may come before the box is first painted (it does offscreen): the hand-over waits
    // for the paint, and runs once the whole box, its controls too, has been drawn.
    connect(splash_.get(), &BannerBox::focused, this, &Application::handOverOnceDrawn);
    connect(splash_.get(), &BannerBox::drawn, this, &Application::handOverOnceDrawn,
            Qt::QueuedConnection);
    splash_->show();
    splash_->repaint();
    splash_->activateWindow();
    // Without a window manager the box may never be given the focus; carry on all the same
    // once the events already queued are handled. A box that is never painted, on a screen
    // that shows nothing, is not waited for long.
    QTimer::singleShot(0, this, &Application::handOverOnceDrawn);
    QTimer::singleShot(SplashPaintWaitMs, this, &Application::handOver);
}

void Application::handOverOnceDrawn() {
    if (splash_ && splash_->isDrawn())
        handOver();
}

void Application::handOver() {
    if (handedOver_)
        return;
    handedOver_ = true;
    context_.services.pointer.busy();
    main_ = std::make_unique<MainWindow>(context_, *help_);
    connect(
        main_.get(), &MainWindow::unloaded, this, [this] { end(); }, Qt::QueuedConnection);
    main_->load();
    // The start-up box may be the sender of this very hand-over (its OK): let it go later.
    startup_.release()->deleteLater();
    splash_->hide();
    main_->show();
    // Its frame is known only now that it is shown: centre the whole window, frame included.
    CentreForm(main_.get());
    main_->activateWindow();
}

void Application::end(int exitCode) {
    main_.reset();
    splash_.reset();
    startup_.reset();
    // The data file is closed: another copy may have it now.
    copyLock_.reset();
    Q_EMIT ended(exitCode);
}
