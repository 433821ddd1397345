/*
 * Holds the layout of the data file as one list of table and view definitions, and derives from it
 * the SQL that creates a new file and the lookups by name. The list is built on first use and
 * stays unchanged until the program ends, so the pointers that findTable() hands out can be kept.
 * Table and field lookups both ignore case.
 */
#include "store/Schema.h"

namespace {

FieldDef integer(const char* name) {
    return {QString::fromLatin1(name), FieldKind::Integer};
}
// The length is only recorded in the definition; the TEXT column made for the field carries no
// limit.
FieldDef text(const char* name, int maxLength) {
    return {QString::fromLatin1(name), FieldKind::Text, maxLength};
}
FieldDef date(const char* name) {
    return {QString::fromLatin1(name), FieldKind::Date};
}
FieldDef currency(const char* name) {
    return {QString::fromLatin1(name), FieldKind::Currency};
}

std::vector<FieldDef> countFields() {
    return {integer("Number"), integer("Occurences")};
}

const std::vector<TableDef>& tables() {
    static const std::vector<TableDef> all = [] {
        std::vector<TableDef> t;
        t.push_back({tableName::Draws,
                     {date("DrawDate"), integer("Ball1"), integer("Ball2"), integer("Ball3"),
                      integer("Ball4"), integer("Ball5"), integer("Ball6"), integer("Bonus")},
                     {}});
        t.push_back({tableName::Lines,
                     {text("Name", 30), integer("Ball1"), integer("Ball2"), integer("Ball3"),
                      integer("Ball4"), integer("Ball5"), integer("Ball6")},
                     {}});
        t.push_back(
            {tableName::Winnings,
             {date("DrawDate"), integer("DrawnBall1"), integer("DrawnBall2"), integer("DrawnBall3"),
              integer("DrawnBall4"), integer("DrawnBall5"), integer("DrawnBall6"),
              integer("DrawnBonus"), integer("Line1"), integer("Line2"), integer("Line3"),
              integer("Line4"), integer("Line5"), integer("Line6"), text("LineName", 30),
              text("Matches", 50), currency("Amount")},
             {}});
        t.push_back({tableName::Options,
                     {integer("Draws"),
                      currency("1Nos"),
                      currency("2Nos"),
                      currency("3Nos"),
                      currency("4Nos"),
                      currency("5Nos"),
                      currency("6Nos"),
                      currency("Bonus"),
                      {QStringLiteral("ToolTips"), FieldKind::YesNo}},
                     {}});
        const std::pair<QString, QString> counts[] = {
            {tableName::DrawGraph, tableName::SortedDrawsGraph},
            {tableName::BonusGraph, tableName::SortedBonusGraph},
            {tableName::SyndicateGraph, tableName::SortedSyndicateGraph}};
        // Each count table is followed by the view that reads it, so tables and views are mixed in
        // the list and schemaStatements() has to go through it twice.
        for (const auto& [counted, view] : counts) {
            t.push_back({counted, countFields(), {}});
            t.push_back({view, countFields(), counted});
        }
        // Done once the field lists are final, since the map holds indexes into them: in Lines,
        // Name gets 0 and Ball6 gets 6.
        for (TableDef& table : t) {
            for (int i = 0; i < int(table.fields.size()); ++i)
                table.positions.insert(table.fields[i].name, i);
        }
        return t;
    }();
    return all;
}

// Currency and yes/no fields share INTEGER with whole numbers, and dates share TEXT, so the column
// type alone does not tell the kind of a field.
QString columnType(FieldKind kind) {
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Date:
        return QStringLiteral("TEXT");
    case FieldKind::Integer:
    case FieldKind::Currency:
    case FieldKind::YesNo:
        break;
    }
    return QStringLiteral("INTEGER");
}

} // namespace

const FieldDef* TableDef::field(const QString& fieldName) const {
    // The hash finds only the exact spelling; drawdate for DrawDate, or a name that is not there,
    // goes on to the loop below.
    if (const auto it = positions.constFind(fieldName); it != positions.cend())
        return &fields[std::size_t(*it)];
    for (const FieldDef& f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

const TableDef* findTable(const QString& name) {
    for (const TableDef& t : tables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

QStringList schemaStatements() {
    QStringList statements;
    for (const TableDef& t : tables()) {
        if (t.isView())
            continue;
        // SQLite uses an INTEGER PRIMARY KEY column as the rowid, so a row inserted without a key
        // normally gets one above the largest present.
        QStringList columns{OrderKey + QStringLiteral(" INTEGER PRIMARY KEY")};
        for (const FieldDef& f : t.fields)
            columns << quoted(f.name) + u' ' + columnType(f.kind);
        statements << QStringLiteral("CREATE TABLE %1 (%2)")
                          .arg(quoted(t.name), columns.join(QStringLiteral(", ")));
    }
    // Equal counts come in OrderKey order: if 7 and 12 both have 30, the one whose row was added
    // first leads. The view itself offers no OrderKey column.
    for (const TableDef& v : tables()) {
        if (v.isView())
            statements << QStringLiteral("CREATE VIEW %1 AS SELECT \"Number\", \"Occurences\" "
                                         "FROM %2 ORDER BY \"Occurences\" DESC, %3")
                              .arg(quoted(v.name), quoted(v.viewOf), OrderKey);
    }
    return statements;
}

QStringList indexStatements() {
    // A draw's old winnings are found by their date when it is saved again.
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS WinningsByDrawDate ON Winnings (DrawDate)")};
}

// Follows the order of the list, each count table next to its view, unlike schemaStatements().
QStringList schemaObjects() {
    QStringList objects;
    for (const TableDef& t : tables())
        objects << (t.isView() ? QStringLiteral("view ") : QStringLiteral("table ")) + t.name;
    return objects;
}

// A double quote inside the name is doubled so that it cannot end the identifier early: a"b
// becomes "a""b".
QString quoted(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
