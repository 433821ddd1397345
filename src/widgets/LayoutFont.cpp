/*
 * Builds fonts from a family, a point size and style flags. The public functions differ in the
 * family they name, and the window's font is plain Arial at 8.25 points.
 */
#include "widgets/LayoutFont.h"

namespace {

QFont layoutFont(const QString& family, double points, FontStyles styles) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(styles.testFlag(FontStyle::Bold));
    font.setItalic(styles.testFlag(FontStyle::Italic));
    return font;
}

} // namespace

QFont timesFont(double points, FontStyles styles) {
    return layoutFont(QStringLiteral("Times New Roman"), points, styles);
}

QFont arialFont(double points, FontStyles styles) {
    return layoutFont(QStringLiteral("Arial"), points, styles);
}

QFont windowFont() {
    return arialFont(8.25);
}
