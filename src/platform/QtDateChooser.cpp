/*
 * Shows a modal calendar and returns the day picked, or an invalid date. The caller's allowed test
 * governs the choice: markMonth formats the days by it whenever the page changes, showChoice
 * switches OK and the note by it whenever the selection changes, and chooseDate applies it again
 * to the result.
 */
#include "platform/DateChooser.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

// Greys the days that cannot be chosen in the month shown, and keeps OK for the days that can.
class DrawCalendar : public QDialog {
public:
    DrawCalendar(const QString& caption, QDate first, QDate last, QDate shown,
                 std::function<bool(QDate)> allowed, QWidget* parent)
        : QDialog(parent), allowed_(std::move(allowed)) {
        setObjectName(QStringLiteral("DrawCalendar"));
        setWindowTitle(caption);
        calendar_ = new QCalendarWidget(this);
        calendar_->setObjectName(QStringLiteral("calDrawDate"));
        calendar_->setDateRange(first, last);
        calendar_->setFirstDayOfWeek(Qt::Monday);
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        note_ = new QLabel(this);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        ok_ = buttons->button(QDialogButtonBox::Ok);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(calendar_);
        layout->addWidget(note_);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // A double click or Enter on a day goes round the OK button, so the test is made here too.
        connect(calendar_, &QCalendarWidget::activated, this, [this](QDate date) {
            if (allowed_(date))
                accept();
        });
        connect(calendar_, &QCalendarWidget::selectionChanged, this, &DrawCalendar::showChoice);
        connect(calendar_, &QCalendarWidget::currentPageChanged, this, &DrawCalendar::markMonth);
        calendar_->setSelectedDate(shown);
        // Called directly because the calendar signals only changes: were shown already selected
        // and its month already open, neither slot would have run.
        markMonth(calendar_->yearShown(), calendar_->monthShown());
        showChoice();
    }

    QDate chosen() const { return calendar_->selectedDate(); }

private:
    void markMonth(int year, int month) {
        QTextCharFormat closed;
        // Formatting changes a day's look alone: a greyed day within the range can still be
        // selected, which is why showChoice tests it.
        closed.setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        QTextCharFormat open;
        open.setFontWeight(QFont::Bold);
        // The page shows a few days of the months either side.
        const QDate start = QDate(year, month, 1).addDays(-7);
        // Seven weeks from a week before the 1st cover the six-week page: for March 2024, 23
        // February to 11 April.
        for (QDate day = start; day < start.addDays(49); day = day.addDays(1))
            calendar_->setDateTextFormat(day, allowed_(day) ? open : closed);
    }
    void showChoice() {
        const bool can = allowed_(chosen());
        ok_->setEnabled(can);
        note_->setText(can ? QString()
                           : QStringLiteral("Choose a draw day, not after today, with no draw "
                                            "recorded."));
    }

    std::function<bool(QDate)> allowed_;
    QCalendarWidget* calendar_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace

QDate QtDateChooser::chooseDate(const QString& caption, QDate first, QDate last, QDate shown,
                                const std::function<bool(QDate)>& allowed) {
    DrawCalendar dialog(caption, first, last, shown, allowed, QApplication::activeWindow());
    // Cancel and a day that is not allowed both come back as a null date.
    if (dialog.exec() != QDialog::Accepted || !allowed(dialog.chosen()))
        return {};
    return dialog.chosen();
}
