#pragma once

#include <QString>

// The tip a bar shows under the pointer: its number and its count in the words of its chart
// ("Draws", "Bonus" or "Syndicate"), such as "07: drawn 12 times".
QString barTipText(const QString& graphKind, int number, qint64 count);
