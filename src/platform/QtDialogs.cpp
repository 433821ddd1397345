#include "common/Program.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace {

// A short notice ("Line Saved...") makes a box narrower than its own title bar, whose title the
// window manager then cuts. The box is kept wide enough for the title in a bold face, the
// window's icon and the title bar's three buttons.
int titleBarWidth(const QMessageBox& box) {
    QFont titleFace = box.font();
    titleFace.setBold(true);
    const int button = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    return QFontMetrics(titleFace).horizontalAdvance(box.windowTitle()) + 5 * button;
}

void prepare(QMessageBox& box, QWidget* window) {
    // In the face of the window it speaks for, as every control without a face of its own.
    if (window)
        box.setFont(window->font());
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(
            new QSpacerItem(titleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
}

int show(const QString& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton defaultButton) {
    QWidget* window = QApplication::activeWindow();
    QMessageBox box(icon, ProgramTitle, text, buttons, window);
    // Escape and the title bar put a question away unanswered: an unseen button of their own
    // tells them from a click on No.
    if (buttons.testFlag(QMessageBox::No)) {
        QPushButton* away = box.addButton(QMessageBox::Cancel);
        away->hide();
        box.setEscapeButton(away);
    }
    box.setDefaultButton(defaultButton);
    prepare(box, window);
    return box.exec();
}

} // namespace

void QtDialogs::notice(const QString& text) {
    show(text, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtDialogs::confirm(const QString& text, DefaultAnswer answer) {
    const int chosen = show(text, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No,
                            answer == DefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    if (chosen == QMessageBox::Cancel)
        throw QuestionDismissed{};
    return chosen == QMessageBox::Yes;
}

void QtDialogs::error(const QString& text) {
    show(text, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok);
}

int QtDialogs::choose(const QString& text, const QStringList& choices, int escapeChoice) {
    QWidget* window = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, ProgramTitle, text, QMessageBox::NoButton, window);
    box.setObjectName(QStringLiteral("ChoiceBox"));
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons << box.addButton(choice, QMessageBox::ActionRole);
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.value(0)));
    box.setEscapeButton(buttons.value(escapeChoice));
    prepare(box, window);
    box.exec();
    const int chosen = int(buttons.indexOf(box.clickedButton()));
    return chosen < 0 ? escapeChoice : chosen;
}
