#pragma once

#include <QString>

// Writes a new data file: every table empty but the 49 zero rows of DrawGraph and BonusGraph,
// the three sorted views and the members record's tables. Fails, writing nothing, when path already
// exists.
void createDataFile(const QString& path);
