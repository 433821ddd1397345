/*
 * Checks the text csvRecord() makes of one row, where quoting is decided, and the UTF-8 bytes
 * csvText() makes of a whole table.
 */
#include "common/CsvWriter.h"

#include "support/TestRegistry.h"

#include <QTest>

class CsvWriterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only a field with a comma, a double quote or a line break is quoted; quotes inside double.
    void fieldsAreQuotedWhenTheyMustBe_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << QStringLiteral("Family") << QStringLiteral("Family");
        QTest::newRow("blanks kept") << QStringLiteral(" 03  11 ") << QStringLiteral(" 03  11 ");
        QTest::newRow("empty") << QString() << QString();
        // Without the quotes the comma that groups thousands would split the amount into two
        // fields, £1 and 234.00.
        QTest::newRow("comma") << QStringLiteral("£1,234.00") << QStringLiteral("\"£1,234.00\"");
        QTest::newRow("quote") << QStringLiteral("The \"Lucky\" Six")
                               << QStringLiteral("\"The \"\"Lucky\"\" Six\"");
        QTest::newRow("line feed")
            << QStringLiteral("two\nlines") << QStringLiteral("\"two\nlines\"");
        QTest::newRow("carriage return")
            << QStringLiteral("two\rlines") << QStringLiteral("\"two\rlines\"");
    }
    void fieldsAreQuotedWhenTheyMustBe() {
        QFETCH(QString, field);
        QFETCH(QString, written);
        // The field stands between two plain ones, so a stray quote or comma shows on either side;
        // an empty field gives a,,b.
        QCOMPARE(csvRecord({QStringLiteral("a"), field, QStringLiteral("b")}),
                 QStringLiteral("a,%1,b\r\n").arg(written));
    }

    void rowsEndWithCarriageReturnLineFeedInUtf8() {
        const QByteArray text = csvText({{QStringLiteral("Name"), QStringLiteral("Total Won")},
                                         {QString::fromUtf8("Fête"), QStringLiteral("£10.00")}});
        // ê is C3 AA and £ is C2 A3. The literal is split after A3 because a hex escape takes in
        // every hex digit that follows and would swallow the 10.
        QCOMPARE(text, QByteArray("Name,Total Won\r\nF\xc3\xaate,\xc2\xa3"
                                  "10.00\r\n"));
        QCOMPARE(csvText({}), QByteArray());
    }
};

DRAWKEEP_TEST(CsvWriterTest)
#include "CsvWriterTest.moc"
