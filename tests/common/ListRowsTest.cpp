/*
 * Checks the rows written for draws, lines and winnings character by character, and that reading a
 * row gives back the fields it was made from.
 */
#include "common/ListRows.h"

#include "support/TestRegistry.h"

#include <QTest>

class ListRowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawRowOfFifthJune() {
        const QString row = drawRow(QDate(1999, 6, 5), {3, 11, 19, 27, 38, 45}, 7);
        QCOMPARE(row, QStringLiteral("05-06-99 - 03  11  19  27  38  45  Bo:07"));
        // 8 for the date, 3 for the dash and its blanks, 24 for six balls with two blanks after
        // each, and 5 for Bo:07.
        QCOMPARE(row.size(), 40);
        const DrawRowFields fields = readDrawRow(row);
        QCOMPARE(fields.date, QStringLiteral("05-06-99"));
        QCOMPARE(fields.balls,
                 (SixTexts{QStringLiteral("03"), QStringLiteral("11"), QStringLiteral("19"),
                           QStringLiteral("27"), QStringLiteral("38"), QStringLiteral("45")}));
        QCOMPARE(fields.bonus, QStringLiteral("07"));
    }

    void lineRowOfFamily() {
        const QString row = lineRow({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        QCOMPARE(row, QStringLiteral("01  02  03  04  05  06  Name:  Family"));
        // The balls take 24 characters and the Name: label with its two blanks 7, so the name
        // starts at 31.
        QCOMPARE(row.indexOf(QStringLiteral("Family")), 31);
        const LineRowFields fields = readLineRow(row);
        QCOMPARE(fields.balls[0], QStringLiteral("01"));
        QCOMPARE(fields.balls[5], QStringLiteral("06"));
        QCOMPARE(fields.name, QStringLiteral("Family"));
    }

    void lineRowKeepsThirtyCharacterNames() {
        // Quotes, a percent sign, a backslash and Greek letters fill exactly the 30 units that
        // nameField() keeps, so nothing may be cut or altered.
        const QString name = QStringLiteral("O'Brien \"100%\" \\ Ζήτω Family!!");
        QCOMPARE(name.size(), 30);
        QCOMPARE(readLineRow(lineRow({1, 7, 19, 23, 40, 49}, name)).name, name);
    }

    void winningsRowOfFamily() {
        const QString row =
            winningsRow(QDate(1999, 6, 5), {3, 11, 19, 27, 38, 45}, 7, {1, 3, 11, 20, 30, 40},
                        *Money::fromWhole(10), QStringLiteral("Family"));
        QCOMPARE(row, QStringLiteral("Draw: 05-06-99  03  11  19  27  38  45  Bo:  07  Line:  01"
                                     "  03  11  20  30  40  £10.00  Name:  Family"));
        // The amount follows 16 characters for the draw's date, 24 for its balls, 9 for the bonus,
        // 7 for the Line: label and 24 for the line's balls, 80 in all.
        QCOMPARE(row.mid(80, 6), QStringLiteral("£10.00"));
        const WinningsRowFields fields = readWinningsRow(row);
        QCOMPARE(fields.date, QStringLiteral("05-06-99"));
        QCOMPARE(fields.line,
                 (SixTexts{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("11"),
                           QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")}));
    }

    void nameFieldNeverSplitsACharacter() {
        // 29 letters and one character outside the basic plane: 31 UTF-16 units.
        const QString name = QString(29, u'a') + QString::fromUtf8("\xF0\x9F\x8E\xB1");
        // A cut at 30 units would leave half of a surrogate pair, so the whole character goes and
        // 29 letters remain.
        QCOMPARE(nameField(name), QString(29, u'a'));
        QCOMPARE(nameField(QString(30, u'b')), QString(30, u'b'));
        QCOMPARE(nameField(QString(31, u'c')), QString(30, u'c'));
    }
};

DRAWKEEP_TEST(ListRowsTest)
#include "ListRowsTest.moc"
