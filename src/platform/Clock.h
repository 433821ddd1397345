#pragma once

#include <QDate>
#include <QDateTime>

// Today's date, and the clock that seeds the random source.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() = 0;
};

class SystemClock : public Clock {
public:
    QDate today() override { return QDate::currentDate(); }
};
