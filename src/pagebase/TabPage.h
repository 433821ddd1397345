#pragma once

#include "pagebase/HintRow.h"
#include "pagebase/Tab.h"

#include <QList>
#include <QWidget>

struct AppContext;

// One page of the main window's tab control. enter() rebuilds it from the tables each time the
// page is shown; the main window calls it under the handler guard. A page knows nothing of the
// window around it: it asks through its signals.
class TabPage : public QWidget {
    Q_OBJECT
public:
    explicit TabPage(AppContext& context, QWidget* parent = nullptr)
        : QWidget(parent), context_(context) {}

    virtual void enter() = 0;

    // The page's hinted controls, and the surfaces over which the pointer hides a hint.
    virtual QList<HintRow> hintRows() const = 0;
    virtual QList<QWidget*> hintHidingSurfaces() const { return {}; }

Q_SIGNALS:
    // Asks the main window to run its tab-entry routine for the page shown, as a Cancel button or
    // a button that has just written to a table does.
    void reenterRequested();
    // Asks the main window to make another page current, which enters it.
    void showTabRequested(Tab tab);

protected:
    AppContext& context_;
};
