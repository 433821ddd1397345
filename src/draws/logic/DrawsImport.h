#pragma once

#include "common/Dates.h"
#include "common/ListRows.h"

#include <QDate>
#include <array>
#include <functional>
#include <vector>

class Database;
class QIODevice;

// One draw of a file, checked: main ascending, all seven numbers 1 to 49 and different. Kept
// small, as a large file may hold very many.
struct ImportedDraw {
    qint32 day = 0;
    std::array<quint8, 7> balls{};

    QDate date() const { return dateOfDayNumber(day); }
    SixNumbers main() const { return {balls[0], balls[1], balls[2], balls[3], balls[4], balls[5]}; }
    qint64 bonus() const { return balls[6]; }
};

// Told how far the work has come, in thousandths; false asks it to stop.
using ImportProgress = std::function<bool(int permille)>;

// Thrown when the progress asked to stop.
struct ImportCancelled {};

// Every draw of a CSV file in ascending date order, every row checked first: the columns are
// found by their headers, blanks and case aside. A fault is thrown as ImportRefusal naming its
// line. size is the file's length in bytes, for the progress of the reading (its first half).
std::vector<ImportedDraw> readDrawsCsv(QIODevice& input, qint64 size,
                                       const ImportProgress& progress);

struct ImportOutcome {
    qsizetype imported = 0;
    qsizetype skipped = 0;
};

// Saves the draws whose dates are not recorded yet, earlier or later than the last, as "Save
// Draw" saves one, and puts Draws back in date order once at the end; the draws of recorded dates
// are skipped. All or none: a step that fails, or the progress asking to stop, undoes every draw
// saved before it and is thrown.
ImportOutcome importDraws(Database& db, const std::vector<ImportedDraw>& draws,
                          const ImportProgress& progress);
