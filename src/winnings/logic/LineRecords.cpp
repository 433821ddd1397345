#include "winnings/logic/LineRecords.h"

#include "store/Schema.h"
#include "store/TableScan.h"

#include <QByteArray>
#include <QHash>
#include <algorithm>

namespace {

// The match code of a Matches text as the computation writes it (" 3", "5 and Bonus"); 0 for any
// other text.
qint16 matchCodeOf(QByteArrayView matches) {
    if (matches == "5 and Bonus")
        return FiveAndBonusMatch;
    if (matches.size() == 2 && matches.at(0) == ' ' && matches.at(1) >= '1' && matches.at(1) <= '6')
        return qint16(matches.at(1) - '0');
    return 0;
}

// A line's numbers in ascending order, whatever order they were written in.
struct AscendingNumbers {
    explicit AscendingNumbers(SixNumbers numbers) : balls(numbers) {
        if (!std::is_sorted(balls.begin(), balls.end()))
            std::sort(balls.begin(), balls.end());
    }
    SixNumbers balls;
    bool operator==(const AscendingNumbers&) const = default;
};

size_t qHash(const AscendingNumbers& key, size_t seed = 0) {
    return qHashRange(key.balls.begin(), key.balls.end(), seed);
}

// The lines known so far by their numbers, and under each the names that have them: a Winnings
// row is matched to its line by comparing the name as stored, without making a string of it.
class LineIndex {
public:
    std::optional<std::size_t> find(const SixNumbers& balls, QByteArrayView name) const {
        const auto named = byNumbers_.constFind(AscendingNumbers(balls));
        if (named == byNumbers_.cend())
            return std::nullopt;
        for (const auto& [utf8, record] : *named) {
            if (name == utf8)
                return record;
        }
        return std::nullopt;
    }
    void add(const SixNumbers& balls, const QString& name, std::size_t record) {
        byNumbers_[AscendingNumbers(balls)].emplace_back(name.toUtf8(), record);
    }

private:
    QHash<AscendingNumbers, std::vector<std::pair<QByteArray, std::size_t>>> byNumbers_;
};

QStringList sixFields(const QString& prefix) {
    QStringList fields;
    for (int i = 1; i <= 6; ++i)
        fields << prefix + QString::number(i);
    return fields;
}

// A Winnings row counted into a line's record; the last win is kept as a date for now.
void addWin(LineRecord& record, QDate& lastWon, QDate drawDate, qint16 matchCode, Money amount) {
    ++record.wins;
    record.won += amount;
    const bool better = matchRank(matchCode) > matchRank(record.bestMatch);
    const bool earlier =
        matchCode != 0 && matchCode == record.bestMatch && drawDate < record.bestOn;
    if (better || earlier) {
        record.bestMatch = matchCode;
        record.bestOn = drawDate;
    }
    if (!lastWon.isValid() || drawDate > lastWon)
        lastWon = drawDate;
}

} // namespace

int matchRank(qint16 matchCode) {
    return matchCode == FiveAndBonusMatch ? 11 : matchCode * 2;
}

LineRecords lineRecords(Database& db, const std::vector<QDate>& drawDates) {
    LineRecords records;
    LineIndex index;

    TableScan lines(db, tableName::Lines,
                    QStringList{QStringLiteral("Name")} + sixFields(QStringLiteral("Ball")));
    while (lines.next()) {
        LineRecord line;
        line.name = lines.text(0);
        for (int i = 0; i < 6; ++i)
            line.balls[std::size_t(i)] = lines.value(i + 1);
        // The same name and numbers twice cannot be told apart in Winnings: the first has the
        // rows.
        if (!index.find(line.balls, lines.utf8(0)))
            index.add(line.balls, line.name, records.lines.size());
        records.lines.push_back(line);
    }

    std::vector<QDate> lastWon(records.lines.size());
    QDate totalLastWon;
    TableScan winnings(db, tableName::Winnings,
                       QStringList{QStringLiteral("DrawDate")} + sixFields(QStringLiteral("Line")) +
                           QStringList{QStringLiteral("LineName"), QStringLiteral("Matches"),
                                       QStringLiteral("Amount")});
    while (winnings.next()) {
        SixNumbers balls;
        for (int i = 0; i < 6; ++i)
            balls[std::size_t(i)] = winnings.value(i + 1);
        std::optional<std::size_t> found = index.find(balls, winnings.utf8(7));
        if (!found) {
            LineRecord gone;
            gone.name = winnings.text(7);
            gone.balls = balls;
            gone.inSyndicate = false;
            found = records.lines.size();
            index.add(balls, gone.name, *found);
            records.lines.push_back(gone);
            lastWon.emplace_back();
        }
        const QDate drawDate = winnings.date(0);
        const qint16 matchCode = matchCodeOf(winnings.utf8(8));
        const Money amount = winnings.money(9);
        addWin(records.lines[*found], lastWon[*found], drawDate, matchCode, amount);
        addWin(records.total, totalLastWon, drawDate, matchCode, amount);
    }

    std::vector<QDate> sortedDates = drawDates;
    std::sort(sortedDates.begin(), sortedDates.end());
    const auto drawsAfter = [&sortedDates](QDate date) -> std::optional<qint64> {
        if (!date.isValid())
            return std::nullopt;
        return qint64(sortedDates.end() -
                      std::upper_bound(sortedDates.begin(), sortedDates.end(), date));
    };
    for (std::size_t i = 0; i < records.lines.size(); ++i)
        records.lines[i].drawsSinceWin = drawsAfter(lastWon[i]);
    records.total.drawsSinceWin = drawsAfter(totalLastWon);
    return records;
}
