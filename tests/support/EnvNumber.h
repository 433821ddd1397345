#pragma once

#include <QtGlobal>

// A whole number from the environment, for the length of a long test; fallback when it is unset
// or not a number.
inline qint64 envNumber(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}
