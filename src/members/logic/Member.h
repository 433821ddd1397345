#pragma once

#include <QDate>
#include <QString>

inline constexpr int MemberNameLength = 30;
inline constexpr int MinShares = 1;
inline constexpr int MaxShares = 99;

struct Member {
    qint64 id = 0;
    QString name;
    int shares = 1;
    QDate joinedOn;
    QDate leftOn; // invalid while a member
    QString note;

    bool hasLeft() const { return leftOn.isValid(); }
    // Listed on the roster of that draw: joined by then and not left by then.
    bool playsOn(QDate drawDate) const {
        return joinedOn <= drawDate && (!leftOn.isValid() || leftOn > drawDate);
    }
};

// A member as typed on the Members page, each value as its box holds it.
struct MemberEntry {
    QString name;
    QString shares;
    QString joinedOn;
    QString leftOn;
    QString note;
};
