#pragma once

#include <QFlags>
#include <QFont>

enum class FontStyle { Plain = 0, Bold = 1, Italic = 2 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

// The faces the layout names, at their point sizes. Liberation's metric twins stand in for them
// where they are not installed.
QFont timesFont(double points, FontStyles styles = FontStyle::Plain);
QFont arialFont(double points, FontStyles styles = FontStyle::Plain);

// The main window's face, which every control has unless the layout gives it another.
QFont windowFont();
