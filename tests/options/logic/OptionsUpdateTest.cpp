/*
 * Checks the logic behind the options page directly on a database, with no window. openOptions()
 * has to come first, because it puts the default row into an empty table. optionsChanged() then
 * compares a set of choices with that row, and updateOptions() writes them. A second connection
 * through the data folder reads back what was stored.
 */
#include "options/logic/OptionsUpdate.h"

#include "options/logic/OptionsRow.h"
#include "store/Database.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

const QString OptionsRowQuery = QStringLiteral(
    "SELECT Draws, \"1Nos\", \"2Nos\", \"3Nos\", \"4Nos\", \"5Nos\", \"6Nos\", Bonus, ToolTips "
    "FROM Options");
// The same settings as defaults() below, in stored form. The two have to be changed together, as
// the tests expect no difference between them.
const QString defaultRow = QStringLiteral("1|0|0|100000|1000000|10000000|90000000000|100000000|-1");

ChosenOptions defaults() {
    ChosenOptions chosen;
    chosen.draws = DrawDays::SaturdayOnly;
    const std::array<qint64, 7> whole = {0, 0, 10, 100, 1000, 9000000, 10000};
    for (std::size_t i = 0; i < whole.size(); ++i)
        chosen.amounts[i] = *Money::fromWhole(whole[i]);
    chosen.toolTips = true;
    return chosen;
}

} // namespace

// The options row without the page: the default row, the change check and the update.
class OptionsUpdateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first openOptions() writes the row and the second has to find it. The list of one string
    // proves that no second row was added.
    void anEmptyTableGetsTheDefaultRowOnce() {
        const DataFolder folder;
        Database db;
        db.open(folder.dataPath());
        QCOMPARE(openOptions(db).integer(OptionsDrawsField), 1);
        QCOMPARE(openOptions(db).money(QStringLiteral("Bonus")), *Money::fromWhole(10000));
        QCOMPARE(folder.query(OptionsRowQuery), QStringList{defaultRow});
        QVERIFY(!optionsChanged(db, defaults()));
    }

    // Each setting alone is a change, and is stored with the others as they were.
    void eachSettingAloneIsAChange_data() {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("stored");
        const QStringList names{QStringLiteral("1Nos"), QStringLiteral("2Nos"),
                                QStringLiteral("3Nos"), QStringLiteral("4Nos"),
                                QStringLiteral("5Nos"), QStringLiteral("6Nos"),
                                QStringLiteral("Bonus")};
        // 123400 is 12.34 pounds. It has no part of a penny, so it is stored without rounding and
        // reads back equal.
        for (int i = 0; i < 7; ++i) {
            QStringList row = defaultRow.split(u'|');
            row[1 + i] = QStringLiteral("123400");
            QTest::newRow(qPrintable(names.at(i))) << i << row.join(u'|');
        }
        QTest::newRow("draw days")
            << 7 << QStringLiteral("2|0|0|100000|1000000|10000000|90000000000|100000000|-1");
        QTest::newRow("hints") << 8
                               << QStringLiteral(
                                      "1|0|0|100000|1000000|10000000|90000000000|100000000|0");
    }
    void eachSettingAloneIsAChange() {
        QFETCH(int, setting);
        QFETCH(QString, stored);
        const DataFolder folder;
        Database db;
        db.open(folder.dataPath());
        openOptions(db);
        ChosenOptions chosen = defaults();
        // Settings 0 to 6 are places in the amounts, 7 is the draw days and 8 the hints, as
        // numbered in the data above.
        if (setting < 7)
            chosen.amounts[setting] = Money::fromUnits(123400);
        else if (setting == 7)
            chosen.draws = DrawDays::WednesdayOnly;
        else
            chosen.toolTips = false;
        QVERIFY(optionsChanged(db, chosen));
        updateOptions(db, chosen);
        QCOMPARE(folder.query(OptionsRowQuery), QStringList{stored});
        // After the update the same choices must no longer count as a change, so what was written
        // reads back as what was chosen.
        QVERIFY(!optionsChanged(db, chosen));
    }

    // No button on: a change, stored as both draws; an amount is stored as the currency shows it.
    void noDrawDaysAndAFourthDecimal() {
        const DataFolder folder;
        Database db;
        db.open(folder.dataPath());
        openOptions(db);
        ChosenOptions chosen = defaults();
        chosen.draws = DrawDays::None;
        // 1,234.5678 pounds: rounded to two decimals it is 1,234.57, stored as 12345700.
        chosen.amounts[0] = Money::fromUnits(12345678);
        QVERIFY(optionsChanged(db, chosen));
        updateOptions(db, chosen);
        QCOMPARE(folder.query(OptionsRowQuery),
                 QStringList{QStringLiteral("3|12345700|0|100000|1000000|10000000|90000000000|"
                                            "100000000|-1")});
    }
};

DRAWKEEP_TEST(OptionsUpdateTest)
#include "OptionsUpdateTest.moc"
