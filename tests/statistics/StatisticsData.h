#pragma once

#include "common/ListRows.h"
#include "support/DataFolder.h"
#include "support/SeedRows.h"

#include <QDate>

// Rows written straight into a data file, as the program would have written them.

inline void storeDraw(const DataFolder& folder, QDate date, const SixNumbers& balls, qint64 bonus) {
    seed::draw(folder, date.toString(Qt::ISODate), balls, bonus);
}

inline void storeLine(const DataFolder& folder, const QString& name, const SixNumbers& balls) {
    seed::line(folder, name, balls);
}

// A Winnings row of a line; the draw's numbers do not matter to the figures.
struct Win {
    QDate date;
    QString name;
    SixNumbers line;
    QString matches = QStringLiteral(" 3");
    qint64 pence = 1000;
};

inline void storeWin(const DataFolder& folder, const Win& win) {
    seed::winning(folder, {win.date.toString(Qt::ISODate),
                           {1, 2, 3, 4, 5, 6},
                           7,
                           win.line,
                           win.name,
                           win.matches,
                           win.pence * 100});
}

// Draw days a few days apart from a first Saturday, as many as asked for.
inline QDate drawDay(int index) {
    return QDate(2024, 1, 6).addDays(index * 3 + index / 2);
}
