#pragma once

#include "analysis/AnalysisPage.h"
#include "analysis/BarChart.h"
#include "analysis/ChartLine.h"
#include "app/MainWindow.h"
#include "support/PageFixture.h"
#include "support/SeedRows.h"

#include <QLabel>
#include <array>

// The Analysis tab of a system running on a folder of its own, with draws, lines and counts
// written behind the program's back.
class ChartFixture : public PageFixture {
public:
    ChartFixture() : PageFixture(Tab::Analysis) {}

    using Seven = std::array<int, 7>; // six numbers and the bonus

    void storeDraw(const Seven& balls) const {
        seed::draw(folder, QStringLiteral("1999-06-05"),
                   {balls[0], balls[1], balls[2], balls[3], balls[4], balls[5]}, balls[6]);
    }
    void storeLine(const std::array<int, 6>& balls) const {
        seed::line(folder, QStringLiteral("Family"),
                   {balls[0], balls[1], balls[2], balls[3], balls[4], balls[5]});
    }
    // Twenty draws: 1 and 2 in all of them, 3 and 4 in ten each, 49 never; the bonus 40 to 43
    // five times each.
    void storeTwentyDraws() const {
        for (int j = 0; j < 20; ++j)
            storeDraw({1, 2, j < 10 ? 3 : 4, 10 + j % 5, 20 + j % 7, 30 + j % 3, 40 + j % 4});
    }
    // DrawGraph and BonusGraph set to the true counts of Draws, as saving the draws keeps them.
    void keepCounts() const {
        folder.sql(QStringLiteral(
            "UPDATE DrawGraph SET Occurences = (SELECT count(*) FROM Draws WHERE Number IN "
            "(Ball1, Ball2, Ball3, Ball4, Ball5, Ball6))"));
        folder.sql(QStringLiteral("UPDATE BonusGraph SET Occurences = (SELECT count(*) FROM Draws "
                                  "WHERE Number = Bonus)"));
    }

    static inline const QString sixBalls =
        QStringLiteral("Ball1, Ball2, Ball3, Ball4, Ball5, Ball6");

    // From now on every change to a row of table is logged, for writes() to tell.
    void logWrites(const QString& table) const {
        folder.sql(QStringLiteral("CREATE TABLE IF NOT EXISTS WriteLog (Entry TEXT)"));
        for (const auto& [event, row] :
             {std::pair{"INSERT", "NEW"}, std::pair{"UPDATE", "NEW"}, std::pair{"DELETE", "OLD"}}) {
            folder.sql(QStringLiteral("CREATE TRIGGER %1%2 AFTER %2 ON %1 BEGIN INSERT INTO "
                                      "WriteLog VALUES ('%2 ' || %3.Number); END")
                           .arg(table, QLatin1String(event), QLatin1String(row)));
        }
    }
    // "INSERT 7", "UPDATE 7", "DELETE 7": the changes to the logged table, in order.
    QStringList writes() const {
        return stored(QStringLiteral("SELECT Entry FROM WriteLog ORDER BY rowid"));
    }
    // The writes of a recount: every row there was deleted, then 1 to 49 added in that order.
    static QStringList rewritten(const QStringList& rowsBefore) {
        QStringList all;
        for (const QString& row : rowsBefore)
            all << QStringLiteral("DELETE ") + row.section(u'|', 0, 0);
        for (int n = 1; n <= 49; ++n)
            all << QStringLiteral("INSERT %1").arg(n);
        return all;
    }

    // The count table's rows in table order, as "Number|Occurences".
    QStringList counts(const QString& table) const {
        return stored(
            QStringLiteral("SELECT Number, Occurences FROM %1 ORDER BY OrderKey").arg(table));
    }
    // The true counts of the numbers 1 to 49 among the given fields of source, in Number order.
    QStringList trueCounts(const QString& source, const QString& fields) const {
        QStringList all;
        for (int n = 1; n <= 49; ++n)
            all << QStringLiteral("%1|%2").arg(n).arg(
                stored(
                    QStringLiteral("SELECT count(*) FROM %1 WHERE ? IN (%2)").arg(source, fields),
                    {n})
                    .value(0));
        return all;
    }

    AnalysisPage* page() const { return run.main()->analysisPage; }
    BarChart* chart() const { return page()->chart; }
    QString axis() const { return find<QLabel>(QStringLiteral("lblGraphAxis"))->text(); }
    QString graphName() const { return find<QLabel>(QStringLiteral("lblGraphName"))->text(); }
    ChartLine* bar(int i) const { return find<ChartLine>(QStringLiteral("GraphLine_%1").arg(i)); }

    // The top end (Y2) of every bar.
    QList<float> tops() const {
        QList<float> all;
        for (int i = 0; i < 49; ++i)
            all << bar(i)->property("Y2").toFloat();
        return all;
    }
    bool allFlat() const {
        for (int i = 0; i < 49; ++i) {
            if (bar(i)->property("Y2").toFloat() != bar(i)->property("Y1").toFloat())
                return false;
        }
        return true;
    }
    // Where the top of a bar with count stands in a chart whose largest count is largest.
    static float topFor(qint64 count, qint64 largest) {
        return count == 0 ? 5280.0f : float(5280.0 + double(count) / double(largest) * -4560.0);
    }
    static QList<float> topsFor(const QStringList& counts) {
        qint64 largest = 0;
        for (const QString& row : counts)
            largest = std::max(largest, row.section(u'|', 1).toLongLong());
        QList<float> all;
        for (const QString& row : counts)
            all << topFor(row.section(u'|', 1).toLongLong(), largest);
        return all;
    }
};
