#pragma once

#include <QString>

class QWidget;

// A control that shows a hint near its bottom-right corner: its tag text and the offsets, in
// twips, that place the hint from that corner.
struct HintRow {
    QWidget* control;
    QString tag;
    int topOffset;
    int leftOffset;
};
