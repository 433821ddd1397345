// Built with the store alone: a widget must not link.
#include "store/Database.h"

#include <QtWidgets/QWidget>

int main() {
    Database db;
    QWidget widget;
    return db.isOpen() || widget.isVisible();
}
