#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {

int show(const QString& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, AppTitle, text, buttons, QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    return box.exec();
}

} // namespace

void QtDialogs::notice(const QString& text) {
    show(text, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtDialogs::confirm(const QString& text) {
    return show(text, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

void QtDialogs::error(const QString& text) {
    show(text, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok);
}
