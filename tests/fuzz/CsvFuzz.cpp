// The CSV reader of the draws import on any bytes, and on records its own writer made.
// Input: one byte chooses which; then the bytes of the file, or the fields of one record
// separated by 0x1F.
#include "FuzzCheck.h"
#include "csv/CsvWriter.h"
#include "draws/logic/CsvReader.h"
#include "draws/logic/ImportRefusal.h"

#include <QBuffer>
#include <QByteArray>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

QString shownBytes(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toPercentEncoding());
}

// Reads every record; false when the text was refused, which must be with a reason.
bool readAll(const QByteArray& bytes, QList<QStringList>& records) {
    QByteArray copy = bytes;
    QBuffer file(&copy);
    file.open(QIODevice::ReadOnly);
    try {
        CsvReader reader(file);
        QStringList fields;
        qint64 lastLine = 0;
        while (reader.next(fields)) {
            check(reader.line() >= lastLine, "records come in the order of their lines",
                  [&] { return shownBytes(bytes); });
            lastLine = reader.line();
            records << fields;
        }
        return true;
    } catch (const ImportRefusal& refusal) {
        check(!refusal.fault().isEmpty(), "a refusal says why", [&] { return shownBytes(bytes); });
        return false;
    } catch (const std::exception& e) {
        finding("nothing but a refusal is thrown",
                shownBytes(bytes) + QStringLiteral(" -> ") + QString::fromUtf8(e.what()));
    }
}

// At most length UTF-16 units of text, never half of a character that takes two.
void cutAtWholeCharacter(QString& text, qsizetype length) {
    if (text.size() <= length)
        return;
    text.truncate(length > 0 && text.at(length - 1).isHighSurrogate() ? length - 1 : length);
}

// A record the writer made reads back as the same fields. The writer writes dates and numbers:
// a NUL or a byte-order mark, which the reader refuses in a field, is never among them.
void roundTrip(const QString& joined) {
    QStringList fields = joined.split(QChar(0x1F));
    for (QString& field : fields) {
        field.remove(QChar(0));
        field.remove(QChar(0xFEFF));
        cutAtWholeCharacter(field, 200);
    }
    const QByteArray record = csvRecord(fields);
    QList<QStringList> records;
    const bool read = readAll(record, records);
    check(read && records.size() == 1 && records.first() == fields,
          "a written record reads back whole", [&] {
              return shownBytes(record) + QStringLiteral(" -> %1 records").arg(records.size());
          });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool writeFirst = input.ConsumeBool();
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));
    if (writeFirst) {
        roundTrip(QString::fromUtf8(bytes));
    } else {
        QList<QStringList> records;
        readAll(bytes, records);
    }
    return 0;
}
