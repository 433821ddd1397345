#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// The tables and stored views of the data file. Each table also has the engine-only column
// OrderKey, an integer primary key that keeps the order in which rows were added.

enum class FieldKind { Integer, Text, Date, Currency, YesNo };

struct FieldDef {
    QString name;
    FieldKind kind;
    int maxLength = 0; // Text only
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    QString viewOf; // for a stored view: the table it reads; empty for a table
    bool isView() const { return !viewOf.isEmpty(); }
    const FieldDef* field(const QString& fieldName) const;
    // Field name -> its place in fields: lists read a dozen fields a row by name.
    QHash<QString, int> positions = {};
};

inline const QString OrderKey = QStringLiteral("OrderKey");

// The names of the tables and stored views, spelled here alone.
namespace tableName {
inline const QString Draws = QStringLiteral("Draws");
inline const QString Lines = QStringLiteral("Lines");
inline const QString Winnings = QStringLiteral("Winnings");
inline const QString Options = QStringLiteral("Options");
inline const QString DrawGraph = QStringLiteral("DrawGraph");
inline const QString BonusGraph = QStringLiteral("BonusGraph");
inline const QString SyndicateGraph = QStringLiteral("SyndicateGraph");
inline const QString SortedDrawsGraph = QStringLiteral("SortedDrawsGraph");
inline const QString SortedBonusGraph = QStringLiteral("SortedBonusGraph");
inline const QString SortedSyndicateGraph = QStringLiteral("SortedSyndicateGraph");
} // namespace tableName

// nullptr for a name that is neither a table nor a view of the data file.
const TableDef* findTable(const QString& name);

// The statements that create an empty data file: tables first, then the views.
QStringList schemaStatements();

// The indexes of a data file, each made only where it is missing: a new file has them, an older
// one gets them when it is repaired. An index keeps no row and no order of its own: every read
// in table order asks for OrderKey order.
QStringList indexStatements();

// What those statements make, as the file's own list names it: "table Draws", "view
// SortedDrawsGraph", ...
QStringList schemaObjects();

// A name quoted for SQL ("1Nos" needs it). Only names from this schema reach SQL.
QString quoted(const QString& name);
