/*
 * Reads the whole Draws table into memory in one scan, a DrawnRow for each row. Values are fetched
 * by their place in the field list, so that list and the indexes below must change together.
 */
#include "analysis/logic/DrawHistory.h"

#include "store/Schema.h"
#include "store/TableScan.h"

std::vector<DrawnRow> readDrawHistory(Database& db) {
    TableScan draws(db, tableName::Draws,
                    {QStringLiteral("DrawDate"), QStringLiteral("Ball1"), QStringLiteral("Ball2"),
                     QStringLiteral("Ball3"), QStringLiteral("Ball4"), QStringLiteral("Ball5"),
                     QStringLiteral("Ball6"), QStringLiteral("Bonus")});
    std::vector<DrawnRow> rows;
    while (draws.next()) {
        DrawnRow row;
        row.date = draws.date(0);
        for (int i = 0; i < 6; ++i)
            row.balls[std::size_t(i)] = draws.value(i + 1);
        row.bonus = draws.value(7);
        rows.push_back(row);
    }
    return rows;
}
