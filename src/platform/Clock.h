#pragma once

#include <QDate>
#include <QDateTime>

// Today's date and the time of day, and the clock that seeds the random source.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() = 0;
    // This moment on today's date: what names a backup copy and times a seal.
    virtual QDateTime now() { return QDateTime(today(), QTime::currentTime()); }
};

class SystemClock : public Clock {
public:
    QDate today() override { return QDate::currentDate(); }
    QDateTime now() override {
        const QDateTime moment = QDateTime::currentDateTime();
        return moment.addMSecs(-moment.time().msec());
    }
};
