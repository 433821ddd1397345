#pragma once

#include "common/ListRows.h"
#include "store/Database.h"
#include "support/DataFolder.h"
#include "support/SeedRows.h"

#include <QDate>

// A data file of draws, lines and amounts written behind the program's back, and its Database
// open on it, for the logic that keeps the draw history.
struct HistoryFile {
    HistoryFile() { db.openDataFile(folder.dataPath()); }

    // A draw after those already there, its numbers counted as a save counts them.
    void storeDraw(const QString& isoDate, const SixNumbers& balls, qint64 bonus) const {
        seed::draw(folder, isoDate, balls, bonus, seed::Counts::Counted);
    }
    void storeLine(const SixNumbers& balls, const QString& name) const {
        seed::line(folder, name, balls);
    }
    // Both draw days; three numbers win 10, four 100, five 1000, five and the bonus 5000, six
    // a million; one and two nothing.
    void storeOptions() const {
        seed::options(folder, 3, {0, 0, 100000, 1000000, 10000000, 10000000000, 50000000});
    }

    QStringList draws() const {
        return folder.query(QStringLiteral("SELECT DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                           "Ball6, Bonus FROM Draws ORDER BY OrderKey"));
    }
    QStringList winnings() const {
        return folder.query(QStringLiteral("SELECT DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, "
                                           "DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, "
                                           "Line2, Line3, Line4, Line5, Line6, LineName, Matches, "
                                           "Amount FROM Winnings ORDER BY OrderKey"));
    }
    // "Number|main count|bonus count" for 1 to 49.
    QStringList counts() const {
        return folder.query(QStringLiteral("SELECT d.Number, d.Occurences, b.Occurences FROM "
                                           "DrawGraph d JOIN BonusGraph b ON b.Number = d.Number "
                                           "ORDER BY d.Number"));
    }
    // Whether Draws, read in table order, comes in ascending date order.
    bool drawsInDateOrder() const {
        const QStringList dates =
            folder.query(QStringLiteral("SELECT DrawDate FROM Draws ORDER BY OrderKey"));
        for (qsizetype i = 1; i < dates.size(); ++i) {
            if (dates.at(i) < dates.at(i - 1))
                return false;
        }
        return true;
    }

    DataFolder folder;
    Database db;
};
