#pragma once

#include <QString>

// The program's name, as every window and box is titled, and its version as the banner boxes and
// the printed documents show it; the number is the build's project version.
inline const QString ProgramTitle = QStringLiteral("Drawkeep");
inline const QString ProgramVersion = QStringLiteral("Version " DRAWKEEP_VERSION);
