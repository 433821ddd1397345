/*
 * Watches key presses for the whole application and turns plain Return and Escape into button
 * clicks. The current page is asked for at each key, so the filter follows the tab shown.
 */
#include "app/PageKeys.h"

#include "pagebase/TabPage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A false result lets the key go on to its widget; true consumes it, so a dialog's default button
// is not pressed as well.
bool presses(QPushButton* button) {
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

} // namespace

PageKeys::PageKeys(QWidget* mainWindow, std::function<TabPage*()> currentPage)
    : QObject(mainWindow), mainWindow_(mainWindow), currentPage_(std::move(currentPage)) {
    qApp->installEventFilter(this);
}

PageKeys::~PageKeys() {
    qApp->removeEventFilter(this);
}

bool PageKeys::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees events for every object; only the focused widget's counts.
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier and passes; Shift+Return does not.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* focus = static_cast<QWidget*>(watched);
    const bool inMainWindow = focus->window() == mainWindow_;
    TabPage* page = currentPage_();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(focus))
            return presses(button);
        if (inMainWindow && qobject_cast<QLineEdit*>(focus) && page && page->isAncestorOf(focus))
            return presses(page->mainButton());
        return false;
    case Qt::Key_Escape:
        return inMainWindow && page && presses(page->cancelButton());
    default:
        return false;
    }
}
