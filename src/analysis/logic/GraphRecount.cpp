/*
 * Keeps the count tables behind the charts: it picks a chart's tables, checks their total and
 * rewrites them from the source. A recount first reads the source into memory and only then
 * replaces the rows, inside a savepoint.
 */
#include "analysis/logic/GraphRecount.h"

#include "common/Failures.h"
#include "common/Int32.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Savepoint.h"
#include "store/Schema.h"
#include "store/TableScan.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

constexpr int Numbers = 49;

const QString number = QStringLiteral("Number");
const QString occurences = QStringLiteral("Occurences");

using Counts = std::array<qint32, Numbers>;

// One pass over the source with the store's scan of whole numbers. A row counts once for each
// number it holds, however often it holds it; a value outside 1 to 49 (only a damaged file has
// one) counts for no number. The counts are held in 32 bits.
// Nothing is counted when the source is empty.
std::optional<Counts> countSource(Database& db, const GraphTables& tables) {
    TableScan rows(db, tables.source, tables.numbers);
    const int fields = int(tables.numbers.size());
    std::array<qint64, Numbers> counts{};
    qint64 rowCount = 0;
    while (rows.next()) {
        // One bit for each number, so a repeat within a row sets the same bit again: 3, 3 and 49
        // set bits 2 and 48 and add one to each of those two counts.
        std::uint64_t held = 0;
        for (int c = 0; c < fields; ++c) {
            const qint64 value = rows.value(c);
            if (value >= 1 && value <= Numbers)
                held |= std::uint64_t(1) << (value - 1);
        }
        for (int i = 0; i < Numbers; ++i)
            counts[i] += (held >> i) & 1;
        ++rowCount;
    }
    // An empty source is told apart from counts that are all zero, which a source with only
    // damaged rows would give.
    if (rowCount == 0)
        return std::nullopt;
    Counts counted{};
    // Narrowed only here, after counting in 64 bits, and before a row of the table has been
    // touched.
    for (int i = 0; i < Numbers; ++i)
        counted[i] = toInt32(counts[i]);
    return counted;
}

// An empty table returns early, as it has no first row to move to.
void deleteAllRows(Recordset& table) {
    if (table.eof())
        return;
    table.moveFirst();
    while (!table.eof()) {
        table.deleteRow();
        // The step is still needed after a deletion to reach the next row.
        table.moveNext();
    }
}

} // namespace

GraphTables graphTablesOf(const QString& graphKind) {
    const QStringList sixBalls = {QStringLiteral("Ball1"), QStringLiteral("Ball2"),
                                  QStringLiteral("Ball3"), QStringLiteral("Ball4"),
                                  QStringLiteral("Ball5"), QStringLiteral("Ball6")};
    if (graphKind == QLatin1String("Syndicate"))
        return {tableName::SyndicateGraph, tableName::SortedSyndicateGraph, tableName::Lines,
                sixBalls, 6};
    if (graphKind == QLatin1String("Draws"))
        return {tableName::DrawGraph, tableName::SortedDrawsGraph, tableName::Draws, sixBalls, 6};
    // Reached by "Bonus" and by any other kind. Its source is Draws again, but with one number to
    // a row.
    return {tableName::BonusGraph,
            tableName::SortedBonusGraph,
            tableName::Draws,
            {QStringLiteral("Bonus")},
            1};
}

qint32 consistencySum(Database& db, const QString& sortedView) {
    Recordset view = db.openRecordset(sortedView);
    view.moveFirst();
    qint32 sum = 0;
    for (int i = 0; i < Numbers; ++i) {
        // Added in 64 bits and narrowed at each step, so an overflow is noticed at the row that
        // causes it.
        sum = toInt32(qint64(sum) + view.integer(occurences));
        view.moveNext();
    }
    view.close();
    return sum;
}

qint32 sourceRowCount(Database& db, const GraphTables& tables) {
    return qint32(countRows(db, tables.source));
}

bool recountGraphTable(Database& db, const QString& graphKind) {
    const GraphTables tables = graphTablesOf(graphKind);
    // Counted before the savepoint opens, so a failure while reading the source leaves the old
    // counts alone.
    const std::optional<Counts> counts = countSource(db, tables);

    // The replacement of a count table is one piece.
    Savepoint replacing(db, QStringLiteral("recount"));
    Recordset table = db.openRecordset(tables.counts);
    deleteAllRows(table);
    // Without counts the loop is skipped and the table stays empty; otherwise index 0 is written
    // as number 1 and index 48 as 49.
    if (counts) {
        for (int i = 0; i < Numbers; ++i) {
            table.addNew();
            table.setValue(occurences, int((*counts)[i]));
            table.setValue(number, i + 1);
            table.update();
        }
    }
    table.close();
    // Reached only when all the rows are written; the table is closed before the replacement is
    // made final.
    replacing.release();
    return counts.has_value();
}
