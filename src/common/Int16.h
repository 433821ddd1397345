#pragma once

#include <QtGlobal>

// Counts that the system holds in 16 bits: beyond that range the overflow failure is thrown.
qint16 toInt16(qint64 value);
