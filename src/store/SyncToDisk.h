#pragma once

#include <QString>

// What was written at path (a file, or a folder's entries) is on the disk when this returns;
// fails with the file-access failure otherwise.
void syncToDisk(const QString& path);
