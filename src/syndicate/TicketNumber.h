#pragma once

#include "widgets/ClickableLabel.h"

// The colours that show a ticket number's state: red not chosen, black chosen.
inline const QColor NotChosen(255, 0, 0);
inline const QColor Chosen(0, 0, 0);

// A number of the ticket grid, drawn as the page's choice says. A chosen number is also drawn
// marked, filled and in bold, so that the choice is seen without telling red from black.
class TicketNumber : public ClickableLabel {
    Q_OBJECT
public:
    using ClickableLabel::ClickableLabel;

    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool chosen_ = false;
};
