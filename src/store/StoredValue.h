#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QVariant>

struct sqlite3_value;

// A value as the engine keeps it: null, qlonglong, double or QString (texts as UTF-8 decoded).
QVariant storedValue(sqlite3_value* value);

// A date as the store writes it, "YYYY-MM-DD", read without the general ISO parser; invalid for
// any other text.
QDate storedIsoDate(QByteArrayView text);
