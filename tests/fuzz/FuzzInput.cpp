/*
 * Turns fuzzer bytes into a locale or a text, so that the same input gives the same values on
 * every run.
 */
#include "FuzzInput.h"

#include <vector>

// The index must be from 0 to 5. The table is static, so the returned reference stays valid.
const QLocale& fuzzLocale(int index) {
    static const QLocale locales[FuzzLocaleCount] = {
        QLocale(QLocale::English, QLocale::UnitedKingdom),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::German, QLocale::Switzerland),
        QLocale(QLocale::Japanese, QLocale::Japan),
        QLocale::c(),
    };
    return locales[index];
}

const QLocale& takeLocale(FuzzedDataProvider& input) {
    return fuzzLocale(input.ConsumeIntegral<quint8>() % FuzzLocaleCount);
}

QString takeText(FuzzedDataProvider& input) {
    const bool utf16 = input.ConsumeIntegral<quint8>() % 2 == 1;
    const std::vector<char> bytes = input.ConsumeRemainingBytes<char>();
    if (!utf16)
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    QString text(qsizetype(bytes.size() / 2), Qt::Uninitialized);
    // Low byte first: 0x41 0x00 gives "A". An odd byte at the end is dropped.
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(quint8(bytes[2 * i]) | quint8(bytes[2 * i + 1]) << 8));
    return text;
}
