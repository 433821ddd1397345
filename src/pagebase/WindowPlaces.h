#pragma once

#include <QString>

class QWidget;

// Where each window of the program was last closed, kept in the user's settings (the window
// places alone: no record of the game is kept there, and the data file knows nothing of them).
void saveWindowPlace(const QString& window, const QWidget* widget);
// Puts the window back where it was closed, wholly on a screen that shows it; false, and the
// window left as it is, when it has no place kept.
bool restoreWindowPlace(const QString& window, QWidget* widget);
// Shrinks and moves a window, frame and title bar included, into the available area of its
// screen: the one that holds its centre, or else the nearest.
void keepOnScreen(QWidget* widget);
