/*
 * Turns the survey of a file of draws into display text and shows it in one of two forms.
 * importPreviewRows formats the survey once; importSummaryText then joins the rows into the text
 * of a single box, while the ImportPreview dialog spreads the same rows over five lists. Nothing
 * here stores a draw: the dialog ends in accept or reject, and acting on that is left to its
 * caller.
 */
#include "app/ImportPreview.h"

#include "common/Dates.h"
#include "common/ListRows.h"
#include "common/Program.h"
#include "draws/logic/ImportSurvey.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

QString rowOf(const ImportedDraw& draw) {
    return drawRow(draw.date(), draw.main(), draw.bonus());
}

// Takes two grid rows, the caption at row and the list below it, so the callers step by two: 0, 2,
// 4. The buddy link lets the caption's Alt key move the focus into the list.
QListWidget* addList(QGridLayout* grid, int row, int column, const QString& name,
                     const QString& caption, const QStringList& rows, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // The rows are single lines in one font, so the view may measure one item and reuse its size,
    // which keeps a long import quick to lay out.
    list->setUniformItemSizes(true);
    list->addItems(rows);
    label->setBuddy(list);
    grid->addWidget(label, row, column);
    grid->addWidget(list, row + 1, column);
    return list;
}

} // namespace

ImportPreviewRows importPreviewRows(const ImportSurvey& survey) {
    ImportPreviewRows rows;
    // Counted apart because taken runs both groups together, while the captions still give each
    // number.
    rows.earlier = qsizetype(survey.earlier.size());
    rows.later = qsizetype(survey.later.size());
    rows.conflictCount = qsizetype(survey.conflicts.size());
    for (const ImportedDraw& draw : survey.earlier)
        rows.taken << rowOf(draw) + QStringLiteral("  Earlier");
    for (const ImportedDraw& draw : survey.later)
        rows.taken << rowOf(draw) + QStringLiteral("  Later");
    for (const ImportedDraw& draw : survey.same)
        rows.same << rowOf(draw);
    // Each conflict adds two rows, the file's first, so 3 conflicts make 6 rows while
    // conflictCount stays 3. Captions must use conflictCount, not the size of the list.
    for (const ImportConflict& conflict : survey.conflicts) {
        rows.conflicts << rowOf(conflict.file) + QStringLiteral("  In The File");
        rows.conflicts << drawRow(conflict.recorded.date, conflict.recorded.balls,
                                  conflict.recorded.bonus) +
                              QStringLiteral("  Recorded");
    }
    for (const ImportedDraw& draw : survey.future)
        rows.future << rowOf(draw);
    // A gap of one date shows that date alone. A longer one shows both ends and its draw days, not
    // its calendar days: 12-06-99 to 19-06-99 spans 8 dates but may count 3.
    for (const DateRange& gap : survey.gaps) {
        rows.gaps << (gap.first == gap.last
                          ? listDateText(gap.first)
                          : QStringLiteral("%1 to %2 (%3 draw days)")
                                .arg(listDateText(gap.first), listDateText(gap.last))
                                .arg(gap.days));
    }
    return rows;
}

QString importSummaryText(const QString& fileName, const ImportPreviewRows& rows) {
    QStringList text{QStringLiteral("%1 Holds:").arg(fileName)};
    // An empty group drops its caption as well, so the box has no heading with nothing under it.
    const auto section = [&text](const QString& caption, const QStringList& lines) {
        if (lines.isEmpty())
            return;
        text << QString() << caption;
        for (const QString& line : lines)
            text << QStringLiteral("    ") + line;
    };
    section(QStringLiteral("New Draws (%1 Earlier, %2 Later):").arg(rows.earlier).arg(rows.later),
            rows.taken);
    section(QStringLiteral("Already Recorded, Skipped (%1):").arg(rows.same.size()), rows.same);
    section(
        QStringLiteral("Recorded With Other Numbers, Not Imported (%1):").arg(rows.conflictCount),
        rows.conflicts);
    section(QStringLiteral("After Today, Refused (%1):").arg(rows.future.size()), rows.future);
    section(QStringLiteral("Draw Days Neither Has (%1):").arg(rows.gaps.size()), rows.gaps);
    // With taken empty the last line is a statement instead of a question, so there is nothing to
    // answer Yes or No to.
    text << QString()
         << (rows.taken.isEmpty()
                 ? QStringLiteral("There Are No New Draws To Import...")
                 : QStringLiteral("Import The %1 New Draws?").arg(rows.taken.size()));
    return text.join(u'\n');
}

ImportPreview::ImportPreview(const QString& fileName, const ImportPreviewRows& rows,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ImportPreview"));
    // Both values go in through one arg call, so a file name that contains %1 or %2 is shown as it
    // stands.
    setWindowTitle(QStringLiteral("%1 - Import Draws From %2").arg(ProgramTitle, fileName));
    auto* grid = new QGridLayout;
    lstNewDraws = addList(grid, 0, 0, QStringLiteral("lstNewDraws"),
                          QStringLiteral("&New Draws, To Be Imported (%1 Earlier, %2 Later):")
                              .arg(rows.earlier)
                              .arg(rows.later),
                          rows.taken, this);
    lstConflicts = addList(
        grid, 0, 1, QStringLiteral("lstConflicts"),
        QStringLiteral("Recorded With &Other Numbers, Not Imported (%1):").arg(rows.conflictCount),
        rows.conflicts, this);
    lstSameDraws = addList(grid, 2, 0, QStringLiteral("lstSameDraws"),
                           QStringLiteral("&Already Recorded, Skipped (%1):").arg(rows.same.size()),
                           rows.same, this);
    lstFutureDraws = addList(grid, 2, 1, QStringLiteral("lstFutureDraws"),
                             QStringLiteral("After &Today, Refused (%1):").arg(rows.future.size()),
                             rows.future, this);
    lstGaps = addList(grid, 4, 0, QStringLiteral("lstGaps"),
                      QStringLiteral("Draw Days &Missing From Both (%1):").arg(rows.gaps.size()),
                      rows.gaps, this);
    // Rows 1, 3 and 5 hold the lists; the caption rows get no stretch. Spare height is shared
    // 3:1:1, so the new draws and the conflicts take three fifths of it.
    grid->setRowStretch(1, 3);
    grid->setRowStretch(3, 1);
    grid->setRowStretch(5, 1);

    cmdImport = new QPushButton(QStringLiteral("&Import"), this);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    // With nothing new, Import can be neither clicked nor triggered as the default button, and the
    // focus starts on Cancel.
    cmdImport->setEnabled(!rows.taken.isEmpty());
    cmdImport->setDefault(!rows.taken.isEmpty());
    cmdCancelImport = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancelImport->setObjectName(QStringLiteral("cmdCancelImport"));
    connect(cmdImport, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancelImport, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdCancelImport);
    // Shares row 5 with the gaps list, in the column that list leaves free.
    grid->addLayout(buttons, 5, 1, Qt::AlignBottom);

    setLayout(grid);
    // The width is twice that of a sample row with the longest suffix, plus 120 pixels; the height
    // is 36 lines of text. A font 16 pixels high gives 576.
    const QFontMetrics metrics(lstNewDraws->font());
    resize(2 * metrics.horizontalAdvance(drawRow(QDate(1999, 6, 5), {1, 2, 3, 4, 5, 6}, 7) +
                                         QStringLiteral("  In The File")) +
               120,
           36 * metrics.height());
    (rows.taken.isEmpty() ? cmdCancelImport : cmdImport)->setFocus();
}
