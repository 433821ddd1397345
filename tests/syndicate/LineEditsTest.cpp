/*
 * Presses the add, modify and delete buttons and checks the outcome in three places: the rows of
 * the Lines table, the list on the tab and the boxes shown. A test seeds rows, opens the tab,
 * fills the grid and name by hand or by loading a row, queues the answers to the boxes and only
 * then presses, since the boxes come up during the press. Each test builds its own
 * SyndicateFixture, so rows, queued answers and recorded boxes start anew. Comparing listed() with
 * storedAsRows() ties the list to the table, so a list that was not refilled after a write is
 * noticed.
 */
#include "support/SyndicateFixture.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QTest>

namespace {

using Answer = ScriptedDialogs::Answer;

// One character of four UTF-8 bytes, which a QString holds as two UTF-16 units. It counts twice
// towards the length of a name.
const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB1");

// The grid of a loaded 01-06 line changed to 01-05 and 07.
void changeSixToSeven(const SyndicateFixture& tab) {
    // The order matters. A click on a chosen number takes it out, and a seventh number is refused
    // while six are chosen. Clicking 7 first would therefore do nothing, and the click on 6 would
    // then leave only five.
    tab.click({6, 7});
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table of rows for the slot of the same name without the ending, which then runs
// once for each row and reads its values with QFETCH.
class LineEditsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and after each data row, also when the test has
    // failed, so a leftover is reported against the test that made it.
    void cleanup() { checkNothingLeftBehind(); }

    void addStoresTheNumbersInAscendingOrder() {
        SyndicateFixture tab;
        QVERIFY(tab.open());
        // Clicked out of order on purpose. Ascending input would pass even if the numbers were
        // stored in the order of the clicks.
        tab.click({40, 3, 17, 49, 1, 22});
        tab.type(QStringLiteral("Family"));
        tab.run.scripted.dialogs.expectOk();
        tab.press("cmdAddLine");
        QCOMPARE(tab.run.scripted.dialogs.texts(), QStringList{QStringLiteral("Line Saved...")});
        QCOMPARE(tab.run.scripted.dialogs.boxes.at(0).title, QStringLiteral("Drawkeep"));
        QCOMPARE(tab.stored(), QStringList{QStringLiteral("Family|1|3|17|22|40|49")});
        // The list pads each number to two digits, while stored() gives the bare values joined by
        // bars: 1 is "01" here and "1" above.
        QCOMPARE(tab.listed(),
                 QStringList{QStringLiteral("01  03  17  22  40  49  Name:  Family")});
        QVERIFY(tab.isFresh());
        QVERIFY(tab.run.main()->mnuSyndicate->isChecked());

        // A second line goes after the first.
        tab.click({5, 10, 15, 20, 25, 30});
        // The same name again: a name need not be unique, so adding must neither refuse this line
        // nor overwrite the first.
        tab.type(QStringLiteral("Family"));
        tab.run.scripted.dialogs.expectOk();
        tab.press("cmdAddLine");
        QCOMPARE(tab.stored(), (QStringList{QStringLiteral("Family|1|3|17|22|40|49"),
                                            QStringLiteral("Family|5|10|15|20|25|30")}));
        QCOMPARE(tab.listed(), tab.storedAsRows());
    }

    void addRefusesALineWithoutNameOrSixNumbers() {
        SyndicateFixture tab;
        QVERIFY(tab.open());
        // Five numbers and no name break both rules at once. Only the message about the name
        // appears, which fixes the order of the two checks.
        tab.click({8, 9, 10, 11, 12});
        tab.run.scripted.dialogs.expectOk();
        tab.press("cmdAddLine");
        QCOMPARE(tab.run.scripted.dialogs.texts(),
                 QStringList{QStringLiteral("Please Enter A Name For This Line")});
        // Focus may arrive only after events have been processed, so the test waits up to a second
        // for it instead of asking once.
        QVERIFY(QTest::qWaitFor([&] { return tab.name()->hasFocus(); }, 1000));

        tab.type(QStringLiteral("Work"));
        tab.run.scripted.dialogs.expectOk();
        tab.press("cmdAddLine");
        QCOMPARE(tab.run.scripted.dialogs.texts().last(),
                 QStringLiteral("Please Enter All Of The Chosen Numbers"));
        // One box for each press: a refusal is not followed by a second message or a notice of
        // saving.
        QCOMPARE(tab.run.scripted.dialogs.boxes.size(), 2);
        QVERIFY(tab.stored().isEmpty());
        // A refused add must not clear what was entered. The grid, its count and the name are
        // checked separately, since any of them could be reset without the others.
        QCOMPARE(tab.chosen(), (QList<int>{8, 9, 10, 11, 12}));
        QCOMPARE(tab.page()->ChosenCount, qint16(5));
        QCOMPARE(tab.name()->text(), QStringLiteral("Work"));
        QVERIFY(tab.isAdding());
    }

    // Whatever a name holds, it is stored, listed, loaded, modified and deleted as it is, and
    // the neighbour with the same numbers is never touched.
    void anyNameTakesTheWholeRoad_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien's Lot");
        QTest::newRow("double quote") << QStringLiteral("The \"Lucky\" Ones");
        // Both signs are wildcards in an SQL LIKE, so a line found by pattern instead of by
        // equality could match other names.
        QTest::newRow("percent and underscore") << QStringLiteral("100% _Luck_");
        QTest::newRow("backslash") << QStringLiteral("C:\\Lines\\");
        // Pasted into a statement as plain text, this name would end its literal early and also
        // match the line named Other that the test stores first. It has to travel as a value.
        QTest::newRow("splice attempt") << QStringLiteral("Other' OR '1'='1");
        QTest::newRow("Greek") << QStringLiteral("Ζήτω η Ομάδα");
        QTest::newRow("Japanese") << QStringLiteral("宝くじ仲間");
        QTest::newRow("outside the basic plane") << QStringLiteral("Pool ") + emoji;
        // Three blanks count as a name. A check that trimmed the text first would refuse this line
        // as nameless.
        QTest::newRow("blanks only") << QStringLiteral("   ");
        // The blank at the end is part of the name. Were it trimmed on one side only, the stored
        // line would no longer be found for modifying or deleting.
        QTest::newRow("trailing blank") << QStringLiteral("Family ");
        // Ten apostrophes and five each of four other characters make 30, the limit of the name
        // box. The omegas take two bytes each in UTF-8, so the name is 35 bytes long and a limit
        // counted in bytes would cut it.
        QTest::newRow("thirty characters")
            << QStringLiteral("''''''''''\"\"\"\"\"%%%%%\\\\\\\\\\ΩΩΩΩΩ");
    }
    void anyNameTakesTheWholeRoad() {
        QFETCH(QString, name);
        SyndicateFixture tab;
        // The neighbour has the same six numbers, so only the name tells the two lines apart.
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Other"));
        QVERIFY(tab.open());
        ScriptedDialogs& dialogs = tab.run.scripted.dialogs;
        tab.click({1, 2, 3, 4, 5, 6});
        tab.type(name);
        QCOMPARE(tab.name()->text(), name);
        dialogs.expectOk();
        tab.press("cmdAddLine");
        const QString other = QStringLiteral("Other|1|2|3|4|5|6");
        QCOMPARE(tab.stored(), (QStringList{other, name + QStringLiteral("|1|2|3|4|5|6")}));
        QCOMPARE(tab.listed(), tab.storedAsRows());

        // Rows count from 0: row 0 is Other and row 1 the line just added.
        tab.loadRow(1);
        QCOMPARE(tab.name()->text(), name);
        changeSixToSeven(tab);
        dialogs.expect(Answer::Yes);
        dialogs.expectOk();
        tab.press("cmdModifyLine");
        // texts() gathers the boxes of the whole test. Entry 0 is the notice of the add, 1 and 2
        // belong to the modify, and 3 and 4 to the delete below, hence mid(1) here and mid(3)
        // there.
        QCOMPARE(dialogs.texts().mid(1), (QStringList{QStringLiteral("Modify Line- Are You Sure?"),
                                                      QStringLiteral("Line Updated...")}));
        QCOMPARE(tab.stored(), (QStringList{other, name + QStringLiteral("|1|2|3|4|5|7")}));
        QCOMPARE(tab.listed(), tab.storedAsRows());

        tab.loadRow(1);
        dialogs.expect(Answer::Yes);
        dialogs.expectOk();
        tab.press("cmdDeleteLine");
        QCOMPARE(dialogs.texts().mid(3), (QStringList{QStringLiteral("Delete Line- Are You Sure?"),
                                                      QStringLiteral("Line Deleted...")}));
        QCOMPARE(tab.stored(), QStringList{other});
        QCOMPARE(tab.listed(), tab.storedAsRows());
        QVERIFY(tab.isFresh());
        // An answer still queued would mean that an expected box never came up.
        QCOMPARE(dialogs.pending(), 0);
    }

    // The first two lines share a name, the first and the third share their numbers. A write that
    // looked for the name alone or the numbers alone would hit a wrong line in one of the two
    // steps below.
    void linesSharingANameOrTheNumbersAreSeparate() {
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        tab.storeLine({7, 8, 9, 10, 11, 12}, QStringLiteral("Family"));
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Friends"));
        // This winning carries the numbers and the name of the Friends line, so a delete that also
        // cleared matching winnings would remove it.
        tab.folder.sql(QStringLiteral("INSERT INTO Winnings (DrawDate, Line1, Line2, Line3, Line4, "
                                      "Line5, Line6, LineName, Matches, Amount) VALUES "
                                      "('1999-06-05', 1, 2, 3, 4, 5, 6, 'Friends', ' 3', 100000)"));
        QVERIFY(tab.open());
        ScriptedDialogs& dialogs = tab.run.scripted.dialogs;

        tab.loadRow(1);
        // Takes 12 out and puts 13 in, which turns 7 to 12 into 7 to 11 and 13.
        tab.click({12, 13});
        dialogs.expect(Answer::Yes);
        dialogs.expectOk();
        tab.press("cmdModifyLine");
        QCOMPARE(tab.stored(), (QStringList{QStringLiteral("Family|1|2|3|4|5|6"),
                                            QStringLiteral("Family|7|8|9|10|11|13"),
                                            QStringLiteral("Friends|1|2|3|4|5|6")}));

        tab.loadRow(2);
        dialogs.expect(Answer::Yes);
        dialogs.expectOk();
        tab.press("cmdDeleteLine");
        // The first Family line has the numbers of the deleted line and must survive.
        QCOMPARE(tab.stored(), (QStringList{QStringLiteral("Family|1|2|3|4|5|6"),
                                            QStringLiteral("Family|7|8|9|10|11|13")}));
        QCOMPARE(tab.listed(), tab.storedAsRows());
        // The deleted line's winnings stay where they are.
        QCOMPARE(tab.folder.query(QStringLiteral("SELECT LineName FROM Winnings")),
                 QStringList{QStringLiteral("Friends")});
        QCOMPARE(dialogs.pending(), 0);
    }

    // Lines alike in name and numbers cannot be told apart by their content. The later twin, row
    // 2, is loaded, yet the first one is changed or deleted, and exactly one of them.
    void identicalLinesActOnTheFirst_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("modify") << "cmdModifyLine"
                                << QStringList{QStringLiteral("Twin|1|2|3|4|5|7"),
                                               QStringLiteral("Other|7|8|9|10|11|12"),
                                               QStringLiteral("Twin|1|2|3|4|5|6")};
        // No 7 appears in these rows although the grid is changed before the press: deleting goes
        // by the line as it was listed, not by the edited grid.
        QTest::newRow("delete") << "cmdDeleteLine"
                                << QStringList{QStringLiteral("Other|7|8|9|10|11|12"),
                                               QStringLiteral("Twin|1|2|3|4|5|6")};
    }
    void identicalLinesActOnTheFirst() {
        QFETCH(QString, button);
        QFETCH(QStringList, expected);
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Twin"));
        tab.storeLine({7, 8, 9, 10, 11, 12}, QStringLiteral("Other"));
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Twin"));
        QVERIFY(tab.open());
        tab.loadRow(2);
        changeSixToSeven(tab);
        tab.run.scripted.dialogs.expect(Answer::Yes);
        tab.run.scripted.dialogs.expectOk();
        tab.press(qPrintable(button));
        QCOMPARE(tab.stored(), expected);
        QCOMPARE(tab.listed(), tab.storedAsRows());
    }

    // Loading and selecting are separate. Alpha fills the grid, then the selection moves to Beta
    // without loading it. The press writes the grid's content over the selected row, so Beta
    // becomes a second Alpha line.
    void theRowSelectedAtThePressIsChanged() {
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Alpha"));
        tab.storeLine({7, 8, 9, 10, 11, 12}, QStringLiteral("Beta"));
        QVERIFY(tab.open());
        tab.loadRow(0);
        tab.selectRow(1);
        QVERIFY(tab.isModifying());
        tab.run.scripted.dialogs.expect(Answer::Yes);
        tab.run.scripted.dialogs.expectOk();
        tab.press("cmdModifyLine");
        QCOMPARE(tab.stored(), (QStringList{QStringLiteral("Alpha|1|2|3|4|5|6"),
                                            QStringLiteral("Alpha|1|2|3|4|5|6")}));
    }

    void answeringNoWritesNothingAndStillRebuilds_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("question");
        QTest::newRow("modify") << "cmdModifyLine"
                                << "Modify Line- Are You Sure?";
        QTest::newRow("delete") << "cmdDeleteLine"
                                << "Delete Line- Are You Sure?";
    }
    void answeringNoWritesNothingAndStillRebuilds() {
        QFETCH(QString, button);
        QFETCH(QString, question);
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        QVERIFY(tab.open());
        tab.loadRow(0);
        changeSixToSeven(tab);
        // Both the grid and the name differ from the stored line, so a write of either one despite
        // the No would show in stored().
        tab.retypeName(QStringLiteral("Changed"));
        tab.run.scripted.dialogs.expect(Answer::No);
        tab.press(qPrintable(button));
        // Only the question was shown: no notice may follow a No.
        QCOMPARE(tab.run.scripted.dialogs.boxes.size(), 1);
        const ScriptedDialogs::Box box = tab.run.scripted.dialogs.boxes.at(0);
        QCOMPARE(box.text, question);
        QCOMPARE(box.title, QStringLiteral("Drawkeep"));
        QCOMPARE(box.buttons, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
        QCOMPARE(tab.stored(), QStringList{QStringLiteral("Family|1|2|3|4|5|6")});
        // The edit is dropped as well. After a No the tab is back in its state for adding, not
        // left with the changed line.
        QVERIFY(tab.isFresh());
        QCOMPARE(tab.listed(), tab.storedAsRows());
        QVERIFY(tab.run.main()->mnuSyndicate->isChecked());
    }

    // Refused before the question, with the edit kept so that it can be put right.
    void modifyRefusesALineWithoutNameOrSixNumbers_data() {
        QTest::addColumn<bool>("eraseName");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << true << "Please Enter A Name For This Line";
        QTest::newRow("five numbers") << false << "Please Enter All Of The Chosen Numbers";
    }
    void modifyRefusesALineWithoutNameOrSixNumbers() {
        QFETCH(bool, eraseName);
        QFETCH(QString, message);
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        QVERIFY(tab.open());
        tab.loadRow(0);
        if (eraseName)
            tab.retypeName(QString());
        else
            tab.click(6);
        // Taken after the edit and before the press, so that the comparison below is with the
        // faulty input, not with the line as it was loaded.
        const QList<int> grid = tab.chosen();
        const QString name = tab.name()->text();
        tab.run.scripted.dialogs.expectOk();
        tab.press("cmdModifyLine");
        QCOMPARE(tab.run.scripted.dialogs.texts(), QStringList{message});
        QCOMPARE(tab.stored(), QStringList{QStringLiteral("Family|1|2|3|4|5|6")});
        QVERIFY(tab.isModifying());
        QCOMPARE(tab.chosen(), grid);
        QCOMPARE(tab.name()->text(), name);

        // Once put right, the same press stores the line.
        if (eraseName)
            tab.type(QStringLiteral("Kin"));
        else
            tab.click(9);
        // The question is asked only now that the name and the six numbers are there. The refused
        // press went through without it.
        tab.run.scripted.dialogs.expect(Answer::Yes);
        tab.run.scripted.dialogs.expectOk();
        tab.press("cmdModifyLine");
        // Each row shows only its own repair: a new name with the old numbers, or 9 in the place
        // of 6 under the old name.
        QCOMPARE(tab.stored(), QStringList{eraseName ? QStringLiteral("Kin|1|2|3|4|5|6")
                                                     : QStringLiteral("Family|1|2|3|4|5|9")});
        QCOMPARE(tab.run.scripted.dialogs.pending(), 0);
    }

    // The list and the table parted behind the program's back: nothing is changed.
    void aLineNoLongerStoredIsLeftAlone_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("modify") << "cmdModifyLine";
        QTest::newRow("delete") << "cmdDeleteLine";
    }
    void aLineNoLongerStoredIsLeftAlone() {
        QFETCH(QString, button);
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        QVERIFY(tab.open());
        tab.loadRow(0);
        changeSixToSeven(tab);
        // The tab still lists the line as Family, so the name it looks for matches no row in the
        // table any more.
        tab.folder.sql(QStringLiteral("UPDATE Lines SET Name = 'Renamed'"));
        tab.run.scripted.dialogs.expect(Answer::Yes);
        tab.press(qPrintable(button));
        // The question alone: with no row changed, there must be no notice claiming an update or a
        // deletion.
        QCOMPARE(tab.run.scripted.dialogs.boxes.size(), 1);
        QCOMPARE(tab.stored(), QStringList{QStringLiteral("Renamed|1|2|3|4|5|6")});
        QVERIFY(tab.isFresh());
        // The rebuild reads the table again, so the list now shows the new name.
        QCOMPARE(tab.listed(), tab.storedAsRows());
    }

    // A failing write is reported; the handler stops there and the tab is not rebuilt.
    void aFailedWriteIsReportedAndTheTabKept_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("asks");
        QTest::newRow("add") << "INSERT"
                             << "cmdAddLine" << false;
        QTest::newRow("modify") << "UPDATE"
                                << "cmdModifyLine" << true;
        QTest::newRow("delete") << "DELETE"
                                << "cmdDeleteLine" << true;
    }
    void aFailedWriteIsReportedAndTheTabKept() {
        QFETCH(QString, event);
        QFETCH(QString, button);
        QFETCH(bool, asks);
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        // A trigger that raises ABORT makes SQLite fail the statement with this text, a fault that
        // can be repeated at will. It is created after the line is stored, as the INSERT one would
        // refuse that line too.
        tab.folder.sql(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON Lines BEGIN "
                                      "SELECT RAISE(ABORT, 'the disk is full'); END")
                           .arg(event));
        QVERIFY(tab.open());
        // Modify and delete need a loaded row, add needs the grid filled by hand. Either way 1 to
        // 6 are chosen, so the change that follows suits all three.
        if (asks)
            tab.loadRow(0);
        else
            tab.click({1, 2, 3, 4, 5, 6});
        changeSixToSeven(tab);
        tab.retypeName(QStringLiteral("Kin"));
        if (asks)
            tab.run.scripted.dialogs.expect(Answer::Yes);
        tab.run.scripted.dialogs.expectOk();
        tab.press(qPrintable(button));
        const ScriptedDialogs::Box report = tab.run.scripted.dialogs.boxes.last();
        QVERIFY(report.isError);
        QVERIFY(report.text.startsWith(u' '));
        QVERIFY(report.text.contains(QStringLiteral("the disk is full")));
        // Modify and delete show the question and then the report; add asks nothing and shows the
        // report alone.
        QCOMPARE(tab.run.scripted.dialogs.boxes.size(), asks ? 2 : 1);
        QCOMPARE(tab.stored(), QStringList{QStringLiteral("Family|1|2|3|4|5|6")});
        QCOMPARE(tab.chosen(), (QList<int>{1, 2, 3, 4, 5, 7}));
        QCOMPARE(tab.name()->text(), QStringLiteral("Kin"));
        QVERIFY(asks ? tab.isModifying() : tab.isAdding());
        // The failing path leaves the handler early and must still put the pointer back.
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }
};

// Defines a static whose initialiser registers the class before main() runs. The .moc file has to
// be included below because a class with Q_OBJECT is declared in this source file and not in a
// header.
DRAWKEEP_TEST(LineEditsTest)
#include "LineEditsTest.moc"
