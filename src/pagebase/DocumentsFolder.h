#pragma once

#include <QString>

// A file of that name in the user's Documents folder, or in the home folder when there is none:
// where the file choosers suggest writing what the user saves.
QString documentsPath(const QString& fileName);
