/*
 * Prints a heading and then a four-column table, one line per balance in the order given, summing
 * what is owed as it goes for the closing total. No balance is filtered out here, so the caller
 * decides who counts as in arrears.
 */
#include "members/ArrearsList.h"

#include "members/logic/Payments.h"
#include "pagebase/ReportHeading.h"
#include "platform/Printer.h"

namespace {

constexpr int NameWidth = 30;
constexpr int AmountWidth = 14;

QString amount(Money money) {
    return formatCurrency(money).rightJustified(AmountWidth);
}

} // namespace

void writeArrearsList(Printer& printer, const std::vector<Balance>& owing, QDate today) {
    writeReportHeading(printer, QStringLiteral("Members in arrears"), today);
    printer.setFontSize(10);
    if (owing.empty()) {
        printer.printLine(QStringLiteral("No member is in arrears."));
        return;
    }
    printer.setFixedPitch(true);
    printer.setFontSize(9);
    printer.setBold(true);
    printer.printLine(QStringLiteral("Member").leftJustified(NameWidth) +
                      QStringLiteral("Paid").rightJustified(AmountWidth) +
                      QStringLiteral("Staked").rightJustified(AmountWidth) +
                      QStringLiteral("Owes").rightJustified(AmountWidth));
    printer.setBold(false);
    Money total;
    for (const Balance& b : owing) {
        total += b.owed();
        const QString name = b.hasLeft ? b.memberName + QStringLiteral(" (left)") : b.memberName;
        // Cut to 30 characters, so a long name can't push the amounts out of line; as " (left)"
        // takes 7, a name over 23 loses part of that mark.
        printer.printLine(name.leftJustified(NameWidth, u' ', true) + amount(b.paid) +
                          amount(b.staked) + amount(b.owed()));
    }
    printer.setBold(true);
    // 30 + 2 * 14 = 58 characters put the total under the Owes column.
    printer.printLine(QStringLiteral("Total owed").leftJustified(NameWidth + 2 * AmountWidth) +
                      amount(total));
    printer.setBold(false);
    printer.setFixedPitch(false);
}
