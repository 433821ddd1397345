/*
 * Checks that an amount is corrected in the very row that a listed text stands for. Each case
 * stores winnings through a DataFolder, opens a Database on it and builds the listed text with
 * winningsRow from the same values. chooseWinning turns that text, with a count of equal rows
 * listed before it, into a chosen row, which correctAmount then changes; the table is read back
 * through the folder.
 */
#include "winnings/logic/AmountCorrection.h"

#include "common/ListRows.h"
#include "store/Database.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// storeWinning repeats these numbers as literals in its INSERT. Change them in both places, or the
// text built by listed matches no stored row.
const SixNumbers drawn{3, 11, 19, 27, 38, 45};
const SixNumbers line{1, 3, 11, 20, 30, 40};

// Amount is held in ten-thousandths, so pence are multiplied by 100: 1000 pence, or £10.00, is
// stored as 100000.
void storeWinning(const DataFolder& folder, const QString& name, qint64 pence) {
    folder.sql(QStringLiteral("INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, "
                              "DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, "
                              "Line3, Line4, Line5, Line6, LineName, Matches, Amount) VALUES "
                              "('1999-06-05', 3, 11, 19, 27, 38, 45, 7, 1, 3, 11, 20, 30, 40, ?, "
                              "' 3', ?)"),
               {name, pence * 100});
}

QString listed(const QString& name, qint64 pence) {
    return winningsRow(QDate(1999, 6, 5), drawn, 7, line, Money::fromUnits(pence * 100), name);
}

} // namespace

// The correction of one amount, without the page: the row a listed row shows, then its amount.
class AmountCorrectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theListedRowIsTheRowCorrected_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("sameBefore");
        QTest::addColumn<QStringList>("stored");
        // sameBefore 0 takes the first of the two equal Bob rows; the later one keeps its 100000.
        QTest::newRow("Bob") << QStringLiteral("Bob") << 0
                             << QStringList{QStringLiteral("Ann|100000"),
                                            QStringLiteral("Bob|550000"),
                                            QStringLiteral("Bob|100000")};
        QTest::newRow("Ann") << QStringLiteral("Ann") << 0
                             << QStringList{QStringLiteral("Ann|550000"),
                                            QStringLiteral("Bob|100000"),
                                            QStringLiteral("Bob|100000")};
        // One equal row is listed before this one, so the second Bob row changes instead.
        QTest::newRow("the second Bob")
            << QStringLiteral("Bob") << 1
            << QStringList{QStringLiteral("Ann|100000"), QStringLiteral("Bob|100000"),
                           QStringLiteral("Bob|550000")};
    }
    void theListedRowIsTheRowCorrected() {
        QFETCH(QString, name);
        QFETCH(int, sameBefore);
        QFETCH(QStringList, stored);
        const DataFolder folder;
        storeWinning(folder, QStringLiteral("Ann"), 1000);
        storeWinning(folder, QStringLiteral("Bob"), 1000);
        // Equal to the row before in name, numbers and amount, so only sameBefore can tell the two
        // apart.
        storeWinning(folder, QStringLiteral("Bob"), 1000);
        Database db;
        db.open(folder.dataPath());
        std::optional<ChosenWinning> chosen = chooseWinning(db, listed(name, 1000), sameBefore);
        QVERIFY(chosen);
        QCOMPARE(chosen->amount(), Money::fromUnits(100000));
        correctAmount(*chosen, Money::fromUnits(550000));
        QCOMPARE(
            folder.query(QStringLiteral("SELECT LineName, Amount FROM Winnings ORDER BY OrderKey")),
            stored);
    }

    // A listed row no stored row shows, or more rows alike listed than stored: nothing chosen.
    void aRowNotStoredIsNotChosen_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("sameBefore");
        QTest::newRow("another name") << listed(QStringLiteral("Cy"), 1000) << 0;
        // The amount is part of the match: 1001 pence against the stored 1000 finds no row.
        QTest::newRow("another amount") << listed(QStringLiteral("Ann"), 1001) << 0;
        // Just one Ann row is stored, so sameBefore 1 asks for a second that is not there.
        QTest::newRow("one alike too many") << listed(QStringLiteral("Ann"), 1000) << 1;
    }
    void aRowNotStoredIsNotChosen() {
        QFETCH(QString, row);
        QFETCH(int, sameBefore);
        const DataFolder folder;
        storeWinning(folder, QStringLiteral("Ann"), 1000);
        Database db;
        db.open(folder.dataPath());
        QVERIFY(!chooseWinning(db, row, sameBefore));
    }
};

DRAWKEEP_TEST(AmountCorrectionTest)
#include "AmountCorrectionTest.moc"
