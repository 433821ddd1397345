#pragma once

#include <QDate>

// The draw days from first to last, both included, that hold no draw.
struct DateRange {
    QDate first;
    QDate last;

    bool operator==(const DateRange&) const = default;
};
