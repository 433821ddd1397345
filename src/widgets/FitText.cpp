#include "widgets/FitText.h"

#include <QLabel>

namespace {

// Below this the text would no longer be read at a glance.
constexpr double smallestPoints = 6.0;

} // namespace

void shrinkToFit(QLabel* label) {
    const int room = label->contentsRect().width() - 2 * label->margin();
    QFont font = label->font();
    while (QFontMetrics(font).horizontalAdvance(label->text()) > room &&
           font.pointSizeF() - 0.25 >= smallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}
