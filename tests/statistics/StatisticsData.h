#pragma once

#include "common/ListRows.h"
#include "support/DataFolder.h"

#include <QDate>

// Rows written straight into a data file, as the program would have written them.

inline void storeDraw(const DataFolder& folder, QDate date, const SixNumbers& balls, qint64 bonus) {
    folder.sql(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, "
                              "Ball6, Bonus) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {date.toString(Qt::ISODate), balls[0], balls[1], balls[2], balls[3], balls[4],
                balls[5], bonus});
}

inline void storeLine(const DataFolder& folder, const QString& name, const SixNumbers& balls) {
    folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {name, balls[0], balls[1], balls[2], balls[3], balls[4], balls[5]});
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
    folder.sql(QStringLiteral("INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, "
                              "DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, "
                              "Line3, Line4, Line5, Line6, LineName, Matches, Amount) VALUES (?, "
                              "1, 2, 3, 4, 5, 6, 7, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {win.date.toString(Qt::ISODate), win.line[0], win.line[1], win.line[2], win.line[3],
                win.line[4], win.line[5], win.name, win.matches, win.pence * 100});
}

// Draw days a few days apart from a first Saturday, as many as asked for.
inline QDate drawDay(int index) {
    return QDate(2024, 1, 6).addDays(index * 3 + index / 2);
}
