/*
 * Pins the form csvRecord gives a record: quoted fields parted by commas, ended by carriage return
 * and line feed, in UTF-8. One test varies a single field by table, the other compares raw bytes.
 */
#include "csv/CsvWriter.h"

#include "support/TestRegistry.h"

#include <QTest>

class CsvWriterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every field is quoted, quotes inside doubled, so any text reads back as it was.
    void fieldsAreQuotedWithTheirQuotesDoubled_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << QStringLiteral("Family") << QStringLiteral("\"Family\"");
        QTest::newRow("blanks kept")
            << QStringLiteral(" 03  11 ") << QStringLiteral("\" 03  11 \"");
        QTest::newRow("empty") << QString() << QStringLiteral("\"\"");
        QTest::newRow("comma") << QStringLiteral("£1,234.00") << QStringLiteral("\"£1,234.00\"");
        QTest::newRow("quote") << QStringLiteral("The \"Lucky\" Six")
                               << QStringLiteral("\"The \"\"Lucky\"\" Six\"");
        QTest::newRow("line feed")
            << QStringLiteral("two\nlines") << QStringLiteral("\"two\nlines\"");
        QTest::newRow("carriage return")
            << QStringLiteral("two\rlines") << QStringLiteral("\"two\rlines\"");
    }
    void fieldsAreQuotedWithTheirQuotesDoubled() {
        QFETCH(QString, field);
        QFETCH(QString, written);
        // The field stands between two plain ones, so a comma, quote or line break that spilled
        // into its neighbours would show.
        QCOMPARE(QString::fromUtf8(csvRecord({QStringLiteral("a"), field, QStringLiteral("b")})),
                 QStringLiteral("\"a\",%1,\"b\"\r\n").arg(written));
    }

    void recordsEndWithCarriageReturnLineFeedInUtf8() {
        // The expected literal is split after \xa3 because a hexadecimal escape takes in every hex
        // digit that follows and would swallow the 10 of the amount.
        QCOMPARE(csvRecord({QString::fromUtf8("Fête"), QStringLiteral("£10.00")}),
                 QByteArray("\"F\xc3\xaate\",\"\xc2\xa3"
                            "10.00\"\r\n"));
        // A record without fields is still a line, made of the two line-end bytes alone.
        QCOMPARE(csvRecord({}), QByteArray("\r\n"));
    }
};

DRAWKEEP_TEST(CsvWriterTest)
#include "CsvWriterTest.moc"
