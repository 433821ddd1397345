#pragma once

#include <QWidget>

// The ticket under the number grid: ten rows of five boxes, the last row four, drawn in lines
// around the places of the 49 number labels.
class TicketPicture : public QWidget {
public:
    explicit TicketPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The place in twips, relative to the tab control, of the label of ticket number n (1 to 49).
QRect ticketLabelTwips(int number);
