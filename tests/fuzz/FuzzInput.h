#pragma once

#include <QLocale>
#include <QString>
#include <fuzzer/FuzzedDataProvider.h>

// How a target reads its input. Numbers and choices are taken from the end of the input, as
// FuzzedDataProvider does, and the text is what is left at its front, so a seed is readable text
// followed by a few bytes of choices.

// The locales the money and date texts are read under: British, German, French (U+202F
// grouping), Swiss German (apostrophe grouping), Japanese (no decimals) and C (no symbol).
inline constexpr int FuzzLocaleCount = 6;
const QLocale& fuzzLocale(int index);
// One byte: its value modulo FuzzLocaleCount picks the locale.
const QLocale& takeLocale(FuzzedDataProvider& input);

// The rest of the input as text. One byte chooses how: even for UTF-8, odd for raw UTF-16 units,
// which reach lone surrogates and units that UTF-8 cannot spell.
QString takeText(FuzzedDataProvider& input);
