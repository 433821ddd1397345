/*
 * Joins a line's six numbers and its name into one text, the numbers first.
 */
#include "members/logic/SyndicateLine.h"

#include "common/Ball.h"

QString playedLineText(const LineKey& line) {
    QStringList parts;
    for (const qint64 ball : line.balls)
        parts << ballText(ball);
    parts << line.name;
    return parts.join(u' ');
}
