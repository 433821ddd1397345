#include "draws/logic/CsvReader.h"

#include "draws/logic/ImportRefusal.h"
#include "support/TestRegistry.h"

#include <QBuffer>
#include <QTest>

namespace {

// Every record as "line:field|field".
QStringList recordsOf(const QByteArray& text) {
    QBuffer input;
    input.setData(text);
    input.open(QIODevice::ReadOnly);
    CsvReader reader(input);
    QStringList records;
    QStringList fields;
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
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "Date,N1\n1,2\n")
                                         << QStringList{"1:Date|N1", "2:1|2"};
        QTest::newRow("CR LF") << QByteArray("a,b\r\n1,2\r\n") << QStringList{"1:a|b", "2:1|2"};
        QTest::newRow("semicolons")
            << QByteArray("a;b\n1,5;2\n") << QStringList{"1:a|b", "2:1,5|2"};
        QTest::newRow("semicolons inside quoted fields of a comma file")
            << QByteArray("\"a;b;c\",d\n1,2\n") << QStringList{"1:a;b;c|d", "2:1|2"};
        QTest::newRow("a zero-width no-break space opening a field")
            << QByteArray("\"\xEF\xBB\xBFx\",b\n")
            << QStringList{QString::fromUtf8("1:\xEF\xBB\xBFx|b")};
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
        QTest::newRow("NUL bytes")
            << QByteArray("a,b\n1,\0\0", 8) << QStringLiteral("Line 2: ") + notText;
        QTest::newRow("not UTF-8")
            << QByteArray("a,b\n\xFF\xFE\x80,1\n") << QStringLiteral("Line 2: ") + notText;
        QTest::newRow("a field without end")
            << (QByteArray("a,\"") + QByteArray(5000, 'x'))
            << QStringLiteral("Line 1: A field is too long for a draw.");
    }
    void refusals() {
        QFETCH(QByteArray, text);
        QFETCH(QString, refusal);
        try {
            recordsOf(text);
            QFAIL("read without refusal");
        } catch (const ImportRefusal& refused) {
            QCOMPARE(refused.text(), refusal);
        }
    }
};

DRAWKEEP_TEST(CsvReaderTest)
#include "CsvReaderTest.moc"
