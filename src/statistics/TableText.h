#pragma once

#include <QList>
#include <QStringList>

class QAbstractItemModel;

// A table as its view shows it: the column titles, then each row's texts in the order shown.
QList<QStringList> tableText(const QAbstractItemModel& table);
