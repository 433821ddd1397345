#pragma once

#include "pagebase/Tab.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/ShownRows.h"

#include <QPushButton>
#include <QStringList>

// One page of a system running on a folder of its own, driven through its widgets as a user
// would: open the tab, press buttons, type, read the lists, and read what the data file holds.
class PageFixture {
public:
    // vfs: the engine's file layer the program reaches its data file through (its own when empty).
    explicit PageFixture(Tab tab, const QString& vfs = {});

    DataFolder folder;
    RunningApp run;

    // Starts the system and switches to the page's tab; true once the page is shown.
    bool open();
    // Enters the page again through its tab, from another tab.
    void reopen();

    ScriptedDialogs& dialogs() { return run.scripted.dialogs; }
    QWidget* page() const;
    template <class T> T* find(const QString& name) const { return run.find<T>(name); }
    QPushButton* button(const char* objectName) const;

    // A mouse click on the button of that name.
    void press(const char* objectName) const;
    // Types text into box one character at a time, as a keyboard would.
    void type(QWidget* box, const QString& text) const;

    ListBox* list(const char* objectName) const;
    // The rows the list shows, in order.
    QStringList listed(const char* objectName) const;
    void selectRow(const char* listName, int row) const;
    void doubleClickRow(const char* listName, int row) const;

    // What the data file holds: each row as its columns joined by "|".
    QStringList stored(const QString& query, const QVariantList& values = {}) const {
        return folder.query(query, values);
    }

private:
    QPoint rowCentre(const char* listName, int row) const;

    Tab tab_;
};
