#pragma once

#include <QWidget>

struct AppContext;

// One page of the main window's tab control. enter() rebuilds it from the tables each time the
// page is shown; the main window calls it under the handler guard.
class TabPage : public QWidget {
    Q_OBJECT
public:
    explicit TabPage(AppContext& context, QWidget* parent = nullptr)
        : QWidget(parent), context_(context) {}

    virtual void enter() = 0;

Q_SIGNALS:
    // Asks the main window to run its tab-entry routine for the page shown, as a Cancel button or
    // a button that has just written to a table does.
    void reenterRequested();

protected:
    AppContext& context_;
};
