#include "app/Application.h"
#include "common/Failures.h"
#include "options/OptionsPage.h"
#include "pagebase/ErrorReport.h"
#include "store/AppFiles.h"
#include "store/CopyLock.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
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
        const QStringList entries = QDir(folder->path()).entryList(QDir::Files);

        // The second copy stops at its message, which no one answers here.
        const auto second = startCopy(program);
        QVERIFY(second->waitForStarted());
        QVERIFY2(
            !QTest::qWaitFor([&] { return holdsOpen(second->processId(), files.DataPath); }, 3000),
            "the second copy opened the data file");
        QCOMPARE(faults::bytesOf(files.DataPath), data);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), entries);
        QVERIFY(holdsOpen(first->processId(), files.DataPath));
        second->kill();
        QVERIFY(second->waitForFinished());

        // A copy that dies lets go of the file; the next copy takes it.
        first->kill();
        QVERIFY(first->waitForFinished());
        const auto third = startCopy(program);
        QVERIFY(third->waitForStarted());
        QVERIFY(
            QTest::qWaitFor([&] { return holdsOpen(third->processId(), files.DataPath); }, 10000));
        third->kill();
        QVERIFY(third->waitForFinished());
    }

    // The test's own lock on the file stands for the first copy. The file is reached by the
    // second copy through its own folder, a symbolic link, a hard link or another spelling of
    // the path: it is the same file, and the second copy is refused all the same.
    void aSecondCopySaysSoOnceAndEndsWithoutTouchingAnything_data() {
        QTest::addColumn<QString>("reach");
        QTest::newRow("same folder") << "same";
        QTest::newRow("symbolic link") << "symlink";
        QTest::newRow("hard link") << "hardlink";
        QTest::newRow("another spelling") << "spelling";
    }
    void aSecondCopySaysSoOnceAndEndsWithoutTouchingAnything() {
        QFETCH(QString, reach);
        CopyLock firstCopy;
        QCOMPARE(firstCopy.take(files.DataPath), CopyLock::Outcome::Taken);
        const QString engineLock = folder->path() + QStringLiteral("/DRAWKEEP.LDB");
        faults::writeBytes(engineLock, "the first copy's");
        const QByteArray data = faults::bytesOf(files.DataPath);

        QTemporaryDir otherFolder;
        QString secondFolder = folder->path();
        if (reach == u"symlink" || reach == u"hardlink") {
            secondFolder = otherFolder.path();
            const QString linked = QDir(secondFolder).filePath(DataFileName);
            QVERIFY(reach == u"symlink" ? QFile::link(files.DataPath, linked)
                                        : ::link(QFile::encodeName(files.DataPath).constData(),
                                                 QFile::encodeName(linked).constData()) == 0);
        } else if (reach == u"spelling") {
            secondFolder = folder->path() + QStringLiteral("/./");
        }
        const AppFiles secondFiles = AppFiles::inFolder(secondFolder);
        RunningApp second(secondFolder);
        int exitCode = -1;
        connect(second.app.get(), &Application::ended, this, [&](int code) { exitCode = code; });
        second.scripted.dialogs.expectOk();
        second.app->start();
        QVERIFY(QTest::qWaitFor([&] { return second.ended; }, 5000));
        QCOMPARE(second.scripted.dialogs.texts(),
                 QStringList{errorReportText(failures::otherCopyRunning(secondFiles.DataPath))});
        QVERIFY(second.scripted.dialogs.boxes.first().isError);
        QCOMPARE(exitCode, 1);
        QVERIFY(!second.main());
        QVERIFY(!second.app->startup());
        QVERIFY(!second.app->splash());
        QVERIFY(!second.app->context().AppDatabase.isOpen());
        QCOMPARE(faults::bytesOf(files.DataPath), data);
        QCOMPARE(faults::bytesOf(engineLock), QByteArray("the first copy's"));
        QVERIFY(firstCopy.held());
        CopyLock third;
        QCOMPARE(third.take(secondFiles.DataPath), CopyLock::Outcome::HeldByOther);
    }

    void theLockIsHeldForTheProgramsLifeAndTakenFromADeadCopy() {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            CopyLock dying;
            ::_exit(dying.take(files.DataPath) == CopyLock::Outcome::Taken ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        RunningApp run(folder->path());
        QVERIFY(run.start());
        QVERIFY(run.scripted.dialogs.boxes.isEmpty());
        CopyLock another;
        QCOMPARE(another.take(files.DataPath), CopyLock::Outcome::HeldByOther);
        // The file itself is locked: nothing is made beside it for the lock.
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{DataFileName});
        run.main()->close();
        QVERIFY(QTest::qWaitFor([&] { return run.ended; }, 5000));
        QCOMPARE(another.take(files.DataPath), CopyLock::Outcome::Taken);
    }

    // A read-only folder or data file: the program starts on the file, says once why nothing can
    // be changed and what to do, and every write then says the same.
    void aReadOnlyFolderIsToldAtStartAndByEveryWrite_data() {
        QTest::addColumn<bool>("wholeFolder");
        QTest::newRow("folder") << true;
        QTest::newRow("data file") << false;
    }
    void aReadOnlyFolderIsToldAtStartAndByEveryWrite() {
        QFETCH(bool, wholeFolder);
        const faults::ReadOnlyPath readOnly(wholeFolder ? folder->path() : files.DataPath);
        if (!readOnly.made())
            QSKIP("this machine lets the test write to any folder");
        const QString told =
            errorReportText(wholeFolder ? failures::readOnlyFolder(folder->path())
                                        : failures::readOnlyDataFile(files.DataPath));
        QVERIFY(told.contains(QStringLiteral(" is read-only. Drawkeep will show its records but "
                                             "cannot save. Copy the file to a folder you can "
                                             "write to, or change its permissions.")));
        RunningApp run(folder->path());
        run.scripted.dialogs.expectOk();
        QVERIFY(run.start());
        QCOMPARE(run.scripted.dialogs.texts(), QStringList{told});
        QCOMPARE(run.app->context().files.DataPath, files.DataPath);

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
