#pragma once

#include "common/ListRows.h"

#include <QDate>
#include <vector>

class Database;

// One row of Draws as the statistics read it.
struct DrawnRow {
    QDate date;
    SixNumbers balls;
    qint64 bonus = 0;

    bool operator==(const DrawnRow&) const = default;
};

// Every draw, in table order (the order of their dates), read with one pass over Draws.
std::vector<DrawnRow> readDrawHistory(Database& db);
