#pragma once

#include <QDate>
#include <QString>

// A date in a CSV file: written as ISO "yyyy-mm-dd", which every spreadsheet reads the same way
// whatever its regional settings. Read as ISO, "dd/mm/yyyy" or "dd-Mon-yyyy" with the English
// month; any other text is an invalid date.
QString csvDateText(QDate date);
QDate csvDate(const QString& text);
