#pragma once

#include <QString>

class QWidget;
struct AppFiles;

// Where each window of the program was last closed, kept for the user beside the data file in a
// small settings file of window places only (no record of the game is kept there). A window put
// back, or opened for the first time, lies wholly on the screen that shows the most of it.
void saveWindowPlace(const AppFiles& files, const QString& window, const QWidget* widget);
// False, and the window left as it is, when it has no place kept.
bool restoreWindowPlace(const AppFiles& files, const QString& window, QWidget* widget);
// Shrinks and moves a window, frame and title bar included, into the available area of its
// screen: the one that holds its centre, or else the nearest.
void keepOnScreen(QWidget* widget);

inline const QString WindowPlacesFileName = QStringLiteral("drawkeep-windows.ini");
