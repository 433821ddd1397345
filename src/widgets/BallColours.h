#pragma once

#include <QColor>

// The colour of a ball number, the same on the ball board and in the charts: 1-9 yellow, 10-19
// magenta, 20 red, 21-29 dark red, 30-39 green, 40-49 blue.
QColor ballColour(int number);
