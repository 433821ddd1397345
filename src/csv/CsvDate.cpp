/*
 * Converts dates to and from the text of CSV files. Reading tries three anchored patterns in turn,
 * and the first whose form fits decides the result.
 */
#include "csv/CsvDate.h"

#include <QRegularExpression>
#include <QStringList>

QString csvDateText(QDate date) {
    // An invalid date is written as an empty text, which csvDate reads back as invalid.
    return date.toString(Qt::ISODate);
}

QDate csvDate(const QString& text) {
    static const QRegularExpression named(QStringLiteral("^(\\d{1,2})-([A-Za-z]{3})-(\\d{4})$"));
    static const QStringList months = {
        QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
        QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
        QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    static const QRegularExpression dayFirst(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    if (const QRegularExpressionMatch m = named.match(text); m.hasMatch()) {
        // Letters that are no month give -1, so month 0, which QDate holds as an invalid date.
        // "JUN" and "Jun" both give index 5, so month 6.
        const qsizetype month = months.indexOf(m.captured(2).toLower());
        return QDate(m.captured(3).toInt(), int(month + 1), m.captured(1).toInt());
    }
    // The day comes first: "05/06/1999" is 5 June. A day or month that does not exist, as in
    // "31/02/1999", also yields an invalid date.
    if (const QRegularExpressionMatch m = dayFirst.match(text); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (const QRegularExpressionMatch m = iso.match(text); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}
