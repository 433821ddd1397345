#pragma once

#include "pagebase/PrintedDocument.h"

#include <QDate>

struct AppContext;
class Database;
class Printer;

// The winnings report: a heading dated today, one line per Winnings row in table order (the draw
// plain, the bonus italic, the line bold) and the total line; the heading alone when the table
// is empty. Written into the printer's document, which the caller then ends into a destination.
void writeWinningsReport(Printer& printer, Database& db, QDate today);

// The report under the busy pointer, written and sent to destination. A failure on the way drops
// the document, so nothing is half printed, and goes on to the caller's guard.
void produceWinningsReport(AppContext& context, const DocumentDestination& destination);
