#pragma once

#include <QList>
#include <QStringList>
#include <Qt>

class QAbstractItemModel;

// A table in the order shown: the column titles, then each row's texts in role, as its view shows
// them unless another role is asked for.
QList<QStringList> tableText(const QAbstractItemModel& table, int role = Qt::DisplayRole);
