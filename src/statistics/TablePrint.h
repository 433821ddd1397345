#pragma once

#include <QDate>
#include <QString>

class Printer;
class QAbstractItemModel;

// A statistics table written into the printer's document, which the caller then ends into a
// destination: a heading dated today, the column titles in bold, then each row as the view shows
// it, in its font (the total row bold, lines no longer in the syndicate in italics), in a
// fixed-pitch face with each column padded to its widest text.
void writeStatisticsTable(Printer& printer, const QAbstractItemModel& table, const QString& title,
                          QDate today);
