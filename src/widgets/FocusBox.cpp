/*
 * Takes the focus first and selects afterwards, so the selection stands.
 */
#include "widgets/FocusBox.h"

#include <QLineEdit>

void focusWholeText(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
}
