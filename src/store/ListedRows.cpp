#include "store/ListedRows.h"

#include "common/Dates.h"
#include "common/Failures.h"
#include "store/Database.h"
#include "store/HeldRows.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>

SixNumbers sixNumbers(const Recordset& records, const QString& prefix) {
    // The names are made once per prefix: lists read six of them a row.
    thread_local QHash<QString, std::array<QString, 6>> names;
    auto it = names.find(prefix);
    if (it == names.end()) {
        std::array<QString, 6> six;
        for (int i = 0; i < 6; ++i)
            six[i] = prefix + QChar(u'1' + i);
        it = names.insert(prefix, six);
    }
    SixNumbers numbers{};
    for (int i = 0; i < 6; ++i)
        numbers[i] = records.integer((*it)[i]);
    return numbers;
}

namespace {

// The fields Prefix1 to Prefix6.
QStringList sixFieldNames(const QString& prefix) {
    QStringList names;
    for (int i = 1; i <= 6; ++i)
        names << prefix + QString::number(i);
    return names;
}

SixNumbers heldSix(const HeldRows& rows, qsizetype row, int first) {
    SixNumbers numbers{};
    for (int i = 0; i < 6; ++i)
        numbers[std::size_t(i)] = rows.integer(row, first + i);
    return numbers;
}

} // namespace

QStringList drawListFields() {
    return QStringList{QStringLiteral("DrawDate")} + sixFieldNames(QStringLiteral("Ball")) +
           QStringList{QStringLiteral("Bonus")};
}

QString drawRowOf(const HeldRows& draws, qsizetype row) {
    return drawRow(draws.date(row, 0), heldSix(draws, row, 1), draws.integer(row, 7));
}

QStringList lineListFields() {
    return sixFieldNames(QStringLiteral("Ball")) + QStringList{QStringLiteral("Name")};
}

QString lineRowOf(const HeldRows& lines, qsizetype row) {
    return lineRow(heldSix(lines, row, 0), lines.text(row, 6));
}

QStringList winningsListFields() {
    return QStringList{QStringLiteral("Amount"), QStringLiteral("DrawDate")} +
           sixFieldNames(QStringLiteral("DrawnBall")) + QStringList{QStringLiteral("DrawnBonus")} +
           sixFieldNames(QStringLiteral("Line")) + QStringList{QStringLiteral("LineName")};
}

QString winningsRowOf(const HeldRows& winnings, qsizetype row) {
    return winningsRow(winnings.date(row, 1), heldSix(winnings, row, 2), winnings.integer(row, 8),
                       heldSix(winnings, row, 9), winnings.money(row, winningsAmountField),
                       winnings.text(row, 15));
}

namespace {

// A stored date of the form "yyyy-mm-dd", digits where they belong: the form whose list date can
// be told from its characters alone.
bool isPlainDate(QByteArrayView text) {
    if (text.size() != 10)
        return false;
    for (int i = 0; i < 10; ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? text.at(i) != '-' : (text.at(i) < '0' || text.at(i) > '9'))
            return false;
    }
    return true;
}

} // namespace

void moveToListedDate(Recordset& records, const QString& dateField, const QString& listDate) {
    // The rows are gone over here by the bytes of their dates, without reading each one into the
    // record set: a stored "yyyy-mm-dd" whose last eight characters are the listed "dd-mm-yy"
    // turned round is the row. A stored date not of that form stops the search too, so the walk
    // below meets it and fails on it as a plain walk from the first row would.
    static const QRegularExpression listed(QStringLiteral(R"(^(\d\d)-(\d\d)-(\d\d)$)"));
    const QRegularExpressionMatch parts = listed.match(listDate);
    const QByteArray tail = parts.hasMatch()
                                ? QStringLiteral("%1-%2-%3")
                                      .arg(parts.captured(3), parts.captured(2), parts.captured(1))
                                      .toLatin1()
                                : QByteArray();
    const TableDef& table = records.table();
    const FieldDef* field = table.field(dateField);
    if (!field)
        throw failures::unknownField(dateField, table.name);
    Database& db = records.database();
    sqlite3_stmt* s = db.statement(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                       .arg(OrderKey, quoted(field->name), quoted(table.name)));
    int rc = SQLITE_OK;
    bool found = false;
    try {
        while (!found && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            sqlite3_value* stored = sqlite3_column_value(s, 1);
            if (sqlite3_value_type(stored) != SQLITE_NULL) {
                const QByteArrayView date(reinterpret_cast<const char*>(sqlite3_value_text(stored)),
                                          sqlite3_value_bytes(stored));
                if (isPlainDate(date) && (tail.isEmpty() || date.sliced(2) != tail))
                    continue;
            }
            // A row added since the record set was opened is not one of its rows.
            records.findFirst(QStringLiteral("%1 = ?").arg(OrderKey), {sqlite3_column_int64(s, 0)});
            found = !records.noMatch();
        }
    } catch (const Failure&) {
        sqlite3_reset(s);
        throw;
    }
    db.finish(s, rc);
    if (!found)
        throw failures::noCurrentRow();
    while (listDateText(records.date(dateField)) != listDate)
        records.moveNext();
}
