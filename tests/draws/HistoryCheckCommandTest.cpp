/*
 * Drives the history check from its menu action and compares the full text of the boxes it shows.
 * Options and draws are stored through a DrawsFixture before open(), the answers to the boxes are
 * queued, and trigger() then runs the whole command before it returns. A sound history gives one
 * box; a faulty one gives a question, and the answer decides whether the counts are rewritten.
 */
#include "draws/DrawsFixture.h"
#include "support/TestRegistry.h"

#include <QAction>

// "Check Draw History" on the Database menu: what the checks find, and the recount offered where
// the counts disagree with the draws.
class HistoryCheckCommandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, when the fixture local to the
    // test is already destroyed.
    void cleanup() { checkNothingLeftBehind(); }

    void aSoundHistorySaysSo() {
        DrawsFixture tab;
        tab.storeOptions(3, {0, 0, 100000, 0, 0, 0, 0});
        // 29 May 1999 is a Saturday and 2 June the Wednesday after it, so "No Gaps" holds only if
        // both weekdays are draw days here.
        tab.storeDraw(QStringLiteral("1999-05-29"), {1, 2, 3, 4, 5, 6}, 7);
        tab.storeDraw(QStringLiteral("1999-06-02"), {1, 2, 3, 4, 5, 8}, 9);
        QVERIFY(tab.open());
        tab.dialogs().expectOk();
        tab.run.main()->mnuCheckHistory->trigger();
        QCOMPARE(tab.dialogs().texts(),
                 QStringList{"2 Draws Recorded.\n\nNo Gaps, No Dates Twice, Every Date A Draw "
                             "Day, And The Counts Agree With The Draws..."});
    }

    // Gaps, a date twice, a Tuesday and a count off are listed; Yes recounts, No leaves the
    // counts as they are.
    void faultsAreListedAndTheCountsOffered_data() {
        QTest::addColumn<bool>("recount");
        QTest::newRow("recounted") << true;
        QTest::newRow("left") << false;
    }
    void faultsAreListedAndTheCountsOffered() {
        QFETCH(bool, recount);
        DrawsFixture tab;
        tab.storeOptions(3, {0, 0, 100000, 0, 0, 0, 0});
        // 15 May is a Saturday, so Wednesday 19, Saturday 22 and Wednesday 26 May are the three
        // draw days missing before 29 May.
        tab.storeDraw(QStringLiteral("1999-05-15"), {1, 2, 3, 4, 5, 6}, 7);
        tab.storeDraw(QStringLiteral("1999-05-29"), {1, 2, 3, 4, 5, 8}, 9);
        tab.storeDraw(QStringLiteral("1999-05-29"), {1, 2, 3, 4, 5, 10}, 11);
        tab.storeDraw(QStringLiteral("1999-06-01"), {1, 2, 3, 4, 5, 12}, 13);
        // All four draws hold number 1, so 9 is wrong and a recount gives 4.
        tab.folder.sql(QStringLiteral("UPDATE DrawGraph SET Occurences = 9 WHERE Number = 1"));
        QVERIFY(tab.open());
        tab.dialogs().expect(recount ? ScriptedDialogs::Answer::Yes : ScriptedDialogs::Answer::No);
        if (recount)
            tab.dialogs().expectOk();
        tab.run.main()->mnuCheckHistory->trigger();
        QCOMPARE(tab.dialogs().texts().first(),
                 QStringLiteral("4 Draws Recorded.\n\n"
                                "Draw Days Without A Draw (1):\n"
                                "    19-05-99 to 26-05-99 (3 draw days)\n\n"
                                "Dates Recorded More Than Once (1):\n"
                                "    29-05-99\n\n"
                                "Dates That Are Not A Draw Day (1):\n"
                                "    01-06-99, a Tuesday\n\n"
                                "Counts That Disagree With The Draws (1):\n"
                                "    DrawGraph 01: 9, the draws give 4\n\n"
                                "Recount The Numbers From The Draws?"));
        QCOMPARE(tab.dialogs().boxes.first().buttons, (QStringList{"Yes", "No"}));
        QCOMPARE(tab.counts(QStringLiteral("DrawGraph")).first(), recount ? 4 : 9);
        if (recount)
            QCOMPARE(tab.dialogs().texts().last(),
                     QStringLiteral("The Counts Have Been Recounted..."));
        // Index 6 is number 7, the bonus of one draw; its count was right from the start and is 1
        // after either answer.
        QCOMPARE(tab.counts(QStringLiteral("BonusGraph")).at(6), 1);
    }
};

DRAWKEEP_TEST(HistoryCheckCommandTest)
#include "HistoryCheckCommandTest.moc"
