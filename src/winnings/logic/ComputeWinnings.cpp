#include "winnings/logic/ComputeWinnings.h"

#include "common/Failure.h"
#include "store/Database.h"
#include "store/DeleteRows.h"
#include "store/ListedRows.h"
#include "store/Recordset.h"
#include "store/RowAppender.h"
#include "winnings/logic/AddWinningsRow.h"
#include "winnings/logic/MatchCode.h"

#include <exception>
#include <map>
#include <vector>

namespace {

const QString winningsTable = QStringLiteral("Winnings");

// The default amounts, each read from the Options row the first time a line needs it.
class DefaultAmounts {
public:
    explicit DefaultAmounts(Recordset& options) : options_(options) {}

    // The amount for a code, or nullopt when the code wins nothing or its amount is not set.
    std::optional<Money> forCode(qint16 code) {
        const auto known = amounts_.find(code);
        if (known != amounts_.end())
            return known->second;
        const std::optional<MatchClass> matched = matchClassOf(code);
        std::optional<Money> amount;
        if (matched) {
            const QVariant stored = options_.value(matched->amountField);
            if (!stored.isNull())
                amount = options_.money(matched->amountField);
        }
        amounts_.emplace(code, amount);
        return amount;
    }

private:
    Recordset& options_;
    std::map<qint16, std::optional<Money>> amounts_;
};

// The lines in table order, read before any row is written: each row written would make the
// record set read its rows again. A line that cannot be read ends the list, and its failure is
// kept for when the lines before it have been done.
struct LinesRead {
    std::vector<LineNumbers> lines;
    std::exception_ptr failure;
};

LinesRead readLines(Recordset& lines) {
    LinesRead read;
    try {
        for (; !lines.eof(); lines.moveNext())
            read.lines.push_back(
                {sixNumbers(lines, QStringLiteral("Ball")), lines.text(QStringLiteral("Name"))});
    } catch (...) {
        read.failure = std::current_exception();
    }
    return read;
}

} // namespace

void ComputeWinnings(Database& db, const Recordset& draws,
                     const std::function<void(const Failure&)>& reportRowFailure,
                     bool oldRowsMayExist) {
    Recordset lines = db.openRecordset(QStringLiteral("Lines"));
    RowAppender winnings(db, winningsTable, winningsFields());
    Recordset options = db.openRecordset(QStringLiteral("Options"));

    const DrawnNumbers draw{draws.date(QStringLiteral("DrawDate")),
                            sixNumbers(draws, QStringLiteral("Ball")),
                            draws.integer(QStringLiteral("Bonus"))};
    if (lines.eof())
        return;

    if (oldRowsMayExist)
        deleteRows(db, winningsTable, QStringLiteral("DrawDate = ?"), {draw.drawDate});

    const LinesRead read = readLines(lines);
    DefaultAmounts amounts(options);
    bool drawSet = false;
    for (const LineNumbers& line : read.lines) {
        const qint16 MatchCount = matchCode(draw.balls, draw.bonus, line.balls);
        const std::optional<Money> WinAmount = amounts.forCode(MatchCount);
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
        } catch (const Failure& failure) {
            reportRowFailure(failure);
        }
    }
    if (read.failure)
        std::rethrow_exception(read.failure);
}
