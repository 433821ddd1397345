#pragma once

#include "common/ListRows.h"

#include <QList>
#include <QString>

class DataFolder;

// Rows written straight into a test's data file, as another program would write them, in each
// table's storage form: dates "YYYY-MM-DD", amounts in ten-thousandths. A test that needs a
// value the program would never store writes its own SQL.
namespace seed {

// A Draws row; counted adds its numbers to DrawGraph and its bonus to BonusGraph, as a save
// would have counted them.
enum class Counts { Left, Counted };
void draw(const DataFolder& folder, const QString& isoDate, const SixNumbers& balls, qint64 bonus,
          Counts counts = Counts::Left);
void line(const DataFolder& folder, const QString& name, const SixNumbers& balls);
// The Options row: the draw days, the amounts of 1Nos to 6Nos and then Bonus, the hints switch.
void options(const DataFolder& folder, int drawDays, const QList<qint64>& amounts,
             bool toolTips = false);

struct Winning {
    QString isoDate;
    SixNumbers drawn{};
    qint64 bonus = 0;
    SixNumbers line{};
    QString name;
    QString matches; // as stored: " 3", "5+B"
    qint64 amount = 0;
};
void winning(const DataFolder& folder, const Winning& row);

} // namespace seed
