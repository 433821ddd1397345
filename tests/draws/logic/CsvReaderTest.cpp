/*
 * Feeds byte arrays to CsvReader and checks either the records it gives or the refusal it throws.
 * recordsOf calls next() until it returns false and notes line() after each record. The accepted
 * rows cover the choice of separator, quoting, line ends and the two encodings, UTF-8 and
 * Windows-1252. The refused rows compare the whole message, including the line it names, because
 * that is what leads a user to the fault in the file.
 */
#include "draws/logic/CsvReader.h"

#include "draws/logic/ImportRefusal.h"
#include "support/TestRegistry.h"

#include <QBuffer>
#include <QTest>

namespace {

// Every record as "line:field|field".
QStringList recordsOf(const QByteArray& text) {
    // The buffer must be open before the reader takes from it, and it is declared first so that it
    // outlives the reader.
    QBuffer input;
    input.setData(text);
    input.open(QIODevice::ReadOnly);
    CsvReader reader(input);
    QStringList records;
    QStringList fields;
    // line() is asked after next(), when it gives the line on which the record ended.
    while (reader.next(fields))
        records << QStringLiteral("%1:%2").arg(reader.line()).arg(fields.join(u'|'));
    return records;
}

} // namespace

class CsvReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void acceptedForms_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("plain") << QByteArray("a,b\n1,2\n") << QStringList{"1:a|b", "2:1|2"};
        QTest::newRow("no line end at the end")
            << QByteArray("a,b\n1,2") << QStringList{"1:a|b", "2:1|2"};
        QTest::newRow("quoted comma and doubled quotes")
            << QByteArray("\"x, y\",\"say \"\"hi\"\"\"\n") << QStringList{"1:x, y|say \"hi\""};
        QTest::newRow("quoted line end")
            << QByteArray("\"two\nlines\",b\nc,d\n") << QStringList{"2:two\nlines|b", "3:c|d"};
        // The literal is split because "Da" would otherwise be read as more hex digits of \xBF.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "Date,N1\n1,2\n")
                                         << QStringList{"1:Date|N1", "2:1|2"};
        QTest::newRow("CR LF") << QByteArray("a,b\r\n1,2\r\n") << QStringList{"1:a|b", "2:1|2"};
        // Once semicolons part the fields, a comma is plain text: "1,5" stays one field.
        QTest::newRow("semicolons")
            << QByteArray("a;b\n1,5;2\n") << QStringList{"1:a|b", "2:1,5|2"};
        // Two semicolons against one comma in the first line, yet the comma parts the fields,
        // because separators inside quotes do not count.
        QTest::newRow("semicolons inside quoted fields of a comma file")
            << QByteArray("\"a;b;c\",d\n1,2\n") << QStringList{"1:a;b;c|d", "2:1|2"};
        QTest::newRow("tabs") << QByteArray("a\tb\n1\t2\n") << QStringList{"1:a|b", "2:1|2"};
        // Blanks around " 1 " are dropped, while the tab inside the quotes is kept.
        QTest::newRow("tabs, commas and blanks inside their fields")
            << QByteArray("a b\tc,d\te\n 1 \t2,5\t\"x\ty\"\n")
            << QStringList{"1:a b|c,d|e", "2:1|2,5|x\ty"};
        QTest::newRow("empty fields between tabs")
            << QByteArray("a\tb\tc\n1\t\t3\n") << QStringList{"1:a|b|c", "2:1||3"};
        // \xA3, \x80, \x93 and \x94 are not valid UTF-8 here but are the pound sign, the euro sign
        // and curly quotes in Windows-1252.
        QTest::newRow("Windows-1252")
            << QByteArray("Date,Note\n1,\xA3"
                          "5 \x80 \x93won\x94\n")
            << QStringList{"1:Date|Note", QString::fromUtf8("2:1|£5 € “won”")};
        QTest::newRow("Windows-1252 in a quoted field over two lines")
            << QByteArray("a,b\n\"caf\xE9\n\xE9t\xE9\",2\n")
            << QStringList{"1:a|b", QString::fromUtf8("3:café\nété|2")};
        QTest::newRow("blank lines and a trailing empty line")
            << QByteArray("a,b\n\n1,2\n\n") << QStringList{"1:a|b", "3:1|2"};
        QTest::newRow("blanks around fields") << QByteArray(" a , b \n") << QStringList{"1:a|b"};
        QTest::newRow("UTF-8 text") << QByteArray("Dat\xC3\xA9,b\n") << QStringList{"1:Daté|b"};
        QTest::newRow("nothing") << QByteArray() << QStringList{};
    }
    void acceptedForms() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, records);
        QCOMPARE(recordsOf(text), records);
    }

    // Records far apart in a text larger than one read keep their lines.
    void linesCountAcrossReads() {
        // About 80,000 bytes: one heading line, 20,000 rows and the last line make 20,002 records.
        QByteArray text("a,b\n");
        for (int i = 0; i < 20000; ++i)
            text += "1,2\n";
        text += "\"last\",3\n";
        const QStringList records = recordsOf(text);
        QCOMPARE(records.size(), 20002);
        QCOMPARE(records.last(), QStringLiteral("20002:last|3"));
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("refusal");
        const QString notText = QStringLiteral("The file is not a text file of draws.");
        const QString mark = QStringLiteral(
            "A field holds a byte-order mark, an invisible character that belongs only at the "
            "very start of a file. Save the file again as plain text.");
        const QString openQuote = QStringLiteral(
            "A quote (\") opens a field here and is never closed, so every line after it would "
            "be read as part of that field.");
        // The size is given because the text holds NUL bytes, at the first of which a QByteArray
        // built from the pointer alone would end.
        QTest::newRow("NUL bytes")
            << QByteArray("a,b\n1,\0\0", 8) << QStringLiteral("Line 2: ") + notText;
        QTest::newRow("not UTF-8")
            << QByteArray("a,b\n\x81\x8D,1\n") << QStringLiteral("Line 2: ") + notText;
        QTest::newRow("Windows-1252 but a byte it leaves undefined")
            << QByteArray("a,b\n\xA3"
                          "1,2\n3,\x9D\n")
            << QStringLiteral("Line 3: ") + notText;
        QTest::newRow("UTF-8, then a byte it cannot read")
            << QByteArray("Dat\xC3\xA9,b\n\xFF,1\n") << QStringLiteral("Line 2: ") + notText;
        QTest::newRow("a byte-order mark opening a field")
            << QByteArray("a,b\n\"\xEF\xBB\xBFx\",b\n") << QStringLiteral("Line 2: ") + mark;
        QTest::newRow("a byte-order mark after a number")
            << QByteArray("a,b\n1,2\xEF\xBB\xBF\n3,4\n") << QStringLiteral("Line 2: ") + mark;
        QTest::newRow("a byte-order mark in the last field")
            << QByteArray("a,b\n1,\xEF\xBB\xBF") << QStringLiteral("Line 2: ") + mark;
        // The line named is where the quote opens, not the end of the text where the reader
        // notices it.
        QTest::newRow("a quote never closed")
            << QByteArray("a,b\n\"1,2\n3,4\n5,6\n") << QStringLiteral("Line 2: ") + openQuote;
        QTest::newRow("a quote never closed on the last line")
            << QByteArray("a,b\n1,2\n3,\"4") << QStringLiteral("Line 3: ") + openQuote;
        QTest::newRow("a quote never closed after a closed one")
            << QByteArray("a,\"b\nc\"\n1,2\n3,\"4\n5,6\n")
            << QStringLiteral("Line 4: ") + openQuote;
        // 12,000 bytes follow the open quote, and the refusal must still name the quote and not
        // the length of the field.
        QTest::newRow("a quote never closed, swallowing more than a field holds")
            << QByteArray("a,b\n1,\"2\n").append(QByteArray("3,4\n").repeated(3000))
            << QStringLiteral("Line 2: ") + openQuote;
        // This quote is never closed either, but 5,000 characters without a line end are refused
        // for their length.
        QTest::newRow("a field without end")
            << (QByteArray("a,\"") + QByteArray(5000, 'x'))
            << QStringLiteral("Line 1: A field is too long for a draw.");
    }
    void refusals() {
        QFETCH(QByteArray, text);
        QFETCH(QString, refusal);
        try {
            recordsOf(text);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            QFAIL("read without refusal");
        } catch (const ImportRefusal& refused) {
            QCOMPARE(refused.text(), refusal);
        }
    }
};

DRAWKEEP_TEST(CsvReaderTest)
#include "CsvReaderTest.moc"
