#include "app/BannerBox.h"
#include "app/Help.h"
#include "app/StartupWindow.h"
#include "store/DataFolderChoice.h"
#include "support/DataFileFaults.h"
#include "support/InstallTree.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <optional>

namespace {

void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The About box's data file line as the user reads it, without its hidden break points.
QString aboutDataFileText(MainWindow* main) {
    QString text;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<BannerBox*>(QApplication::activeModalWidget());
        QVERIFY(about && about->DataFileLabel && about->DataFileLabel->isVisible());
        text = about->DataFileLabel->text().remove(QChar(0x200B));
        QTest::mouseClick(about->cmdOK, Qt::LeftButton);
    });
    main->mnuAbout->trigger();
    return text;
}

} // namespace

// An installed program: its own folder is not the user's to write, so its data file, the
// engine's lock files and every file it writes are in the user's data folder.
class InstalledProgramTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void firstStartWorksInTheUsersDataFolder() {
        const InstallTree tree;
        touch(tree.sharedFolder() + QStringLiteral("/DRAWKEEP.HLP"));
        touch(tree.binFolder() + QStringLiteral("/OTHER.LDB"));
        const faults::ReadOnlyPath readOnlyProgram(tree.binFolder());
        const QByteArray pristine = faults::bytesOf(tree.pristinePath());

        RunningApp run(chooseAppFiles(tree.binFolder(), tree.userDataFolder()));
        QVERIFY(run.start());
        QVERIFY(run.scripted.dialogs.boxes.isEmpty());
        const QString dataPath = tree.userDataFolder() + QStringLiteral("/DRAWKEEP.DAT");
        QCOMPARE(run.app->context().AppDatabase.isOpen(), true);
        QCOMPARE(run.app->help().HelpFilePath,
                 tree.sharedFolder() + QStringLiteral("/DRAWKEEP.HLP"));
        QCOMPARE(aboutDataFileText(run.main()), QStringLiteral("Your data file: ") + dataPath);
        touch(tree.userDataFolder() + QStringLiteral("/DRAWKEEP.LDB"));
        QVERIFY(run.exit());

        // The default options went into the user's copy; the installed files are as they were.
        QCOMPARE(faults::integrityOf(dataPath), QStringLiteral("ok"));
        QVERIFY(faults::bytesOf(dataPath) != pristine);
        QCOMPARE(faults::bytesOf(tree.pristinePath()), pristine);
        QCOMPARE(QDir(tree.userDataFolder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("DRAWKEEP.DAT")});
        QCOMPARE(QDir(tree.binFolder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("OTHER.LDB")});
        QVERIFY(run.scripted.dialogs.boxes.isEmpty());
    }

    // A home that cannot be written: the report of a missing data file, naming where it was
    // looked for, then the plain start-up box, as for any missing data file.
    void anUnwritableHomeReportsTheMissingDataFile() {
        const InstallTree tree;
        const faults::ReadOnlyPath readOnlyHome(tree.homeFolder());
        if (!readOnlyHome.made())
            QSKIP("this machine lets the test write to any folder");

        RunningApp run(chooseAppFiles(tree.binFolder(), tree.userDataFolder()));
        run.scripted.dialogs.expectOk();
        run.app->start();
        QCOMPARE(run.scripted.dialogs.boxes.size(), 1);
        const QString report = run.scripted.dialogs.boxes.at(0).text;
        QCOMPARE(report, QStringLiteral(" 3024 Could not find file '%1/DRAWKEEP.DAT'.")
                             .arg(tree.userDataFolder()));
        StartupWindow* startup = run.app->startup();
        QVERIFY(startup && startup->isVisible());

        // Going on without a data file: the main window's load reports the options it cannot
        // read.
        run.scripted.dialogs.expectChoice(QString());
        run.scripted.dialogs.expectOk();
        QTest::mouseClick(startup->cmdOK, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return run.main() && run.main()->isVisible(); }, 5000));
        QVERIFY(run.scripted.dialogs.boxes.at(1).isChoice);
        QVERIFY(run.exit());
        QVERIFY(!QFileInfo::exists(tree.userDataFolder()));
    }
};

DRAWKEEP_TEST(InstalledProgramTest)
#include "InstalledProgramTest.moc"
