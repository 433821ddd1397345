#pragma once

#include "pagebase/HintRow.h"
#include "pagebase/Tab.h"

#include <QList>
#include <QWidget>

class QPushButton;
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

    // The button that Return in one of the page's text boxes presses ("Update", "Add Line"), and
    // the one that Escape presses (the Cancel of an edit in progress). The main window presses
    // them only while they are shown and enabled.
    virtual QPushButton* mainButton() const { return nullptr; }
    virtual QPushButton* cancelButton() const { return nullptr; }

    // Whether the page holds work the user has not stored and would lose with the program: the
    // main window asks before it closes over it. Entering the page again drops the work unasked.
    virtual bool hasUnsavedWork() const { return false; }

Q_SIGNALS:
    // Asks the main window to run its tab-entry routine for the page shown, as a Cancel button or
    // a button that has just written to a table does.
    void reenterRequested();
    // Asks the main window to make another page current, which enters it.
    void showTabRequested(Tab tab);
    // A passing word for the window's status line ("Report sent to ...").
    void statusMessage(const QString& text);

protected:
    AppContext& context_;
};
