#include "app/Application.h"
#include "common/Failures.h"
#include "options/OptionsPage.h"
#include "pagebase/ErrorReport.h"
#include "store/AppFiles.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The program as the build made it: beside the test executables' folder, in app/.
QString builtProgram() {
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../../app/drawkeep"));
}

// Whether process pid has path open, as its table of open files says.
bool holdsOpen(qint64 pid, const QString& path) {
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd :
         fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == file)
            return true;
    }
    return false;
}

// A copy of the program started in folder, under the offscreen platform.
std::unique_ptr<QProcess> startCopy(const QString& program) {
    auto copy = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    copy->setProcessEnvironment(environment);
    copy->setProgram(program);
    copy->start();
    return copy;
}

} // namespace

// One copy of the program per data file: the first holds a lock file beside it for its whole
// life; a second is refused before it touches the file.
class OneCopyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        folder = std::make_unique<DataFolder>();
        faults::fillWithRows(*folder, 10);
        files = AppFiles::inFolder(folder->path());
    }
    void cleanup() {
        folder.reset();
        checkNothingLeftBehind();
    }

    void twoProgramProcessesOnOneFile() {
        const QString program = folder->path() + QStringLiteral("/drawkeep");
        QVERIFY2(QFile::copy(builtProgram(), program), qPrintable(builtProgram()));
        QVERIFY(
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const auto first = startCopy(program);
        QVERIFY(first->waitForStarted());
        QVERIFY(
            QTest::qWaitFor([&] { return holdsOpen(first->processId(), files.DataPath); }, 10000));
        const QByteArray data = faults::bytesOf(files.DataPath);
        const QByteArray lock = faults::bytesOf(files.CopyLockPath);
        QVERIFY(!lock.isEmpty());

        // The second copy stops at its message, which no one answers here.
        const auto second = startCopy(program);
        QVERIFY(second->waitForStarted());
        QVERIFY2(
            !QTest::qWaitFor([&] { return holdsOpen(second->processId(), files.DataPath); }, 3000),
            "the second copy opened the data file");
        QCOMPARE(faults::bytesOf(files.DataPath), data);
        QCOMPARE(faults::bytesOf(files.CopyLockPath), lock);
        QVERIFY(holdsOpen(first->processId(), files.DataPath));
        second->kill();
        QVERIFY(second->waitForFinished());

        // A copy that dies leaves its lock file behind; the next copy takes it over.
        first->kill();
        QVERIFY(first->waitForFinished());
        QVERIFY(QFileInfo::exists(files.CopyLockPath));
        const auto third = startCopy(program);
        QVERIFY(third->waitForStarted());
        QVERIFY(
            QTest::qWaitFor([&] { return holdsOpen(third->processId(), files.DataPath); }, 10000));
        third->kill();
        QVERIFY(third->waitForFinished());
    }

    // A lock file held by the test stands for the first copy.
    void aSecondCopySaysSoOnceAndEndsWithoutTouchingAnything() {
        QLockFile firstCopy(files.CopyLockPath);
        QVERIFY(firstCopy.tryLock());
        const QString engineLock = folder->path() + QStringLiteral("/DRAWKEEP.LDB");
        faults::writeBytes(engineLock, "the first copy's");
        const QByteArray data = faults::bytesOf(files.DataPath);
        const QByteArray lock = faults::bytesOf(files.CopyLockPath);

        RunningApp second(folder->path());
        int exitCode = -1;
        connect(second.app.get(), &Application::ended, this, [&](int code) { exitCode = code; });
        second.scripted.dialogs.expectOk();
        second.app->start();
        QVERIFY(QTest::qWaitFor([&] { return second.ended; }, 5000));
        QCOMPARE(second.scripted.dialogs.texts(),
                 QStringList{errorReportText(failures::otherCopyRunning(files.DataPath))});
        QVERIFY(second.scripted.dialogs.boxes.first().isError);
        QCOMPARE(exitCode, 1);
        QVERIFY(!second.main());
        QVERIFY(!second.app->startup());
        QVERIFY(!second.app->splash());
        QVERIFY(!second.app->context().AppDatabase.isOpen());
        QCOMPARE(faults::bytesOf(files.DataPath), data);
        QCOMPARE(faults::bytesOf(engineLock), QByteArray("the first copy's"));
        QCOMPARE(faults::bytesOf(files.CopyLockPath), lock);
        QVERIFY(firstCopy.isLocked());
    }

    void theLockIsHeldForTheProgramsLifeAndTakenFromADeadCopy() {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            QLockFile dying(files.CopyLockPath);
            ::_exit(dying.tryLock() ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFileInfo::exists(files.CopyLockPath));

        RunningApp run(folder->path());
        QVERIFY(run.start());
        QVERIFY(run.scripted.dialogs.boxes.isEmpty());
        QLockFile another(files.CopyLockPath);
        QVERIFY(!another.tryLock(0));
        QCOMPARE(another.error(), QLockFile::LockFailedError);
        // Shut-down deletes the engine's lock files, never its own while it runs.
        run.main()->close();
        QVERIFY(QTest::qWaitFor([&] { return run.ended; }, 5000));
        QVERIFY(!QFileInfo::exists(files.CopyLockPath));
        QVERIFY(another.tryLock(0));
    }

    // No lock can be made in a read-only folder: the program starts, says once why nothing can
    // be changed, and every write then says the same.
    void aReadOnlyFolderIsToldAtStartAndByEveryWrite() {
        const faults::ReadOnlyPath readOnly(folder->path());
        if (!readOnly.made())
            QSKIP("this machine lets the test write to any folder");
        const QString told = errorReportText(failures::readOnlyFolder(folder->path()));
        RunningApp run(folder->path());
        run.scripted.dialogs.expectOk();
        QVERIFY(run.start());
        QCOMPARE(run.scripted.dialogs.texts(), QStringList{told});

        OptionsPage* page = run.main()->optionsPage;
        page->txtThreeNumberWin->setText(QStringLiteral("12.5"));
        run.scripted.dialogs.expectOk();
        QTest::mouseClick(page->cmdOptionsUpdate, Qt::LeftButton);
        QCOMPARE(run.scripted.dialogs.texts(), (QStringList{told, told}));
        QCOMPARE(folder->query(QStringLiteral("SELECT \"3Nos\" FROM Options")),
                 QStringList{QStringLiteral("100000")});
        QVERIFY(run.exit());
    }

private:
    std::unique_ptr<DataFolder> folder;
    AppFiles files;
};

DRAWKEEP_TEST(OneCopyTest)
#include "OneCopyTest.moc"
