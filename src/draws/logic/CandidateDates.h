#pragma once

#include "common/DrawDays.h"

#include <QDate>
#include <QList>

// The dates "Add Draw" offers: the draw days among the 28 days after the last draw, or among the
// fortnight either side of today when the last draw is more than four weeks old. Every one lies
// after the last draw, so draws are stored in date order.
struct DrawDateOffer {
    QList<QDate> dates;  // ascending
    qint32 lastDrawDate; // the cursor, left 28 days on
};

DrawDateOffer candidateDrawDates(qint32 lastDrawDate, qint32 todayDate, DrawDays drawDays);
