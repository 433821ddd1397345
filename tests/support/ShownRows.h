#pragma once

#include "widgets/ListBox.h"

#include <QRect>
#include <QStringList>

// The rows a list shows, in order.
QStringList listedRows(const ListBox* list);
// Where a row lies in the list's viewport.
QRect rowRect(const ListBox* list, int row);
