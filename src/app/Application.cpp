#include "app/Application.h"

#include "app/AutomaticBackups.h"
#include "app/BackupChooser.h"
#include "app/BannerBox.h"
#include "app/CentreForm.h"
#include "app/Help.h"
#include "app/MainWindow.h"
#include "app/StartupWindow.h"
#include "common/Failures.h"
#include "pagebase/ErrorReport.h"
#include "pagebase/WindowPlaces.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Pointer.h"
#include "store/BackupCopies.h"
#include "store/DataFolderChoice.h"
#include "store/InterruptedRepair.h"
#include "store/WriteAccess.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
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
                                            services.files, services.printDialog, services.dates},
                                           std::move(files),
                                           {},
                                           false},
      help_(std::make_unique<Help>(services.help)) {
    dialogs_.attach(context_.AppDatabase);
    context_.AppDatabase.setChangeClock([&clock = services.clock] { return clock.now(); });
    // Every window takes the program's icon, the message boxes too.
    QApplication::setWindowIcon(programIcon());
}

QIcon Application::programIcon() {
    return QIcon(QStringLiteral(":/icons/org.drawkeep.Drawkeep.png"));
}

Application::~Application() {
    finishDailyBackup();
}

void Application::start() {
    if (!takeCopyLock()) {
        // Ended from the event loop, which the caller may not have entered yet.
        QMetaObject::invokeMethod(
            this, [this] { end(CopyRefusedExit); }, Qt::QueuedConnection);
        return;
    }
    startup_ = std::make_unique<StartupWindow>();
    if (openAtStart()) {
        showSplash();
        return;
    }
    connect(startup_->cmdOK, &QPushButton::clicked, this, &Application::offerDataFile);
    startup_->show();
}

bool Application::openAtStart() {
    // Tried before the engine opens the file: what the program may write is a question for the
    // disk, and asked of a file that exists.
    const std::optional<Failure> cannotWrite = QFileInfo::exists(context_.files.DataPath)
                                                   ? writeProblem(context_.files.DataPath)
                                                   : std::nullopt;
    bool opened = false;
    guarded(context_.services, [this, &opened] {
        context_.AppDatabase.openDataFile(context_.files.DataPath, context_.files.Vfs);
        opened = true;
    });
    if (!opened)
        return false;
    tellWhatWasFound(cannotWrite);
    // A read-only file is copied all the same; a folder that takes nothing is not tried.
    if (!cannotWrite || cannotWrite->number() == failures::ReadOnlyDataFile)
        makeDailyBackup(context_, this);
    return true;
}

// After the start-up box, when there is no data file at all: a new one, a backup copy put in
// its place, or the run without one.
void Application::offerDataFile() {
    startup_->hide();
    const AppFiles& files = context_.files;
    if (QFileInfo::exists(files.DataPath)) {
        showSplash();
        return;
    }
    const QString makeNew = QStringLiteral("Make a new, empty data file");
    const QString restore = QStringLiteral("Restore from a backup...");
    const QString goOn = QStringLiteral("Go on without a data file");
    QStringList choices{makeNew};
    if (!backupCopies(files.DataPath).isEmpty())
        choices << restore;
    choices << goOn;
    const QString text =
        QStringLiteral("There is no data file at '%1'.\n\nDrawkeep can make a new, empty one, "
                       "put a backup copy in its place, or go on without a data file, showing "
                       "nothing and saving nothing.")
            .arg(QDir::toNativeSeparators(files.DataPath));
    const QString chosen =
        choices.at(context_.services.dialogs.choose(text, choices, int(choices.size()) - 1));
    bool placed = false;
    if (chosen == makeNew) {
        guarded(context_.services, [&] {
            makeNewDataFile(files.AppFolder, files.DataPath);
            placed = true;
        });
    } else if (chosen == restore) {
        BackupChooser chooser(context_);
        CentreForm(&chooser);
        if (chooser.exec() == QDialog::Accepted) {
            guarded(context_.services, [&] {
                restoreDataFile(chooser.chosenPath(), files.DataPath);
                placed = true;
            });
        }
    }
    if (placed) {
        // As at a normal start: this copy's lock on the file, then the file opened.
        if (!takeCopyLock()) {
            // The start-up box is the sender of this very call: the end comes after it.
            QMetaObject::invokeMethod(
                this, [this] { end(CopyRefusedExit); }, Qt::QueuedConnection);
            return;
        }
        openAtStart();
    }
    showSplash();
}

bool Application::takeCopyLock() {
    // Without a data file there is nothing to guard, and opening it says what is wrong.
    if (context_.copyLock.take(context_.files.DataPath) != CopyLock::Outcome::HeldByOther)
        return true;
    reportFailure(context_.services, failures::otherCopyRunning(context_.files.DataPath));
    return false;
}

// Each told once, before the splash box: a data file the program cannot change, and a copy an
// interrupted repair left beside it.
void Application::tellWhatWasFound(const std::optional<Failure>& cannotWrite) {
    if (cannotWrite)
        reportFailure(context_.services, *cannotWrite);
    const QString& temp = context_.files.TempPath;
    switch (cannotWrite ? (QFileInfo::exists(temp) ? LeftTempFile::Kept : LeftTempFile::None)
                        : clearInterruptedRepair(temp, context_.files.DataPath)) {
    case LeftTempFile::None:
        break;
    case LeftTempFile::Removed:
        context_.services.dialogs.notice(QStringLiteral(
            "A repair that was interrupted has been cleaned up; your data file is whole."));
        break;
    case LeftTempFile::Kept:
        reportFailure(context_.services, failures::staleTempFile(temp));
        break;
    }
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
    // Where it was last closed, on a screen that shows it; else, now that its frame is known,
    // the whole window centred.
    if (!restoreWindowPlace(main_->objectName(), main_.get()))
        CentreForm(main_.get());
    main_->activateWindow();
}

void Application::end(int exitCode) {
    finishDailyBackup();
    main_.reset();
    splash_.reset();
    startup_.reset();
    // The data file is closed: another copy may have it now.
    context_.copyLock.release();
    Q_EMIT ended(exitCode);
}
