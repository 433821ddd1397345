/*
 * Lays out a fixed-size frameless box with a message and one OK button, and draws its border by
 * hand.
 */
#include "app/StartupWindow.h"

#include "app/CentreForm.h"
#include "common/Program.h"
#include "widgets/LayoutFont.h"
#include "widgets/PageControls.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

StartupWindow::StartupWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Startup"));
    setWindowTitle(ProgramTitle);
    setFont(windowFont());
    setFixedSize(5400 / TwipsPerPixel, 1920 / TwipsPerPixel);
    lblNoData = addLabel(this, NoDataText, {300, 240, 4800, 900}, LabelStyle::Plain,
                         QStringLiteral("lblNoData"));
    lblNoData->setWordWrap(true);
    cmdOK = addButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), {2160, 1320, 1095, 375});
    cmdOK->setDefault(true);
    CentreForm(this);
}

// QDialog::reject() is not called, so Escape alone does not hide the box; what follows depends on
// what is connected to the button's clicked signal.
void StartupWindow::reject() {
    cmdOK->click();
}

void StartupWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // An outline drawn with a one-pixel pen reaches one pixel past the width and height, hence -1
    // here and -5 for the inset of 4.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(rect().adjusted(4, 4, -5, -5));
}
