#include "options/OptionsPage.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/SyndicateFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

// What a box tells the user is what the data file holds while the box is up.
class BoxCommitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void aNoticeComesAfterTheWorkIsCommitted() {
        DataFolder folder;
        RunningApp run(folder.path());
        QVERIFY(run.start());
        QStringList storedWhileShown;
        run.scripted.dialogs.onBox = [&](const ScriptedDialogs::Box&) {
            storedWhileShown = folder.query(QStringLiteral("SELECT \"3Nos\" FROM Options"));
        };
        OptionsPage* page = run.main()->optionsPage;
        page->txtThreeNumberWin->setText(QStringLiteral("12.5"));
        run.scripted.dialogs.expectOk();
        QTest::mouseClick(page->cmdOptionsUpdate, Qt::LeftButton);
        QCOMPARE(run.scripted.dialogs.texts(),
                 QStringList{QStringLiteral("Options And Win Amounts Updated...")});
        QCOMPARE(storedWhileShown, QStringList{QStringLiteral("125000")});
        QVERIFY(run.exit());
    }

    // An error report in the middle of a writing handler abandons the handler's work: while
    // the report waits, and after it, the file holds none of it.
    void anErrorReportComesAfterTheWorkIsRolledBack() {
        DataFolder folder;
        RunningApp run(folder.path());
        QVERIFY(run.start());
        const QString lines = QStringLiteral("SELECT Name FROM Lines");
        QStringList storedWhileShown{QStringLiteral("not shown")};
        run.scripted.dialogs.onBox = [&](const ScriptedDialogs::Box&) {
            storedWhileShown = folder.query(lines);
        };
        AppContext& context = run.app->context();
        run.scripted.dialogs.expectOk();
        guardedWrite(context, [&] {
            context.AppDatabase.execute(
                QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                               "Ball6) VALUES ('Abandoned', 1, 2, 3, 4, 5, 6)"));
            context.services.dialogs.error(QStringLiteral(" 3021 No current record."));
        });
        QCOMPARE(run.scripted.dialogs.texts(), QStringList{" 3021 No current record."});
        QVERIFY(storedWhileShown.isEmpty());
        QVERIFY(folder.query(lines).isEmpty());
        QVERIFY(run.exit());
    }

    // Another program holding the file past the wait: its read refuses the commit, its write the
    // start of the work. Either is reported instead of the notice, in words that say what holds
    // the file beside the engine's number, and nothing is stored.
    void aLockHeldByAnotherProgramIsReportedInsteadOfTheNotice_data() {
        QTest::addColumn<faults::OtherProgram::Activity>("activity");
        QTest::newRow("reading") << faults::OtherProgram::Activity::Reading;
        QTest::newRow("writing") << faults::OtherProgram::Activity::Writing;
    }
    void aLockHeldByAnotherProgramIsReportedInsteadOfTheNotice() {
        QFETCH(faults::OtherProgram::Activity, activity);
        DataFolder folder;
        RunningApp run(folder.path());
        QVERIFY(run.start());
        OptionsPage* page = run.main()->optionsPage;
        page->txtThreeNumberWin->setText(QStringLiteral("12.5"));
        {
            const faults::OtherProgram other(folder.dataPath(), activity);
            QVERIFY(other.held());
            run.scripted.dialogs.expectOk();
            QTest::mouseClick(page->cmdOptionsUpdate, Qt::LeftButton);
        }
        QCOMPARE(run.scripted.dialogs.boxes.size(), 1);
        QVERIFY(run.scripted.dialogs.boxes.at(0).isError);
        QCOMPARE(run.scripted.dialogs.boxes.at(0).text,
                 QStringLiteral(" 20005 Could not use '%1': the file is in use by another program.")
                     .arg(folder.dataPath()));
        QCOMPARE(folder.query(QStringLiteral("SELECT \"3Nos\" FROM Options")),
                 QStringList{QStringLiteral("100000")});
        QVERIFY(run.exit());
    }

    // A box may stay up for as long as the user likes: while it waits the program holds no lock,
    // so another program can write, and the work after it takes the lock again.
    void whileABoxWaitsAnotherProgramCanWrite() {
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        QVERIFY(tab.open());
        const faults::OtherProgram other(tab.folder.dataPath(),
                                         faults::OtherProgram::Activity::Idle);
        QVERIFY(other.held());
        QList<int> written;
        tab.run.scripted.dialogs.onBox = [&](const ScriptedDialogs::Box& box) {
            written << other.run(qPrintable(
                QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                               "Ball6) VALUES ('%1', 7, 8, 9, 10, 11, 12)")
                    .arg(box.text.left(6))));
        };
        tab.loadRow(0);
        tab.run.scripted.dialogs.expect(ScriptedDialogs::Answer::Yes);
        tab.run.scripted.dialogs.expectOk();
        tab.press("cmdDeleteLine");
        QCOMPARE(tab.run.scripted.dialogs.texts(),
                 (QStringList{QStringLiteral("Delete Line- Are You Sure?"),
                              QStringLiteral("Line Deleted...")}));
        QCOMPARE(written, (QList<int>{SQLITE_OK, SQLITE_OK}));
        QCOMPARE(tab.folder.query(QStringLiteral("SELECT Name FROM Lines ORDER BY OrderKey")),
                 (QStringList{QStringLiteral("Delete"), QStringLiteral("Line D")}));
        QVERIFY(tab.run.exit());
    }
};

DRAWKEEP_TEST(BoxCommitTest)
#include "BoxCommitTest.moc"
