// Built with a logic library alone: a widget must not link.
#include "draws/logic/CandidateDates.h"

#include <QtWidgets/QWidget>

int main() {
    QWidget widget;
    return widget.isVisible();
}
