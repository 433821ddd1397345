/*
 * Checks the recorded draws and the stored number counts, words the findings as one text, and
 * offers to recount when the counts disagree. CheckDrawHistory runs the check and passes its
 * result to historyFindingsText, which adds a section for each kind of finding through addSection.
 * The text goes either into a plain notice or into a question, and only a yes to that question
 * changes the data file.
 */
#include "app/HistoryCheck.h"

#include "common/Ball.h"
#include "common/Dates.h"
#include "draws/logic/HistoryChecks.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Pointer.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace {

// A box shows so many rows of a list, then how many more there are.
constexpr qsizetype rowsShown = 8;

// An empty list adds nothing, not even its caption. The caption gives the full number of rows:
// with 11 rows it says 11, eight are listed, and the last line reads "and 3 more". With exactly 8
// there is no such line.
void addSection(QStringList& text, const QString& caption, const QStringList& rows) {
    if (rows.isEmpty())
        return;
    // The empty string becomes a blank line between sections when the lines are joined.
    text << QString() << caption.arg(rows.size());
    for (qsizetype i = 0; i < std::min(rows.size(), rowsShown); ++i)
        text << QStringLiteral("    ") + rows.at(i);
    if (rows.size() > rowsShown)
        text << QStringLiteral("    and %1 more").arg(rows.size() - rowsShown);
}

} // namespace

QString historyFindingsText(const HistoryFindings& findings) {
    // Both must be empty: counts that disagree although no draw is recorded still have to be
    // reported.
    if (findings.draws == 0 && findings.counts.empty())
        return QStringLiteral("No Draws Are Recorded...");
    QStringList text{QStringLiteral("%1 Draws Recorded.").arg(findings.draws)};
    QStringList gaps;
    // A gap of one day is given as its date alone, a longer one as its first and last dates with
    // the number of draw days.
    for (const DateRange& gap : findings.gaps)
        gaps << (gap.first == gap.last ? listDateText(gap.first)
                                       : QStringLiteral("%1 to %2 (%3 draw days)")
                                             .arg(listDateText(gap.first), listDateText(gap.last))
                                             .arg(gap.days));
    addSection(text, QStringLiteral("Draw Days Without A Draw (%1):"), gaps);
    QStringList duplicates;
    for (const QDate& date : findings.duplicates)
        duplicates << listDateText(date);
    addSection(text, QStringLiteral("Dates Recorded More Than Once (%1):"), duplicates);
    QStringList notDrawDays;
    for (const QDate& date : findings.notDrawDays)
        notDrawDays << QStringLiteral("%1, a %2")
                           .arg(listDateText(date), QLocale().dayName(date.dayOfWeek()));
    addSection(text, QStringLiteral("Dates That Are Not A Draw Day (%1):"), notDrawDays);
    QStringList counts;
    // The first arg call fills three places at once and the second the remaining %4. A stored 12
    // against a counted 13 reads "12, the draws give 13"; a count without a stored value reads "no
    // row".
    for (const CountDisagreement& c : findings.counts)
        counts << QStringLiteral("%1 %2: %3, the draws give %4")
                      .arg(c.table, ballText(c.number),
                           c.stored ? QString::number(*c.stored) : QStringLiteral("no row"))
                      .arg(c.counted);
    addSection(text, QStringLiteral("Counts That Disagree With The Draws (%1):"), counts);
    if (findings.clean())
        text << QString()
             << QStringLiteral("No Gaps, No Dates Twice, Every Date A Draw Day, And The Counts "
                               "Agree With The Draws...");
    return text.join(u'\n');
}

void CheckDrawHistory(AppContext& context, DrawDays drawDays) {
    Services& services = context.services;
    // The check and the recount share one guarded write, so a failure in either is handled in the
    // same place.
    guardedWrite(context, [&] {
        services.pointer.busy();
        // With no draw day chosen, every date would be none: the game's two days are checked.
        const HistoryFindings findings = checkDrawHistory(
            context.AppDatabase, drawDays == DrawDays::None ? DrawDays::Both : drawDays,
            services.clock.today());
        // Set back before a box opens, as the user then has to answer it.
        services.pointer.normal();
        const QString text = historyFindingsText(findings);
        // Only the counts can be put right from here. Gaps, duplicates and dates off the draw days
        // are told and left as they are.
        if (findings.counts.empty()) {
            services.dialogs.notice(text);
            return;
        }
        // A no leaves the stored counts unchanged, so the next check finds them again.
        if (!services.dialogs.confirm(text +
                                      QStringLiteral("\n\nRecount The Numbers From The Draws?")))
            return;
        services.pointer.busy();
        recountDrawCounts(context.AppDatabase);
        services.pointer.normal();
        services.dialogs.notice(QStringLiteral("The Counts Have Been Recounted..."));
    });
}
