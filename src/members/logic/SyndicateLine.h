#pragma once

#include "common/ListRows.h"

#include <QString>

// A line of the syndicate as the Lines table finds it: by its name and its six numbers.
struct LineKey {
    QString name;
    SixNumbers balls{};
    bool operator==(const LineKey&) const = default;
};

// "01 02 03 04 05 06 Name", as a roster keeps each line a member played.
QString playedLineText(const LineKey& line);

// A line of the Lines table with the member who plays it (0 and empty when nobody does).
struct SyndicateLine {
    LineKey key;
    qint64 ownerId = 0;
    QString ownerName;
};
