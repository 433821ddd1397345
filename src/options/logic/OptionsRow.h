#pragma once

#include "store/Recordset.h"

#include <QString>
#include <array>

class Database;

// The fields of the one Options row: the draw days, the seven default amounts (1Nos to 6Nos,
// then Bonus) and the hints switch.
inline const QString OptionsDrawsField = QStringLiteral("Draws");
inline const QString OptionsToolTipsField = QStringLiteral("ToolTips");
const std::array<QString, 7>& optionsAmountFields();

// Options on its first row; when the table is empty the default row is written first, looked at
// again under the write lock so that of two programs starting on an empty table only the first
// writes it.
Recordset openOptions(Database& db);
