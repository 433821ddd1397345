/*
 * Creates buttons and labels through addControl, which names and places them, and then applies the
 * face, style and alignment asked for.
 */
#include "widgets/PageControls.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, QRect twips) {
    return addControl<QPushButton>(parent, name, twips, caption);
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, QRect twips,
                       const QFont& face) {
    QPushButton* button = addButton(parent, name, caption, twips);
    button->setFont(face);
    return button;
}

QLabel* addLabel(QWidget* parent, const QString& caption, QRect twips, LabelStyles style,
                 const QString& name) {
    auto* label = addControl<QLabel>(parent, name, twips, caption);
    // Starts from the label's own font, so that its family and size are kept.
    QFont font = label->font();
    font.setBold(style.testFlag(LabelStyle::Bold));
    font.setUnderline(style.testFlag(LabelStyle::Underline));
    label->setFont(font);
    Qt::Alignment align = Qt::AlignTop;
    // AlignRight wins where Centre is set as well.
    if (style.testFlag(LabelStyle::AlignRight))
        align |= Qt::AlignRight;
    else if (style.testFlag(LabelStyle::Centre))
        align |= Qt::AlignHCenter;
    else
        align |= Qt::AlignLeft;
    label->setAlignment(align);
    // The height is still in twips here: a label of 300 (15 points) stays on one line, a taller
    // one wraps.
    label->setWordWrap(twips.height() > 300);
    return label;
}
