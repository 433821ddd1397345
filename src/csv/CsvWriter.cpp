#include "csv/CsvWriter.h"

#include <csv.h>

QByteArray csvRecord(const QStringList& fields) {
    QByteArray record;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            record += ',';
        const QByteArray text = fields.at(i).toUtf8();
        // Two quotes and every character doubled is the most a field can take.
        QByteArray quoted(2 * text.size() + 2, Qt::Uninitialized);
        const size_t written =
            csv_write(quoted.data(), size_t(quoted.size()), text.constData(), size_t(text.size()));
        record.append(quoted.constData(), qsizetype(written));
    }
    record += "\r\n";
    return record;
}
