/*
 * Writes the winnings report into a printer's document, adding up the amounts while it goes
 * through the table. Each row's text is built in two parts, with the bonus number printed between
 * them in its own style, and the spacing comes from counted blanks. produceWinningsReport()
 * supplies the database and today's date, and passes the destination on with the writing step.
 */
#include "winnings/WinningsReport.h"

#include "common/Ball.h"
#include "common/Dates.h"
#include "common/Int32.h"
#include "common/Money.h"
#include "pagebase/AppContext.h"
#include "pagebase/ReportHeading.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "store/ListedRows.h"
#include "store/Recordset.h"
#include "store/Schema.h"

namespace {

QString blanks(int count) {
    return QString(count, u' ');
}

// The date and the six drawn numbers, each number followed by two blanks.
QString drawPart(const Recordset& row) {
    QString text = listDateText(row.date(QStringLiteral("DrawDate"))) + blanks(5);
    for (const qint64 ball : sixNumbers(row, QStringLiteral("DrawnBall")))
        text += ballText(ball) + blanks(2);
    return text;
}

// The line's six numbers, the amount and the line's name.
QString linePart(const Recordset& row) {
    const SixNumbers line = sixNumbers(row, QStringLiteral("Line"));
    // The blanks go before the second to sixth numbers, so none trail the last. drawPart() puts
    // them after each number instead, and its final pair separates the bonus.
    QString text = blanks(7) + ballText(line[0]);
    for (int i = 1; i < 6; ++i)
        text += blanks(2) + ballText(line[i]);
    return text + blanks(5) + formatCurrency(row.money(QStringLiteral("Amount"))) +
           QStringLiteral("     Name:  ") + row.text(QStringLiteral("LineName"));
}

} // namespace

void writeWinningsReport(Printer& printer, Database& db, QDate today) {
    writeReportHeading(printer, QStringLiteral("Winnings To Date "), today);
    Recordset winnings = db.openRecordset(tableName::Winnings);
    if (winnings.eof())
        return;
    winnings.moveLast();
    const qint32 count = toInt32(winnings.recordCount());
    // The count was taken on the last row; without this move the loop would start there.
    winnings.moveFirst();
    // A total beyond what an amount holds is printed as such, after every row.
    std::optional<Money> total = Money();
    for (qint32 i = 0; i < count; ++i) {
        // Once a sum no longer fits, total is empty and the adding stops, while the rows go on
        // printing.
        if (total)
            total = total->plus(winnings.money(QStringLiteral("Amount")));
        // One report line is sent in three pieces because the style changes within it. Each style
        // is switched off again after its piece, so that the next row's draw starts plain.
        printer.print(drawPart(winnings));
        printer.setItalic(true);
        printer.print(ballText(winnings.integer(QStringLiteral("DrawnBonus"))));
        printer.setItalic(false);
        printer.setBold(true);
        printer.printLine(linePart(winnings));
        printer.setBold(false);
        winnings.moveNext();
    }
    printer.setItalic(true);
    printer.printLine();
    printer.printLine(blanks(87) + QStringLiteral("Total won so far:  ") + formatTotal(total));
    printer.setItalic(false);
}

void produceWinningsReport(AppContext& context, const DocumentDestination& destination) {
    producePrintedDocument(
        context,
        [&context](Printer& printer) {
            writeWinningsReport(printer, context.AppDatabase, context.services.clock.today());
        },
        destination);
}
