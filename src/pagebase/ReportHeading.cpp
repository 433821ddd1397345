/*
 * Prints the heading by switching font settings between lines, so the order of the calls matters.
 * It ends with bold, underline and italic off and the size at 8, which is what the document's body
 * starts with.
 */
#include "pagebase/ReportHeading.h"

#include "common/Dates.h"
#include "common/Program.h"
#include "platform/Printer.h"

void writeReportHeading(Printer& printer, const QString& title, QDate today) {
    printer.setFontSize(10);
    printer.setBold(true);
    printer.setUnderline(true);
    printer.print(ProgramTitle + u' ');
    printer.printLine(ProgramVersion);
    printer.setUnderline(false);
    printer.setItalic(true);
    printer.printLine();
    printer.printLine(title);
    printer.setBold(false);
    printer.setFontSize(8);
    printer.printLine();
    printer.print(QStringLiteral("(Printed on "));
    printer.printLine(listDateText(today) + u')');
    printer.setItalic(false);
    printer.printLine();
}
