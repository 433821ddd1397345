/*
 * Prints a statistics table as lines of fixed-pitch text under a report heading. The text is
 * measured first, then the type size is chosen from the total width, and last the lines are padded
 * and printed. Rows, alignment and fonts are all asked of the model passed in, so a sorted model
 * prints in its sorted order.
 */
#include "statistics/TablePrint.h"

#include "pagebase/ReportHeading.h"
#include "platform/Printer.h"
#include "statistics/StatisticsTable.h"
#include "statistics/TableText.h"

#include <QAbstractItemModel>
#include <QFont>
#include <algorithm>

namespace {

const QString columnGap(2, u' ');
// What fits across a page at the table's sizes, in characters of the fixed-pitch face.
constexpr qsizetype FitsAtEightPoints = 104;

} // namespace

void writeStatisticsTable(Printer& printer, const QAbstractItemModel& table, const QString& title,
                          QDate today) {
    writeReportHeading(printer, QStringLiteral("Statistics: ") + title, today);
    const QList<QStringList> rows = tableText(table);
    const int columns = table.columnCount();
    // The row that says why a table is empty sets no column's width.
    const bool message = table.index(0, 0).data(MessageRowRole).toBool();
    QList<qsizetype> widths(columns, 0);
    // For a message just row 0, the titles, is measured.
    for (int row = 0; row < (message ? 1 : rows.size()); ++row) {
        for (int column = 0; column < columns; ++column)
            widths[column] = std::max(widths[column], rows.at(row).at(column).size());
    }
    QList<bool> alignRight(columns, false);
    // An empty table has no row 0 to ask, so its titles stay aligned left.
    for (int column = 0; column < columns && table.rowCount() > 0; ++column) {
        const auto alignment =
            Qt::Alignment(table.index(0, column).data(Qt::TextAlignmentRole).toInt());
        alignRight[column] = alignment.testFlag(Qt::AlignRight);
    }
    // Columns of 6, 8 and 13 characters with two gaps of 2 make 31, which is within 104 and prints
    // at 8 points.
    qsizetype width = columnGap.size() * (columns - 1);
    for (const qsizetype w : widths)
        width += w;

    printer.setFixedPitch(true);
    printer.setFontSize(width > FitsAtEightPoints ? 7 : 8);
    for (int row = 0; row < rows.size(); ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column) {
            const QString& text = rows.at(row).at(column);
            cells << (alignRight[column] ? text.rightJustified(widths[column])
                                         : text.leftJustified(widths[column]));
        }
        // Row 0 is the titles; the table's rows follow it.
        const QFont font =
            row == 0 ? QFont() : qvariant_cast<QFont>(table.index(row - 1, 0).data(Qt::FontRole));
        printer.setBold(row == 0 || font.bold());
        printer.setItalic(row > 0 && font.italic());
        // The message is printed as it is, since it may be longer than the columns and needs no
        // padding.
        printer.printLine(row > 0 && message ? rows.at(row).at(0) : cells.join(columnGap));
    }
    // The printer keeps its settings between calls, so they are put back for whatever is printed
    // next.
    printer.setBold(false);
    printer.setItalic(false);
    printer.setFixedPitch(false);
}
