#pragma once

#include <QString>
#include <QStringList>

class Database;

// The tables of one chart, chosen by its kind: "Draws", "Bonus" or "Syndicate". Any other kind
// is the Bonus chart's.
struct GraphTables {
    QString counts;      // one row per number: Number, Occurences
    QString sortedView;  // the count table, largest count first
    QString source;      // the rows the counts are taken from
    QStringList numbers; // the source's fields that hold the numbers of a row
    int numbersPerRow;   // so the counts add up to this many times the source's rows
};
GraphTables graphTablesOf(const QString& graphKind);

// The counts of the first 49 rows of a sorted view added up in 32 bits, the check that tells
// whether a count table still agrees with the number of draws. A view of fewer rows fails with
// no current row, a sum beyond 32 bits with the overflow.
qint32 consistencySum(Database& db, const QString& sortedView);

// The number of rows of the chart's source, counted by the engine without reading them.
qint32 sourceRowCount(Database& db, const GraphTables& tables);

// Rewrites the count table of graphKind with the true counts of its source: 49 rows in ascending
// Number order, each counting the source rows that hold that number. The source is read once, and
// the rows are replaced all together or, on a failure, not at all. False when the source has no
// rows: the count table is then left empty.
bool recountGraphTable(Database& db, const QString& graphKind);
