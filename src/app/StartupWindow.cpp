#include "app/StartupWindow.h"

#include "app/CentreForm.h"
#include "widgets/PageControls.h"

#include <QPainter>
#include <QPushButton>

StartupWindow::StartupWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Startup"));
    setWindowTitle(QStringLiteral("Drawkeep"));
    setFixedSize(3600 / TwipsPerPixel, 1560 / TwipsPerPixel);
    cmdOK = addButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), {1260, 960, 1095, 375});
    cmdOK->setDefault(true);
    CentreForm(this);
}

void StartupWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(rect().adjusted(4, 4, -5, -5));
}
