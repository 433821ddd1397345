#pragma once

#include <QList>
#include <QStringList>

// Writes rows to path as comma-separated values, whole or not at all: a file that cannot be
// written throws the file failure and leaves whatever was there before.
void saveCsvFile(const QString& path, const QList<QStringList>& rows);
