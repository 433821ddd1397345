#pragma once

#include <QList>
#include <QStringList>

class QAbstractItemModel;

// A table as its view shows it: the column titles, then each row's texts in the order shown.
QList<QStringList> tableText(const QAbstractItemModel& table);

// Writes rows to path as comma-separated values, whole or not at all: a file that cannot be
// written throws the file failure and leaves whatever was there before.
void saveCsvFile(const QString& path, const QList<QStringList>& rows);
