/*
 * Checks the range before narrowing, so 2147483647 passes and 2147483648 throws instead of
 * wrapping.
 */
#include "common/Int32.h"

#include "common/Failures.h"

#include <limits>

qint32 toInt32(qint64 value) {
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw failures::overflow();
    return qint32(value);
}
