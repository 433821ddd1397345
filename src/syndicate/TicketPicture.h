#pragma once

#include <QWidget>

// The ticket under the number grid: ten rows of five boxes, the last row four, drawn in lines
// around the places of the 49 number labels. A click anywhere inside a box is a click on its
// number, also where the box reaches beyond the number's label.
class TicketPicture : public QWidget {
    Q_OBJECT
public:
    explicit TicketPicture(QWidget* parent = nullptr);

    // The number whose box holds a point of the picture, or 0.
    int numberAt(QPoint point) const;

Q_SIGNALS:
    void boxClicked(int number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A rectangle in twips of the tab page, in the picture's own pixels.
    QRectF toPixels(const QRectF& twips) const;

    int pressed_ = 0;
};

// The place in twips, relative to the tab control, of the label of ticket number n (1 to 49),
// and of the box drawn round it.
QRect ticketLabelTwips(int number);
QRect ticketBoxTwips(int number);
