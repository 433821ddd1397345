#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// What the salvage of one table kept.
struct SalvagedTable {
    QString name;
    qint64 saved = 0;
    // Rows that could not be read, never guessed at: the keys whose row failed to read, and the
    // keys without a row between two rows read on either side of the damage.
    qint64 unreadable = 0;
};

struct SalvageOutcome {
    QList<SalvagedTable> tables;
    QString damagedPath;
    const SalvagedTable* table(const QString& name) const;
};

// The last resort of the repair, for a data file the engine cannot mend: a new data file built
// beside it, and into it every row that can still be read from the damaged one, table by table in
// the schema's order and then the file's other tables, each row with its place in table order and
// its values as stored. The count tables are not copied: the caller recounts them. The damaged file
// is kept as DRAWKEEP.DAMAGED-<time>.DAT beside it, and the new file takes its name in one step,
// so a data file stands under dataPath at every instant. The damaged file must be closed.
SalvageOutcome salvageDataFile(const QString& dataPath, const QDateTime& now);

// The tables a salvage does not copy, for the caller to recount.
bool isCountTable(const QString& name);
