#pragma once

#include <QString>

// A ball number as two-digit text: 7 -> "07".
QString ballText(qint64 number);
