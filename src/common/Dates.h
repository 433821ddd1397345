#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Whole days since 30 December 1899, the day numbers of date arithmetic.
qint32 dayNumber(QDate date);
QDate dateOfDayNumber(qint32 day);

// Sunday 1 to Saturday 7.
int weekday(QDate date);

// "dd-mm-yy", as lists and the report show a date.
QString listDateText(QDate date);
// "dd mmm yy", as the date chooser shows it; the month follows the locale.
QString chooserDateText(QDate date, const QLocale& locale = QLocale());

// Reads a date typed or shown by the system: "dd mmm yy", "dd-mm-yy", "dd/mm/yyyy", ISO and the
// locale's short form. A two-digit year is taken within 80 years back and 19 ahead of
// referenceYear. Invalid date when the text is none of these.
QDate parseDateText(const QString& text, const QLocale& locale = QLocale(),
                    int referenceYear = QDate::currentDate().year());
