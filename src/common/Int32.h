#pragma once

#include <QtGlobal>

// Counts and row numbers are held in 32 bits: beyond that range the overflow failure is thrown.
qint32 toInt32(qint64 value);
