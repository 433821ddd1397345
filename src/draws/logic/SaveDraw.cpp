#include "draws/logic/SaveDraw.h"

#include "analysis/logic/OccurrenceTables.h"
#include "common/Ball.h"
#include "common/Failures.h"
#include "store/Recordset.h"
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

void writeDrawBalls(Recordset& draws, const SixNumbers& main, qint64 bonus) {
    for (int k = 0; k < 6; ++k)
        draws.setValue(QStringLiteral("Ball%1").arg(k + 1), main[k]);
    draws.setValue(QStringLiteral("Bonus"), bonus);
}

void countAndComputeWinnings(Database& db, const Recordset& draws, const SixNumbers& main,
                             qint64 bonus, const StepReporter& reportStep,
                             bool oldWinningsMayExist) {
    std::array<QString, 6> mainSlots;
    for (int k = 0; k < 6; ++k)
        mainSlots[k] = ballText(main[k]);
    step(reportStep, [&] { AddDrawOccurrences(db, mainSlots); });
    step(reportStep, [&] { AddBonusOccurrence(db, ballText(bonus)); });
    step(reportStep, [&] { ComputeWinnings(db, draws, reportStep, oldWinningsMayExist); });
}

void saveDraw(Database& db, Recordset& draws, QDate date, const SixNumbers& main, qint64 bonus,
              const StepReporter& reportStep, bool oldWinningsMayExist) {
    draws.addNew();
    draws.setValue(QStringLiteral("DrawDate"), date);
    writeDrawBalls(draws, main, bonus);
    draws.update();
    draws.moveLast();
    countAndComputeWinnings(db, draws, main, bonus, reportStep, oldWinningsMayExist);
}
