#pragma once

#include <QDate>

// The draw days from first to last, both included, that hold no draw: days of them.
struct DateRange {
    QDate first;
    QDate last;
    qsizetype days = 1;

    bool operator==(const DateRange&) const = default;
};
