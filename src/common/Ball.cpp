#include "common/Ball.h"

QString ballText(qint64 number) {
    // Lists format a dozen of these a row: spare QString::arg its format parsing.
    if (number >= 0 && number < 100) {
        const char16_t digits[2] = {char16_t(u'0' + number / 10), char16_t(u'0' + number % 10)};
        return QString(reinterpret_cast<const QChar*>(digits), 2);
    }
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}
