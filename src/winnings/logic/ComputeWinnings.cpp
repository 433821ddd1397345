#include "winnings/logic/ComputeWinnings.h"

#include "common/Failure.h"
#include "store/Database.h"
#include "store/DeleteRows.h"
#include "store/ListedRows.h"
#include "store/Recordset.h"
#include "store/RowAppender.h"
#include "store/Schema.h"
#include "store/StoredRows.h"
#include "winnings/logic/AddWinningsRow.h"
#include "winnings/logic/MatchCode.h"

#include <array>
#include <optional>
#include <vector>

namespace {

// The default amounts, each read from the Options row the first time a line needs it.
class DefaultAmounts {
public:
    explicit DefaultAmounts(Database& db) : options_(db.openRecordset(tableName::Options)) {}

    // The amount for a code, or nullopt when the code wins nothing or its amount is not set.
    std::optional<Money> forCode(qint16 code) {
        if (code < 0 || code >= qint16(amounts_.size()))
            return std::nullopt;
        std::optional<std::optional<Money>>& known = amounts_[std::size_t(code)];
        if (known)
            return *known;
        const std::optional<MatchClass> matched = matchClassOf(code);
        std::optional<Money> amount;
        if (matched) {
            const QVariant stored = options_.value(matched->amountField);
            if (!stored.isNull())
                amount = options_.money(matched->amountField);
        }
        known = amount;
        return amount;
    }

private:
    Recordset options_;
    // By match code; a code beyond them wins nothing.
    std::array<std::optional<std::optional<Money>>, FiveAndBonus + 1> amounts_;
};

// The lines in table order, read before any row is written. A line that cannot be read ends the
// list, and its failure is kept for when the lines before it have been done.
struct LinesRead {
    bool any = false;
    std::vector<LineNumbers> lines;
    std::vector<std::optional<quint64>> bits; // of each line
    std::optional<Failure> failure;
};

LinesRead readLines(Database& db) {
    QStringList fields;
    for (int i = 1; i <= 6; ++i)
        fields << QStringLiteral("Ball%1").arg(i);
    fields << QStringLiteral("Name");
    const StoredRows rows(db, tableName::Lines, fields);
    LinesRead read;
    read.any = rows.size() > 0;
    read.lines.reserve(std::size_t(rows.size()));
    try {
        for (qsizetype r = 0; r < rows.size(); ++r) {
            LineNumbers line;
            for (int i = 0; i < 6; ++i)
                line.balls[std::size_t(i)] = rows.integer(r, i);
            line.name = rows.text(r, 6);
            read.bits.push_back(lineBits(line.balls));
            read.lines.push_back(std::move(line));
        }
    } catch (const Failure& failure) {
        read.failure = failure;
    }
    return read;
}

} // namespace

struct WinningsComputation::Tables {
    explicit Tables(Database& db)
        : lines(readLines(db)), winnings(db, tableName::Winnings, winningsFields()), amounts(db),
          readIn(db.transactionsEnded()) {}

    LinesRead lines;
    RowAppender winnings;
    DefaultAmounts amounts;
    quint64 readIn;
};

WinningsComputation::WinningsComputation(Database& db) : db_(db) {}

WinningsComputation::~WinningsComputation() = default;

void WinningsComputation::readTables() {
    if (!tables_ || tables_->readIn != db_.transactionsEnded()) {
        tables_.reset();
        tables_ = std::make_unique<Tables>(db_);
    }
}

int WinningsComputation::compute(const DrawnNumbers& draw,
                                 const std::function<void(const Failure&)>& reportRowFailure,
                                 bool oldRowsMayExist) {
    readTables();
    const LinesRead& read = tables_->lines;
    if (!read.any)
        return 0;

    if (oldRowsMayExist)
        deleteRows(db_, tableName::Winnings, QStringLiteral("DrawDate = ?"), {draw.drawDate});

    RowAppender& winnings = tables_->winnings;
    const std::optional<quint64> drawn = drawBits(draw.balls);
    bool drawSet = false;
    int written = 0;
    for (std::size_t l = 0; l < read.lines.size(); ++l) {
        const LineNumbers& line = read.lines[l];
        const std::optional<quint64>& held = read.bits[l];
        const qint16 MatchCount = drawn && held ? matchCode(*drawn, draw.bonus, *held)
                                                : matchCode(draw.balls, draw.bonus, line.balls);
        const std::optional<Money> WinAmount = tables_->amounts.forCode(MatchCount);
        if (!WinAmount || WinAmount->isZero())
            continue;
        try {
            // Set with the first row, and again with the next after a set that failed, so each
            // line meets the failure its own row would.
            if (!drawSet) {
                setWinningsDraw(winnings, draw);
                drawSet = true;
            }
            AddWinningsRow(winnings, line, MatchCount, *WinAmount);
            ++written;
        } catch (const Failure& failure) {
            reportRowFailure(failure);
        }
    }
    if (read.failure)
        throw *read.failure;
    return written;
}

DrawnNumbers drawnNumbersOf(const Recordset& draws) {
    return {draws.date(QStringLiteral("DrawDate")), sixNumbers(draws, QStringLiteral("Ball")),
            draws.integer(QStringLiteral("Bonus"))};
}

void ComputeWinnings(Database& db, const Recordset& draws,
                     const std::function<void(const Failure&)>& reportRowFailure,
                     bool oldRowsMayExist) {
    WinningsComputation computation(db);
    computation.readTables();
    computation.compute(drawnNumbersOf(draws), reportRowFailure, oldRowsMayExist);
}
