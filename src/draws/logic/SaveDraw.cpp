#include "draws/logic/SaveDraw.h"

#include "analysis/logic/OccurrenceTables.h"
#include "common/Ball.h"
#include "common/Failures.h"
#include "store/Recordset.h"
#include "store/RowAppender.h"
#include "winnings/logic/AddWinningsRow.h"
#include "winnings/logic/ComputeWinnings.h"

namespace {

void step(const StepReporter& reportStep, const std::function<void()>& body) {
    try {
        body();
    } catch (const Failure& failure) {
        reportStep(failure);
    } catch (const std::exception& e) {
        reportStep(failures::internal(QString::fromLocal8Bit(e.what())));
    }
}

} // namespace

QStringList drawBallFields() {
    return {QStringLiteral("Ball1"), QStringLiteral("Ball2"), QStringLiteral("Ball3"),
            QStringLiteral("Ball4"), QStringLiteral("Ball5"), QStringLiteral("Ball6"),
            QStringLiteral("Bonus")};
}

void writeDrawBalls(Recordset& draws, const SixNumbers& main, qint64 bonus) {
    const QStringList fields = drawBallFields();
    for (int k = 0; k < 6; ++k)
        draws.setValue(fields.at(k), main[k]);
    draws.setValue(fields.at(6), bonus);
}

SaveRoad::SaveRoad(Database& db)
    : db_(db), counts_(std::make_unique<OccurrenceTables>(db)),
      winnings_(std::make_unique<WinningsComputation>(db)) {}

SaveRoad::~SaveRoad() = default;

RowAppender& SaveRoad::draws() {
    if (!draws_)
        draws_ = std::make_unique<RowAppender>(db_, QStringLiteral("Draws"),
                                               QStringList{QStringLiteral("DrawDate")} +
                                                   drawBallFields());
    return *draws_;
}

void countAndComputeWinnings(SaveRoad& road, const DrawnNumbers& draw,
                             const StepReporter& reportStep, bool oldWinningsMayExist) {
    std::array<QString, 6> mainSlots;
    for (int k = 0; k < 6; ++k)
        mainSlots[k] = ballText(draw.balls[k]);
    step(reportStep, [&] { road.counts().AddDrawOccurrences(mainSlots); });
    step(reportStep, [&] { road.counts().AddBonusOccurrence(ballText(draw.bonus)); });
    step(reportStep, [&] { road.winnings().compute(draw, reportStep, oldWinningsMayExist); });
}

void saveDraw(SaveRoad& road, QDate date, const SixNumbers& main, qint64 bonus,
              const StepReporter& reportStep, bool oldWinningsMayExist) {
    RowAppender& draws = road.draws();
    draws.set(0, date);
    for (int k = 0; k < 6; ++k)
        draws.setInteger(k + 1, main[k]);
    draws.setInteger(7, bonus);
    draws.store();
    countAndComputeWinnings(road, DrawnNumbers{date, main, bonus}, reportStep, oldWinningsMayExist);
}
