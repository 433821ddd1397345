#pragma once

#include <QStringList>
#include <QVariantList>
#include <vector>

class Database;
struct FieldDef;
struct TableDef;

// Adds rows at the end of one table's order through one prepared statement, for a handler that
// writes many rows and reads none of them back: unlike a record set it reads nothing of the
// table when it opens.
class RowAppender {
public:
    RowAppender(Database& db, const QString& table, const QStringList& fields);

    // One value per field, in the order the fields were named, each converted to its field's
    // kind as a record set's setValue converts it. The row is stored at once.
    void append(const QVariantList& values);

private:
    Database& db_;
    std::vector<const FieldDef*> fields_;
    QString sql_;
};
