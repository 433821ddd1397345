/*
 * Shows the wait cursor, pushed onto Qt's override stack once however often busy() repeats.
 */
#include "platform/Pointer.h"

#include <QApplication>
#include <QCursor>

void QtPointer::busy() {
    if (!busy_)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    busy_ = true;
}

void QtPointer::normal() {
    if (busy_)
        QApplication::restoreOverrideCursor();
    busy_ = false;
}
