/*
 * Builds a tip from the ball's text, a colon and a phrase that depends on the chart and the count.
 * A kind other than "Syndicate" and "Draws" gets the bonus ball's wording.
 */
#include "analysis/BarTip.h"

#include "common/Ball.h"

namespace {

// Zero never comes here: countText has its own words for it.
QString times(qint64 count) {
    return count == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(count);
}

QString countText(const QString& graphKind, qint64 count) {
    if (graphKind == QLatin1String("Syndicate")) {
        if (count == 0)
            return QStringLiteral("in no line");
        return count == 1 ? QStringLiteral("in 1 line") : QStringLiteral("in %1 lines").arg(count);
    }
    if (graphKind == QLatin1String("Draws"))
        return count == 0 ? QStringLiteral("never drawn") : QStringLiteral("drawn ") + times(count);
    return count == 0 ? QStringLiteral("never the bonus ball")
                      : QStringLiteral("the bonus ball ") + times(count);
}

} // namespace

QString barTipText(const QString& graphKind, int number, qint64 count) {
    return ballText(number) + QStringLiteral(": ") + countText(graphKind, count);
}
