#include "analysis/logic/OccurrenceTables.h"

#include "common/Ball.h"
#include "common/NumericValue.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <functional>

namespace {

const QString drawGraph = QStringLiteral("DrawGraph");
const QString bonusGraph = QStringLiteral("BonusGraph");
const QString numberField = QStringLiteral("Number");
const QString countField = QStringLiteral("Occurences");

// Counting up matches a row by its number's two-digit text, counting down by numeric value.
enum class Match { AsText, AsNumber };

bool matches(const Recordset& graph, const QString& number, Match how) {
    if (how == Match::AsText)
        return ballText(graph.integer(numberField)) == number;
    return numericValue(graph.text(numberField)) == numericValue(number);
}

// numberAt(i) gives the i-th number when its turn comes, so a number that cannot be read stops
// the call after the ones before it were counted.
void countNumbers(Database& db, const QString& table, int count,
                  const std::function<QString(int)>& numberAt, Match how, double change) {
    Recordset graph = db.openRecordset(table);
    graph.moveFirst();
    for (int i = 0; i < count; ++i) {
        const QString number = numberAt(i);
        while (!matches(graph, number, how))
            graph.moveNext();
        graph.edit();
        graph.setValue(countField, numericValue(graph.text(countField)) + change);
        graph.update();
    }
    graph.close();
}

} // namespace

void AddDrawOccurrences(Database& db, const std::array<QString, 6>& mainSlots) {
    countNumbers(
        db, drawGraph, 6, [&](int i) { return mainSlots[i]; }, Match::AsText, 1);
}

void AddBonusOccurrence(Database& db, const QString& bonusSlot) {
    countNumbers(
        db, bonusGraph, 1, [&](int) { return bonusSlot; }, Match::AsText, 1);
}

void RemoveDrawOccurrences(Database& db, const Recordset& draws) {
    countNumbers(
        db, drawGraph, 6, [&](int i) { return draws.text(QStringLiteral("Ball%1").arg(i + 1)); },
        Match::AsNumber, -1);
}

void RemoveBonusOccurrence(Database& db, const Recordset& draws) {
    countNumbers(
        db, bonusGraph, 1, [&](int) { return draws.text(QStringLiteral("Bonus")); },
        Match::AsNumber, -1);
}
