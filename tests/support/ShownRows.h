#pragma once

#include "widgets/ListBox.h"

#include <QRect>
#include <QStringList>

// The rows a list shows, in order.
QStringList listedRows(const ListBox* list);
// The rows the list's view lays out, in order: a row the view holds no place for, or one that
// no scrolling brings into view, is shown as "(row N not shown)".
QStringList laidOutRows(ListBox* list);
// Where a row lies in the list's viewport.
QRect rowRect(const ListBox* list, int row);
