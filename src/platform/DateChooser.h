#pragma once

#include <QDate>
#include <QString>
#include <functional>

// The calendar in which a draw's date is chosen: only the days allowed can be chosen, from first
// to last. An invalid date means the user cancelled.
class DateChooser {
public:
    virtual ~DateChooser() = default;
    virtual QDate chooseDate(const QString& caption, QDate first, QDate last, QDate shown,
                             const std::function<bool(QDate)>& allowed) = 0;
};

class QtDateChooser : public DateChooser {
public:
    QDate chooseDate(const QString& caption, QDate first, QDate last, QDate shown,
                     const std::function<bool(QDate)>& allowed) override;
};
