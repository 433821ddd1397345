#pragma once

#include <QDate>
#include <QString>

class Printer;

// The heading every printed document opens with: the program and its version underlined, the
// document's title, and the day it was printed.
void writeReportHeading(Printer& printer, const QString& title, QDate today);
