/*
 * Reports a broken property and ends the process, and makes text readable for such reports.
 */
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

void finding(const char* property, const QString& detail) {
    std::fprintf(stderr, "\nFINDING: %s\n  on: %s\n", property, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

QString shown(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return u'"' + out + u'"';
}
