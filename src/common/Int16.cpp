/*
 * Checks the range before narrowing, so 32767 passes and 32768 throws instead of wrapping.
 */
#include "common/Int16.h"

#include "common/Failures.h"

#include <limits>

qint16 toInt16(qint64 value) {
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw failures::overflow();
    return qint16(value);
}
