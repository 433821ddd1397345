/*
 * Sorts the draws of a file into groups by comparing them with the recorded ones, working on lists
 * in memory alone. Each draw lands in exactly one group: the future is split off first, then dates
 * already recorded, and the rest goes by the last recorded date. missingDrawDays finds the gaps,
 * here for file and records together and in checkDrawHistory for the records alone.
 */
#include "draws/logic/ImportSurvey.h"

#include "draws/logic/DrawDateRules.h"

#include <QHash>
#include <algorithm>

namespace {

std::array<qint64, 7> numbersOf(const ImportedDraw& draw) {
    std::array<qint64, 7> numbers{};
    // An ImportedDraw already has its main numbers ascending and its bonus last, so it needs no
    // sorting.
    for (int k = 0; k < 7; ++k)
        numbers[std::size_t(k)] = draw.balls[std::size_t(k)];
    return numbers;
}

std::array<qint64, 7> numbersOf(const DrawnRow& row) {
    std::array<qint64, 7> numbers{};
    std::copy(row.balls.begin(), row.balls.end(), numbers.begin());
    // The bonus stays out of the sort: 12, 5, 40, 8, 31, 20 with bonus 3 becomes 5, 8, 12, 20, 31,
    // 40, 3. A draw with a main number and the bonus exchanged is therefore a conflict, not the
    // same.
    std::sort(numbers.begin(), numbers.begin() + 6);
    numbers[6] = row.bonus;
    return numbers;
}

} // namespace

std::vector<ImportedDraw> ImportSurvey::taken() const {
    std::vector<ImportedDraw> draws = earlier;
    // Each earlier draw is dated before the last recorded one and each later draw after it, so
    // appending keeps the date order.
    draws.insert(draws.end(), later.begin(), later.end());
    return draws;
}

std::vector<DateRange> missingDrawDays(QDate first, QDate last, DrawDays drawDays,
                                       const std::vector<QDate>& present) {
    std::vector<QDate> sorted = present;
    std::sort(sorted.begin(), sorted.end());
    std::vector<DateRange> gaps;
    if (!first.isValid() || !last.isValid())
        return gaps;
    auto next = sorted.begin();
    bool open = false;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        // Skipped days leave an open run open: with both draw days chosen, a missing Wednesday and
        // the Saturday after it make one range with days = 2.
        if (!isDrawDay(day, drawDays))
            continue;
        // Passes over repeated dates and dates that are no draw day; next only moves forward,
        // which is why the dates were sorted.
        while (next != sorted.end() && *next < day)
            ++next;
        const bool held = next != sorted.end() && *next == day;
        if (held) {
            open = false;
        } else if (open) {
            gaps.back().last = day;
            ++gaps.back().days;
        } else {
            gaps.push_back({day, day, 1});
            open = true;
        }
    }
    return gaps;
}

ImportSurvey surveyImport(const std::vector<ImportedDraw>& file,
                          const std::vector<DrawnRow>& recorded, QDate today, DrawDays drawDays) {
    // The pointers refer into recorded, which must stay unchanged meanwhile. Of several rows with
    // one date, the first is compared.
    QHash<QDate, const DrawnRow*> byDate;
    QDate last;
    for (const DrawnRow& row : recorded) {
        if (!byDate.contains(row.date))
            byDate.insert(row.date, &row);
        if (!last.isValid() || row.date > last)
            last = row.date;
    }
    ImportSurvey survey;
    std::vector<QDate> present;
    present.reserve(file.size() + recorded.size());
    for (const DrawnRow& row : recorded)
        present.push_back(row.date);
    for (const ImportedDraw& draw : file) {
        const QDate date = draw.date();
        // Tested first, so a future draw is refused even if its date is recorded, and does not
        // widen the range searched for gaps.
        if (date > today) {
            survey.future.push_back(draw);
            continue;
        }
        present.push_back(date);
        if (const DrawnRow* row = byDate.value(date)) {
            if (numbersOf(*row) == numbersOf(draw))
                survey.same.push_back(draw);
            else
                survey.conflicts.push_back({draw, *row});
        } else if (last.isValid() && date < last) {
            survey.earlier.push_back(draw);
        } else {
            // With nothing recorded, last is invalid and every draw up to today comes here.
            survey.later.push_back(draw);
        }
    }
    if (!present.empty()) {
        const auto [first, lastPresent] = std::minmax_element(present.begin(), present.end());
        survey.gaps = missingDrawDays(*first, std::min(*lastPresent, today), drawDays, present);
    }
    return survey;
}
