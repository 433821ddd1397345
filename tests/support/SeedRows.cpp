/*
 * Writes test rows through DataFolder::sql, binding the values to the placeholders by position.
 * The order of each value list must therefore match the column list in its statement, and the two
 * change together. Only draw() touches other tables than the one it inserts into, and only when
 * asked to count.
 */
#include "support/SeedRows.h"

#include "support/DataFolder.h"

namespace seed {

void draw(const DataFolder& folder, const QString& isoDate, const SixNumbers& balls, qint64 bonus,
          Counts counts) {
    folder.sql(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, "
                              "Ball6, Bonus) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {isoDate, balls[0], balls[1], balls[2], balls[3], balls[4], balls[5], bonus});
    if (counts == Counts::Left)
        return;
    // An UPDATE changes only rows that exist, so a number without a row in DrawGraph stays
    // uncounted.
    for (const qint64 ball : balls)
        folder.sql(
            QStringLiteral("UPDATE DrawGraph SET Occurences = Occurences + 1 WHERE Number = ?"),
            {ball});
    // The bonus is counted apart from the balls: a draw of 1 to 6 with bonus 7 raises 1 to 6 in
    // DrawGraph and 7 here.
    folder.sql(QStringLiteral("UPDATE BonusGraph SET Occurences = Occurences + 1 WHERE Number = ?"),
               {bonus});
}

void line(const DataFolder& folder, const QString& name, const SixNumbers& balls) {
    folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {name, balls[0], balls[1], balls[2], balls[3], balls[4], balls[5]});
}

void options(const DataFolder& folder, int drawDays, const QList<qint64>& amounts, bool toolTips) {
    // The statement binds nine values: the draw days, seven amounts and the switch. Q_ASSERT does
    // nothing in builds that define QT_NO_DEBUG.
    Q_ASSERT(amounts.size() == 7);
    QVariantList values{drawDays};
    for (const qint64 amount : amounts)
        values << amount;
    // On is stored as -1, not 1.
    values << (toolTips ? -1 : 0);
    folder.sql(QStringLiteral("INSERT INTO Options (Draws, \"1Nos\", \"2Nos\", \"3Nos\", \"4Nos\", "
                              "\"5Nos\", \"6Nos\", Bonus, ToolTips) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               values);
}

void winning(const DataFolder& folder, const Winning& row) {
    // Seventeen values in column order: the date, six drawn balls, the bonus, six line numbers,
    // then name, matches and amount.
    QVariantList values{row.isoDate};
    for (const qint64 ball : row.drawn)
        values << ball;
    values << row.bonus;
    for (const qint64 ball : row.line)
        values << ball;
    values << row.name << row.matches << row.amount;
    folder.sql(QStringLiteral("INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, "
                              "DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, "
                              "Line3, Line4, Line5, Line6, LineName, Matches, Amount) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               values);
}

} // namespace seed
