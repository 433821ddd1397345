/*
 * Prints one draw's roster from top to bottom: heading, seal state, stake, a fixed-pitch table of
 * members with their lines, the total and the fingerprint. The roster is only read; what changes
 * along the way is the printer's font state, so each block sets the size, weight or pitch it needs
 * and the code puts it back before the next.
 */
#include "members/RosterSheet.h"

#include "common/Dates.h"
#include "members/logic/Roster.h"
#include "pagebase/ReportHeading.h"
#include "platform/Printer.h"

namespace {

constexpr int NameWidth = 30;
constexpr int MarkWidth = 4;

// Cuts longer text as well as filling out shorter text, so the columns after it never shift: a
// 35-character name prints as its first 30.
QString padded(const QString& text, int width) {
    return text.leftJustified(width, u' ', true);
}

} // namespace

void writeRosterSheet(Printer& printer, const Roster& roster, Money stakePerLine,
                      const QStringList& currentLines, QDate today) {
    // A sealed roster keeps the stake it was sealed with, so a later change in the settings does
    // not alter its sheet.
    const Money stake = roster.seal ? roster.seal->stakePerLine : stakePerLine;
    writeReportHeading(printer,
                       QStringLiteral("Roster of the draw of ") +
                           roster.drawDate.toString(QStringLiteral("dddd d MMMM yyyy")),
                       today);
    printer.setFontSize(10);
    if (roster.seal) {
        printer.printLine(QStringLiteral("Sealed on ") +
                          listDateText(roster.seal->sealedAt.date()) + QStringLiteral(" at ") +
                          roster.seal->sealedAt.time().toString(QStringLiteral("hh:mm:ss")));
        if (!roster.seal->reason.isEmpty())
            printer.printLine(QStringLiteral("(") + roster.seal->reason + u')');
    } else {
        printer.setFontSize(28);
        printer.setBold(true);
        printer.printLine(QStringLiteral("NOT SEALED"));
        printer.setBold(false);
        printer.setFontSize(10);
    }
    printer.printLine(QStringLiteral("Stake per line: ") + formatCurrency(stake));
    printer.printLine();

    printer.setFixedPitch(true);
    printer.setFontSize(9);
    printer.setBold(true);
    // The columns start at 0, 31, 35 and 60: name 30 and a space, mark 4, payment 25. The last
    // heading text holds its own spaces to bring Stake due to 60, so a changed width means
    // changing that text too.
    printer.printLine(padded(QStringLiteral("Member"), NameWidth) + u' ' +
                      padded(QStringLiteral("In"), MarkWidth) +
                      QStringLiteral("Paid / covered by        Stake due"));
    printer.setBold(false);
    Money total;
    for (const RosterRow& row : roster.rows) {
        const Money due = stakeDue(row, stake);
        total += due;
        QString payment = row.paid ? QStringLiteral("Paid") : QStringLiteral("not paid");
        // Being covered replaces the paid text. Of the 25 characters, "covered by " takes 11 and
        // leaves 14 for the name.
        if (row.coveredBy != 0)
            payment = QStringLiteral("covered by ") + row.coveredByName;
        printer.printLine(padded(row.memberName, NameWidth) + u' ' +
                          padded(row.in ? QStringLiteral("In") : QStringLiteral("Out"), MarkWidth) +
                          padded(payment, 25) + (row.in ? formatCurrency(due) : QString()));
        for (const QString& line : row.linesPlayed)
            printer.printLine(
                QString(NameWidth + 1 + MarkWidth, u' ') + line +
                (currentLines.contains(line) ? QString() : QStringLiteral(" (deleted)")));
    }
    printer.printLine();
    printer.setBold(true);
    printer.printLine(padded(QStringLiteral("Total stake due"), NameWidth + 1 + MarkWidth + 25) +
                      formatCurrency(total));
    printer.setBold(false);
    printer.setFixedPitch(false);
    printer.setFontSize(10);
    printer.printLine();
    printer.printLine(roster.seal ? QStringLiteral("Fingerprint: ") +
                                        shortFingerprint(roster.seal->fingerprint)
                                  : QStringLiteral("No fingerprint until the roster is sealed."));
}
