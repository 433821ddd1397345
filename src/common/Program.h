#pragma once

#include <QString>

// The version as the banner boxes and the printed report show it.
inline const QString ProgramVersion = QStringLiteral("Version 1.01");
