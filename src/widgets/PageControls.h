#pragma once

#include "widgets/Twips.h"

#include <QFlags>
#include <QRect>
#include <QString>

class QFont;
class QLabel;
class QPushButton;
class QWidget;

// Makes a control of the layout: its object name and its place in twips.
template <class Control, class... Args>
Control* addControl(QWidget* parent, const QString& name, QRect twips, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    placeTwips(control, twips.x(), twips.y(), twips.width(), twips.height());
    return control;
}

// A button of the layout, in the window's face, or in the face the layout gives it. An "&" in
// the caption marks its access key.
QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, QRect twips);
QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, QRect twips,
                       const QFont& face);

enum class LabelStyle { Plain = 0, Bold = 1, Underline = 2, AlignRight = 4, Centre = 8 };
Q_DECLARE_FLAGS(LabelStyles, LabelStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(LabelStyles)

// A caption label of the layout; name may be empty for labels nothing refers to.
QLabel* addLabel(QWidget* parent, const QString& caption, QRect twips,
                 LabelStyles style = LabelStyle::Plain, const QString& name = {});
