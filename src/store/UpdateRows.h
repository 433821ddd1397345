#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

class Database;

// Sets one field of every row of table that meets condition, in one statement, leaving each row
// in its place in the table's order. The value converts to the field's kind as a record set's
// setValue converts it. The condition is fixed text of the caller's with one ? per value; the
// values are bound, never spliced. Gives the number of rows changed.
qint64 updateRows(Database& db, const QString& table, const QString& field, const QVariant& value,
                  const QString& condition, const QVariantList& values);
