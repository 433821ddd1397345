#pragma once

#include <QString>
#include <functional>

class QListWidget;
class Recordset;

// Lists a table: the row count (held in 16 bits, so more than 32,767 rows is the overflow
// failure), then one row per record from the first, in table order. A failure part-way leaves
// the rows listed so far.
void listTable(QListWidget* list, Recordset& records,
               const std::function<QString(const Recordset&)>& rowText);
