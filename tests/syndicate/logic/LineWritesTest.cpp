/*
 * Exercises the choice of six numbers in memory, and the adding, changing and deleting of stored
 * lines. The database cases put their starting rows in by plain SQL, call one write through a
 * Database opened on the same folder, then compare the whole Lines table in its order. That way a
 * write that touched a wrong row, or moved one, shows up as well as one that failed.
 */
#include "syndicate/logic/LineWrites.h"

#include "store/Database.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"
#include "syndicate/logic/ChosenNumbers.h"

#include <QTest>

namespace {

// Inserts by SQL rather than through addLine, so the starting rows do not depend on the code under
// test. OrderKey is left out of the insert, yet lines() sorts by it, so the expected lists rely on
// rows coming back in the order they were stored.
void storeLine(const DataFolder& folder, const QString& name, const SixNumbers& balls) {
    folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {name, balls[0], balls[1], balls[2], balls[3], balls[4], balls[5]});
}

QStringList lines(const DataFolder& folder) {
    return folder.query(QStringLiteral("SELECT Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6 "
                                       "FROM Lines ORDER BY OrderKey"));
}

} // namespace

// The writes of the Syndicate page and its chosen numbers, without the page.
class LineWritesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A click chooses while fewer than six are chosen and always un-chooses; the count follows.
    void theChoiceNeverPassesSix() {
        ChosenNumbers chosen;
        for (int number : {40, 3, 17, 49, 1, 22})
            chosen.toggle(number);
        QCOMPARE(chosen.ChosenCount(), qint16(6));
        // With six already chosen, a seventh number is ignored: 5 is not taken and none of the six
        // is pushed out.
        chosen.toggle(5);
        QVERIFY(!chosen.contains(5));
        QCOMPARE(chosen.ChosenCount(), qint16(6));
        // The numbers were chosen as 40, 3, 17, 49, 1, 22; the order of choosing does not show in
        // the result.
        QCOMPARE(chosen.ascending(), (SixNumbers{1, 3, 17, 22, 40, 49}));
        chosen.toggle(49);
        QVERIFY(!chosen.contains(49));
        QCOMPARE(chosen.ChosenCount(), qint16(5));
        // Un-choosing 49 left five, so the 5 refused above is now accepted and sorts between 3 and
        // 17.
        chosen.toggle(5);
        QCOMPARE(chosen.ascending(), (SixNumbers{1, 3, 5, 17, 22, 40}));
        // Unlike toggle, choose leaves a number that is already chosen as it is; a toggle here
        // would bring the count down to 5.
        chosen.choose(5);
        QCOMPARE(chosen.ChosenCount(), qint16(6));
        chosen.clear();
        QCOMPARE(chosen.ChosenCount(), qint16(0));
        QVERIFY(!chosen.contains(1));
    }

    void addAppendsTheLine() {
        const DataFolder folder;
        storeLine(folder, QStringLiteral("Family"), {1, 2, 3, 4, 5, 6});
        Database db;
        db.open(folder.dataPath());
        // The apostrophe would end a quoted SQL string early, so this name only arrives whole if
        // it is bound or escaped.
        addLine(db, QStringLiteral("O'Brien"), {7, 8, 9, 10, 11, 49});
        QCOMPARE(lines(folder), (QStringList{QStringLiteral("Family|1|2|3|4|5|6"),
                                             QStringLiteral("O'Brien|7|8|9|10|11|49")}));
    }

    // Of the lines, the one the listed row shows is changed: the first with its numbers and name.
    void modifyAndDeleteActOnTheListedLine_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("stored");
        const QString ann = lineRow({1, 2, 3, 4, 5, 6}, QStringLiteral("Ann"));
        const QString bob = lineRow({1, 2, 3, 4, 5, 6}, QStringLiteral("Bob"));
        const QString cy = lineRow({1, 2, 3, 4, 5, 6}, QStringLiteral("Cy"));
        const QString ann7 = lineRow({1, 2, 3, 4, 5, 7}, QStringLiteral("Ann"));
        // Bob shares his six numbers with the Ann stored before him, so numbers alone would pick
        // the wrong line; the name has to match too.
        QTest::newRow("modify Bob")
            << bob << true << true
            << QStringList{QStringLiteral("Ann|1|2|3|4|5|6"),
                           QStringLiteral("New|9|19|29|39|48|49"),
                           QStringLiteral("Ann|1|2|3|4|5|7"), QStringLiteral("Ann|1|2|3|4|5|6")};
        // The first and fourth stored lines are identical. Only the first becomes New, and it
        // keeps its place at the head of the list.
        QTest::newRow("modify the first of two Anns")
            << ann << true << true
            << QStringList{QStringLiteral("New|9|19|29|39|48|49"),
                           QStringLiteral("Bob|1|2|3|4|5|6"), QStringLiteral("Ann|1|2|3|4|5|7"),
                           QStringLiteral("Ann|1|2|3|4|5|6")};
        // Here the name is not enough: three lines are called Ann, and only the third stored line
        // ends in 7.
        QTest::newRow("delete Ann's other numbers")
            << ann7 << false << true
            << QStringList{QStringLiteral("Ann|1|2|3|4|5|6"), QStringLiteral("Bob|1|2|3|4|5|6"),
                           QStringLiteral("Ann|1|2|3|4|5|6")};
        // No stored line is named Cy, though two Anns and Bob have those numbers. The call must
        // return false and leave all four lines as they were.
        QTest::newRow("modify no stored line")
            << cy << true << false
            << QStringList{QStringLiteral("Ann|1|2|3|4|5|6"), QStringLiteral("Bob|1|2|3|4|5|6"),
                           QStringLiteral("Ann|1|2|3|4|5|7"), QStringLiteral("Ann|1|2|3|4|5|6")};
        QTest::newRow("delete no stored line")
            << cy << false << false
            << QStringList{QStringLiteral("Ann|1|2|3|4|5|6"), QStringLiteral("Bob|1|2|3|4|5|6"),
                           QStringLiteral("Ann|1|2|3|4|5|7"), QStringLiteral("Ann|1|2|3|4|5|6")};
    }
    void modifyAndDeleteActOnTheListedLine() {
        QFETCH(QString, row);
        QFETCH(bool, modify);
        QFETCH(bool, found);
        QFETCH(QStringList, stored);
        const DataFolder folder;
        storeLine(folder, QStringLiteral("Ann"), {1, 2, 3, 4, 5, 6});
        storeLine(folder, QStringLiteral("Bob"), {1, 2, 3, 4, 5, 6});
        storeLine(folder, QStringLiteral("Ann"), {1, 2, 3, 4, 5, 7});
        storeLine(folder, QStringLiteral("Ann"), {1, 2, 3, 4, 5, 6});
        Database db;
        db.open(folder.dataPath());
        // The new name and numbers are the same in each modify case, so the expected lists differ
        // only in which place New takes.
        const bool changed =
            modify ? modifyLine(db, row, QStringLiteral("New"), {9, 19, 29, 39, 48, 49})
                   : deleteLine(db, row);
        QCOMPARE(changed, found);
        QCOMPARE(lines(folder), stored);
    }
};

DRAWKEEP_TEST(LineWritesTest)
#include "LineWritesTest.moc"
