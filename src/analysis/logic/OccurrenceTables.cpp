/*
 * Moves the stored counts of two tables up or down by matching the numbers of a draw against rows
 * kept in memory. Each public call hands its CountTable a function that supplies the numbers, a
 * way to match them and a change of 1 or -1. CountTable reads its table when it has no rows yet or
 * a transaction has ended since, scans forward, and either writes each new count at once or keeps
 * it until writeHeld(). The free functions build an OccurrenceTables for a single call, so they
 * read the table afresh each time.
 */
#include "analysis/logic/OccurrenceTables.h"

#include "common/Ball.h"
#include "common/Failure.h"
#include "common/Failures.h"
#include "common/NumericValue.h"
#include "store/Database.h"
#include "store/FieldConversion.h"
#include "store/FieldUpdater.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "store/StoredRows.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

const QString numberField = QStringLiteral("Number");
const QString countField = QStringLiteral("Occurences");

// Counting up matches a row by its number's two-digit text, counting down by numeric value.
enum class Match { AsText, AsNumber };

// The numeric value of a stored whole number, without writing it out and reading it back where
// the double holds it exactly.
double numericValueOf(const FieldDef& field, const QVariant& stored) {
    if (stored.metaType() == QMetaType::fromType<qlonglong>()) {
        // A double has 53 bits of precision, so whole numbers strictly between -2^53 and 2^53
        // convert without rounding; the others go through their text.
        constexpr qlonglong exact = 1LL << 53;
        const qlonglong whole = stored.toLongLong();
        if (whole > -exact && whole < exact)
            return double(whole);
    }
    return numericValue(textOf(field, stored));
}

} // namespace

class OccurrenceTables::CountTable {
public:
    // The parameter table has been moved from when counts_ is built, so counts_ takes the member
    // table_, which must stay declared before it.
    CountTable(Database& db, QString table)
        : db_(db), table_(std::move(table)), counts_(db, table_, countField) {}

    // numberAt(i) gives the i-th number when its turn comes, so a number that cannot be read stops
    // the call after the ones before it were counted.
    void count(int count, const std::function<QString(int)>& numberAt, Match how, double change) {
        // The end of a transaction may have undone counts kept here, so the rows are then read
        // again. Held changes not yet written go with the old rows.
        if (!read_ || readIn_ != db_.transactionsEnded())
            read();
        if (rows_.empty())
            throw failures::noCurrentRow();
        // The scan position is shared by all the numbers of the call and never goes back. For 3
        // then 17 it stops at the row of 3 and goes on from there; for 17 then 3 it would run off
        // the end and throw. A repeated number matches the same row again and changes it twice.
        std::size_t at = 0;
        for (int i = 0; i < count; ++i) {
            const QString number = numberAt(i);
            // In a match by text the value is not used, so the number is not converted and cannot
            // fail here.
            const double value = how == Match::AsNumber ? numericValue(number) : 0;
            while (!matches(rows_[at], number, value, how)) {
                if (++at == rows_.size())
                    throw failures::noCurrentRow();
            }
            Row& row = rows_[at];
            const double counted = numericValueOf(*countDef_, row.count) + change;
            if (holding_) {
                // The count is kept in its storage form, so the next change to this row starts
                // from the value that would be stored.
                row.count = toStorage(*countDef_, counted);
                row.held = true;
            } else {
                // The row takes over what set() returns, so later calls go on from it without
                // reading the table again.
                row.count = counts_.set(row.key, counted);
            }
        }
    }

    void hold() { holding_ = true; }

    // Goes back to writing at once, even when there is nothing to write. Held counts are dropped
    // if a transaction has ended since the rows were read, because they were worked out from
    // counts that may no longer stand.
    void writeHeld() {
        holding_ = false;
        if (!read_ || readIn_ != db_.transactionsEnded())
            return;
        for (Row& row : rows_) {
            if (row.held)
                counts_.set(row.key, row.count);
            // Cleared only after set() has returned, so a row whose write throws stays marked as
            // held.
            row.held = false;
        }
    }

private:
    // A row as a scan meets it: its number in the two forms it is matched by, or the failure
    // that reading it is.
    struct Row {
        qint64 key = 0;
        QString text;
        double value = 0;
        // Kept rather than thrown during reading, so a bad row stops only a scan that reaches it.
        // Numbers matched in earlier rows are still counted.
        std::optional<Failure> unreadable;
        QVariant count;
        bool held = false; // changed and not yet written
    };

    static bool matches(const Row& row, const QString& number, double value, Match how) {
        if (row.unreadable)
            throw *row.unreadable;
        return how == Match::AsText ? row.text == number : row.value == value;
    }

    // read_ stays false until the last row is in. A failure part way therefore leaves the table
    // marked as unread, and the next count() starts over instead of using half the rows.
    void read() {
        read_ = false;
        rows_.clear();
        const StoredRows stored(db_, table_, {numberField, countField});
        countDef_ = &stored.field(1);
        rows_.reserve(std::size_t(stored.size()));
        for (qsizetype r = 0; r < stored.size(); ++r) {
            Row row;
            row.key = stored.key(r);
            row.count = stored.stored(r, 1);
            try {
                row.text = ballText(stored.integer(r, 0));
                row.value = numericValueOf(stored.field(0), stored.stored(r, 0));
            } catch (const Failure& failure) {
                row.unreadable = failure;
            }
            rows_.push_back(std::move(row));
        }
        read_ = true;
        readIn_ = db_.transactionsEnded();
    }

    Database& db_;
    QString table_;
    FieldUpdater counts_;
    const FieldDef* countDef_ = nullptr;
    std::vector<Row> rows_;
    bool read_ = false;
    // The value of transactionsEnded() when the rows were read; a different value now means that
    // they are out of date.
    quint64 readIn_ = 0;
    bool holding_ = false;
};

OccurrenceTables::OccurrenceTables(Database& db)
    : drawGraph_(std::make_unique<CountTable>(db, tableName::DrawGraph)),
      bonusGraph_(std::make_unique<CountTable>(db, tableName::BonusGraph)) {}

OccurrenceTables::~OccurrenceTables() = default;

void OccurrenceTables::AddDrawOccurrences(const std::array<QString, 6>& mainSlots) {
    drawGraph_->count(
        6, [&](int i) { return mainSlots[std::size_t(i)]; }, Match::AsText, 1);
}

void OccurrenceTables::AddBonusOccurrence(const QString& bonusSlot) {
    bonusGraph_->count(
        1, [&](int) { return bonusSlot; }, Match::AsText, 1);
}

void OccurrenceTables::holdCounts() {
    drawGraph_->hold();
    bonusGraph_->hold();
}

void OccurrenceTables::writeHeldCounts() {
    drawGraph_->writeHeld();
    bonusGraph_->writeHeld();
}

void OccurrenceTables::RemoveDrawOccurrences(const Recordset& draws) {
    // The field is read only when its turn comes: i runs from 0 to 5 and gives Ball1 to Ball6. If
    // Ball4 cannot be read, the first three have already been counted down.
    drawGraph_->count(
        6, [&](int i) { return draws.text(QStringLiteral("Ball%1").arg(i + 1)); }, Match::AsNumber,
        -1);
}

void OccurrenceTables::RemoveBonusOccurrence(const Recordset& draws) {
    bonusGraph_->count(
        1, [&](int) { return draws.text(QStringLiteral("Bonus")); }, Match::AsNumber, -1);
}

void AddDrawOccurrences(Database& db, const std::array<QString, 6>& mainSlots) {
    OccurrenceTables(db).AddDrawOccurrences(mainSlots);
}

void AddBonusOccurrence(Database& db, const QString& bonusSlot) {
    OccurrenceTables(db).AddBonusOccurrence(bonusSlot);
}

void RemoveDrawOccurrences(Database& db, const Recordset& draws) {
    OccurrenceTables(db).RemoveDrawOccurrences(draws);
}

void RemoveBonusOccurrence(Database& db, const Recordset& draws) {
    OccurrenceTables(db).RemoveBonusOccurrence(draws);
}
