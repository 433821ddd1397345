/*
 * Links each control to the one before it; an empty or one-item list sets nothing.
 */
#include "widgets/TabOrder.h"

#include <QWidget>

void chainTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
