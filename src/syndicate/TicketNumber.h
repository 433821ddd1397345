#pragma once

#include "widgets/ClickableLabel.h"

// The colours that are a ticket number's state: red not chosen, black chosen.
inline const QColor NotChosen(255, 0, 0);
inline const QColor Chosen(0, 0, 0);

// A number of the ticket grid. Its colour is its state; a chosen number is also drawn marked,
// filled and in bold, so that the choice is seen without telling red from black.
class TicketNumber : public ClickableLabel {
    Q_OBJECT
public:
    using ClickableLabel::ClickableLabel;

    bool isChosen() const { return textColour(this) == Chosen; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
