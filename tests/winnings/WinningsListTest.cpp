#include "common/Failures.h"
#include "support/TestRegistry.h"
#include "winnings/WinningsFixture.h"

#include <QScrollBar>
#include <QTest>

namespace {

// Rows named "Line 1" to "Line n", in table order, their line's last number its row number.
void storeNumbered(const WinningsFixture& tab, int rows) {
    tab.folder.sql(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, "
            "DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, "
            "Line4, Line5, Line6, LineName, Matches, Amount) SELECT '1999-06-05', 3, "
            "11, 19, 27, 38, 45, 7, 1, 3, 11, 20, 30, i % 50, 'Line ' || i, ' 3', "
            "i * 10000 FROM n"),
        {rows});
}

QString numberedRow(int i) {
    return winningsRow(QDate(1999, 6, 5), {3, 11, 19, 27, 38, 45}, 7, {1, 3, 11, 20, 30, i % 50},
                       Money::fromUnits(qint64(i) * 10000), QStringLiteral("Line %1").arg(i));
}

} // namespace

class WinningsListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    // The total adds every amount exactly as it is stored, whatever form another program left it
    // in, and an empty table totals nothing.
    void theTotalAddsEveryAmountAsStored_data() {
        QTest::addColumn<QVariantList>("amounts");
        QTest::addColumn<QString>("total");
        QTest::newRow("none") << QVariantList() << "£0.00";
        QTest::newRow("pence") << QVariantList{100000, 25000, 1} << "£12.50";
        QTest::newRow("text and a refund")
            << QVariantList{QStringLiteral("£1,250.50"), -5000} << "£1,250.00";
        QTest::newRow("beyond a float's digits")
            << QVariantList{Q_INT64_C(900000000000000001), Q_INT64_C(99)}
            << "£90,000,000,000,000.01";
    }
    void theTotalAddsEveryAmountAsStored() {
        QFETCH(QVariantList, amounts);
        QFETCH(QString, total);
        WinningsFixture tab;
        for (const QVariant& amount : amounts) {
            tab.store(Winning());
            tab.folder.sql(QStringLiteral("UPDATE Winnings SET Amount = ? WHERE OrderKey = "
                                          "(SELECT max(OrderKey) FROM Winnings)"),
                           {amount});
        }
        QVERIFY(tab.open());
        QCOMPARE(tab.total(), total);
        QCOMPARE(tab.listed().size(), amounts.size());
    }

    // A sum beyond the range of amounts is said in the total's place, and every row is listed.
    void aTotalBeyondTheRangeIsSaidAsSuch() {
        WinningsFixture tab;
        for (const char* name : {"First", "Second", "Third"}) {
            Winning w;
            w.name = QString::fromLatin1(name);
            tab.store(w);
        }
        tab.folder.sql(QStringLiteral("UPDATE Winnings SET Amount = 9223372036854775000 WHERE "
                                      "LineName <> 'Third'"));
        QVERIFY(tab.open());
        QCOMPARE(tab.dialogs().boxes.size(), 0);
        QCOMPARE(tab.listed().size(), 3);
        QVERIFY(tab.listed().at(0).endsWith(QStringLiteral("Name:  First")));
        QVERIFY(tab.listed().at(1).endsWith(QStringLiteral("Name:  Second")));
        QVERIFY(tab.listed().at(2).endsWith(QStringLiteral("Name:  Third")));
        QCOMPARE(tab.total(), QStringLiteral("Too large to be held"));

        // Brought back within range, the total is shown again.
        tab.folder.sql(
            QStringLiteral("UPDATE Winnings SET Amount = 10000 WHERE LineName <> 'Third'"));
        tab.reopen();
        QCOMPARE(tab.total(), QStringLiteral("£12.00"));
    }

    // Row counts are held in 32 bits: a table of more rows than 16 bits hold is listed and
    // totalled whole.
    void theRowCountIsHeldInThirtyTwoBits_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("32767") << 32767;
        QTest::newRow("32768") << 32768;
        QTest::newRow("300000") << 300000;
    }
    void theRowCountIsHeldInThirtyTwoBits() {
        QFETCH(int, rows);
        WinningsFixture tab;
        storeNumbered(tab, rows);
        QVERIFY(tab.open());
        QVERIFY(tab.dialogs().boxes.isEmpty());
        ListBox* list = tab.list("lstWinnings");
        QCOMPARE(list->count(), rows);
        QCOMPARE(list->rowText(0), numberedRow(1));
        QCOMPARE(list->rowText(32766), numberedRow(32767));
        QCOMPARE(list->rowText(rows - 1), numberedRow(rows));
        const qint64 pounds = qint64(rows) * (rows + 1) / 2;
        QCOMPARE(tab.total(), formatCurrency(*Money::fromWhole(pounds)));
    }

    // Every row shows its own stored row, and the list scrolled to its end shows the last one,
    // as drawn, under the pointer and to the keyboard.
    void scrolledToTheEndTheListShowsTheLastRow() {
        WinningsFixture tab;
        constexpr int rows = 3000;
        storeNumbered(tab, rows);
        QVERIFY(tab.open());
        QStringList expected;
        for (int i = 1; i <= rows; ++i)
            expected << numberedRow(i);
        QCOMPARE(tab.listed(), expected);

        ListBox* list = tab.list("lstWinnings");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->selectedRow(), expected.last());
        QVERIFY(!list->grab().isNull());
        const QModelIndex bottom =
            list->indexAt(QPoint(5, list->viewport()->height() - list->sizeHintForRow(0) / 2));
        QCOMPARE(bottom.row(), rows - 1);
        QCOMPARE(bottom.data().toString(), expected.last());
        tab.selectRow(rows - 2);
        QCOMPARE(list->selectedRow(), expected.at(rows - 2));
    }

    // The list reaches its widest row, wherever the widest name, the widest amount and a number
    // of three digits lie and whatever script the name is in, and hardly any further.
    void theListReachesItsWidestRow_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QVariantList>("pence");
        QTest::addColumn<int>("threeDigits");
        QTest::newRow("widest name, widest amount apart")
            << QStringList{QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), QStringLiteral("i"),
                           QStringLiteral("Family")}
            << QVariantList{1000, Q_INT64_C(100000000000), 1000} << 0;
        QTest::newRow("the same row")
            << QStringList{QStringLiteral("Family"), QStringLiteral("Mmmmmmmmmmmmmmmmm")}
            << QVariantList{1000, Q_INT64_C(99999999999)} << 1;
        QTest::newRow("three digits in a later row")
            << QStringList{QStringLiteral("The Whole Family Syndicate Win"),
                           QStringLiteral("The Whole Family Syndicate Win"),
                           QStringLiteral("The Whole Family Syndicate Win")}
            << QVariantList{1000, 1000, 1000} << 2;
        QTest::newRow("Greek") << QStringList{QStringLiteral("Ζήτω η Ομάδα Ζήτω η Ομάδα Ζήτω"),
                                              QStringLiteral("Family")}
                               << QVariantList{1000, 1000} << 0;
    }
    void theListReachesItsWidestRow() {
        QFETCH(QStringList, names);
        QFETCH(QVariantList, pence);
        QFETCH(int, threeDigits);
        WinningsFixture tab;
        for (int i = 0; i < names.size(); ++i) {
            Winning w;
            w.name = names.at(i);
            w.pence = pence.at(i).toLongLong();
            // A number of three digits, as another program may leave one.
            if (i == threeDigits)
                w.line[5] = 140;
            tab.store(w);
        }
        QVERIFY(tab.open());
        ListBox* list = tab.list("lstWinnings");
        const QFontMetrics metrics(list->font());
        int widest = 0;
        for (const QString& row : tab.listed())
            widest = qMax(widest, metrics.horizontalAdvance(row));
        QVERIFY(QTest::qWaitFor([&] { return list->horizontalScrollBar()->isVisible(); }, 1000));
        const int reach = list->horizontalScrollBar()->maximum() + list->viewport()->width();
        QVERIFY2(reach >= widest, qPrintable(QStringLiteral("%1 < %2").arg(reach).arg(widest)));
        QVERIFY2(list->widestRow() >= widest,
                 qPrintable(QStringLiteral("%1 < %2").arg(list->widestRow()).arg(widest)));
        // A row of a hundred characters holds a few kerned pairs, each a pixel or less.
        QVERIFY2(list->widestRow() <= widest + 4,
                 qPrintable(QStringLiteral("%1 > %2").arg(list->widestRow()).arg(widest)));
    }
};

DRAWKEEP_TEST(WinningsListTest)
#include "WinningsListTest.moc"
