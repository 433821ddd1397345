#pragma once

#include "common/DrawDays.h"

#include <QDate>
#include <QSet>

class Database;

// Whether date falls on one of the chosen draw days.
bool isDrawDay(QDate date, DrawDays drawDays);

// The first date the calendar offers: the lists show a year in two digits and read it back
// within 80 years before today.
QDate earliestDrawDate(QDate today);

// The dates of every Draws row.
QSet<QDate> recordedDrawDates(Database& db);

// Whether the calendar lets a draw be given date: a chosen draw day from the earliest date above
// to today, with no draw recorded on it.
bool isFreeDrawDate(QDate date, DrawDays drawDays, QDate today, const QSet<QDate>& recorded);

// The same as a check that throws the failure that names what is wrong.
void checkFreeDrawDate(QDate date, DrawDays drawDays, QDate today, const QSet<QDate>& recorded);
