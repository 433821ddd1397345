/*
 * Fills a new data file with made-up but repeatable draws, lines, counts and winnings, and
 * supplies folders that hold such files. Writing goes from options through draws and counts to
 * lines, and then matches the draws and lines kept in memory to produce the winnings rows. It all
 * happens in one WorkScope, committed once the requested number of winnings is reached. The first
 * request for a size writes its file and later ones reuse it; copies are taken from that file, so
 * a benchmark can change its own.
 */
#include "GeneratedData.h"

#include "common/Failures.h"
#include "store/AppFiles.h"
#include "store/Database.h"
#include "store/NewDataFile.h"
#include "store/WorkScope.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using Six = std::array<int, 6>;

// Six different numbers, ascending, and one more different from them when bonus is asked for.
Six sixNumbers(std::mt19937& random, int* bonus = nullptr) {
    std::array<int, 49> all{};
    for (int i = 0; i < 49; ++i)
        all[i] = i + 1;
    // Taking the front of a shuffled 1 to 49 gives different numbers without retries. The bonus is
    // the seventh, so it can't equal one of the six, and asking for it uses no further random
    // values.
    std::shuffle(all.begin(), all.end(), random);
    Six six{};
    std::copy_n(all.begin(), 6, six.begin());
    std::sort(six.begin(), six.end());
    if (bonus)
        *bonus = all[6];
    return six;
}

// The match code of a line against a draw: main numbers matched, 15 for five and the bonus.
int matchCode(const Six& drawn, int bonus, const Six& line) {
    int code = 0;
    for (int n : drawn)
        code += std::count(line.begin(), line.end(), n) > 0 ? 1 : 0;
    const bool hasBonus = std::count(line.begin(), line.end(), bonus) > 0;
    return code == 5 && hasBonus ? 15 : code;
}

QString matchesText(int code) {
    return code == 15 ? QStringLiteral("5 and Bonus") : QStringLiteral(" %1").arg(code);
}

// The default amounts in pounds by match code; one and two numbers win nothing.
qint64 poundsFor(int code) {
    // A code not listed, which is 0, 1 or 2, yields 0, and the winnings loop takes that to mean no
    // row.
    static const std::map<int, qint64> amounts = {
        {3, 10}, {4, 100}, {5, 1000}, {6, 9000000}, {15, 10000}};
    const auto it = amounts.find(code);
    return it == amounts.end() ? 0 : it->second;
}

QVariantList values(const Six& six) {
    return {six[0], six[1], six[2], six[3], six[4], six[5]};
}

} // namespace

void writeGeneratedDataFile(const QString& path, DataSize size) {
    createDataFile(path);
    Database db;
    db.open(path);
    WorkScope work(db);
    // The fixed seed makes equal sizes give equal files. Draws use the generator before lines do,
    // so another call placed in between would change all the lines and their winnings.
    std::mt19937 random(1999);

    // Amounts are stored in ten-thousandths of a pound: £10 for three numbers is written as
    // 100000. The last value, for code 15, goes to the Bonus column.
    db.execute(
        QStringLiteral("INSERT INTO Options (Draws, \"1Nos\", \"2Nos\", \"3Nos\", \"4Nos\", "
                       "\"5Nos\", \"6Nos\", Bonus, ToolTips) VALUES (3, 0, 0, ?, ?, ?, ?, ?, "
                       "-1)"),
        {poundsFor(3) * 10000, poundsFor(4) * 10000, poundsFor(5) * 10000, poundsFor(6) * 10000,
         poundsFor(15) * 10000});

    // Draw days going back from a fixed Saturday, stored oldest first.
    std::vector<QDate> days;
    // Three draws give 19, 16 and 12 December 2026, which are then turned round. A size of zero
    // gives no days.
    for (QDate day(2026, 12, 19); int(days.size()) < size.draws; day = day.addDays(-1)) {
        if (day.dayOfWeek() == Qt::Wednesday || day.dayOfWeek() == Qt::Saturday)
            days.push_back(day);
    }
    std::reverse(days.begin(), days.end());
    struct Draw {
        QDate date;
        Six balls;
        int bonus;
    };
    std::vector<Draw> draws;
    // Indexed by the number itself, so 50 places are needed and index 0 stays unused.
    std::array<qint64, 50> mainCounts{};
    std::array<qint64, 50> bonusCounts{};
    for (const QDate& day : days) {
        Draw draw{day, {}, 0};
        draw.balls = sixNumbers(random, &draw.bonus);
        for (int n : draw.balls)
            ++mainCounts[n];
        ++bonusCounts[draw.bonus];
        db.execute(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6, Bonus) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   QVariantList{day} + values(draw.balls) + QVariantList{draw.bonus});
        draws.push_back(draw);
    }
    // UPDATE changes existing rows, so the new file must already have one for each number. Numbers
    // that were not drawn are written as 0.
    for (int number = 1; number <= 49; ++number) {
        db.execute(QStringLiteral("UPDATE DrawGraph SET Occurences = ? WHERE Number = ?"),
                   {mainCounts[number], number});
        db.execute(QStringLiteral("UPDATE BonusGraph SET Occurences = ? WHERE Number = ?"),
                   {bonusCounts[number], number});
    }

    std::vector<std::pair<QString, Six>> lines;
    for (int i = 1; i <= size.lines; ++i) {
        lines.emplace_back(QStringLiteral("Line %1").arg(i), sixNumbers(random));
        db.execute(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   QVariantList{lines.back().first} + values(lines.back().second));
    }

    int written = 0;
    // Draws are taken oldest first and each is matched against the lines in order, until enough
    // rows are written; later draws may therefore have no winnings rows.
    for (std::size_t d = 0; d < draws.size() && written < size.winnings; ++d) {
        const Draw& draw = draws[d];
        for (std::size_t l = 0; l < lines.size() && written < size.winnings; ++l) {
            const int code = matchCode(draw.balls, draw.bonus, lines[l].second);
            if (poundsFor(code) == 0)
                continue;
            db.execute(
                QStringLiteral("INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, "
                               "DrawnBall3, DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, "
                               "Line2, Line3, Line4, Line5, Line6, LineName, Matches, Amount) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                QVariantList{draw.date} + values(draw.balls) + QVariantList{draw.bonus} +
                    values(lines[l].second) +
                    QVariantList{lines[l].first, matchesText(code), poundsFor(code) * 10000});
            ++written;
        }
    }
    // Too few draws or lines for the requested rows is a failure, raised before the commit, rather
    // than a smaller file than the benchmark names promise.
    if (written < size.winnings)
        throw failures::internal(QStringLiteral("%1 draws and %2 lines give only %3 winnings rows")
                                     .arg(size.draws)
                                     .arg(size.lines)
                                     .arg(written));
    work.commit();
}

QString generatedDataFolder(DataSize size) {
    // Keyed by all three sizes. Each QTemporaryDir stays in the map because its destructor deletes
    // the folder.
    static std::map<std::array<int, 3>, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[{size.draws, size.lines, size.winnings}];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        writeGeneratedDataFile(AppFiles::inFolder(folder->path()).DataPath, size);
    }
    return folder->path();
}

QString generatedDataCopy(DataSize size) {
    // Holds the folders until the process ends; a local QTemporaryDir would remove its folder as
    // this function returned.
    static std::vector<std::unique_ptr<QTemporaryDir>> copies;
    const QString made = AppFiles::inFolder(generatedDataFolder(size)).DataPath;
    copies.push_back(std::make_unique<QTemporaryDir>());
    const QString folder = copies.back()->path();
    if (!QFile::copy(made, AppFiles::inFolder(folder).DataPath))
        throw failures::internal(QStringLiteral("%1 could not be copied").arg(made));
    return folder;
}
