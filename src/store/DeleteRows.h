#pragma once

#include <QString>
#include <QVariantList>

class Database;

// Deletes every row of table that meets condition, in one statement: what a walk over the whole
// table deleting the rows that match leaves, without reading them. The condition is fixed text
// of the caller's with one ? per value; the values are bound, never spliced.
void deleteRows(Database& db, const QString& table, const QString& condition,
                const QVariantList& values);
