#pragma once

#include "common/Failure.h"

#include <functional>

// The number of the failure that operation throws; 0 when it throws none.
inline int failureNumber(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Failure& failure) {
        return failure.number();
    }
    return 0;
}
