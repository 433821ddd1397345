/*
 * Turns rows of text into one UTF-8 CSV text, quoting field by field, then joining fields into
 * records and records into the whole.
 */
#include "common/CsvWriter.h"

namespace {

QString csvField(const QString& field) {
    const bool quote = field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
                       field.contains(u'\r');
    if (!quote)
        return field;
    QString quoted = field;
    // Inner quotes are doubled before the outer pair goes on: say "hi" becomes "say ""hi""".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString csvRecord(const QStringList& fields) {
    QStringList written;
    written.reserve(fields.size());
    for (const QString& field : fields)
        written << csvField(field);
    return written.join(u',') + QStringLiteral("\r\n");
}

QByteArray csvText(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows)
        text += csvRecord(row);
    return text.toUtf8();
}
