#pragma once

#include <QObject>
#include <functional>

class QWidget;
class TabPage;

// Return and Escape as a desktop user expects them. Qt gives Return to the default button of a
// dialog only; here Return presses whatever button has the focus, in any window, and in a text
// box of the main window's page it presses the page's main button ("Update", "Add Line").
// Escape anywhere in the main window presses the page's Cancel while an edit is in progress.
class PageKeys : public QObject {
public:
    PageKeys(QWidget* mainWindow, std::function<TabPage*()> currentPage);
    ~PageKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* mainWindow_;
    std::function<TabPage*()> currentPage_;
};
