/*
 * Drives one tab of a running program: the tab is picked by index, widgets are found by object
 * name through run, and input goes in as Qt test events. open() comes first, because page() and
 * reopen() reach the tabs through run.main(), which gives null while there is no main window.
 */
#include "support/PageFixture.h"

#include "app/TabControl.h"

#include <QTest>

namespace {

AppFiles throughLayer(AppFiles files, const QString& vfs) {
    files.Vfs = vfs;
    return files;
}

} // namespace

// The class declares folder before run, so the path exists when run is built and the folder
// outlives the program.
PageFixture::PageFixture(Tab tab, const QString& vfs)
    : run(throughLayer(AppFiles::inFolder(folder.path()), vfs)), tab_(tab) {}

bool PageFixture::open() {
    if (!run.start())
        return false;
    run.main()->SSTab1->setCurrentIndex(indexOf(tab_));
    return page()->isVisible();
}

void PageFixture::reopen() {
    TabControl* tabs = run.main()->SSTab1;
    // Goes by way of another tab, so that the index really changes: Main, or Draws when the page
    // is Main itself.
    tabs->setCurrentIndex(indexOf(tab_ == Tab::Main ? Tab::Draws : Tab::Main));
    tabs->setCurrentIndex(indexOf(tab_));
}

QWidget* PageFixture::page() const {
    return run.main()->SSTab1->widget(indexOf(tab_));
}

QPushButton* PageFixture::button(const char* objectName) const {
    return find<QPushButton>(QString::fromLatin1(objectName));
}

void PageFixture::press(const char* objectName) const {
    QTest::mouseClick(button(objectName), Qt::LeftButton);
}

void PageFixture::type(QWidget* box, const QString& text) const {
    for (qsizetype i = 0; i < text.size();) {
        // A character stored as a surrogate pair goes out as one key event, never as two halves:
        // "a" followed by an emoji has size 3 but gives two events, of lengths 1 and 2.
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length;
    }
}

ListBox* PageFixture::list(const char* objectName) const {
    return find<ListBox>(QString::fromLatin1(objectName));
}

QStringList PageFixture::listed(const char* objectName) const {
    return listedRows(list(objectName));
}

QPoint PageFixture::rowCentre(const char* listName, int row) const {
    return rowRect(list(listName), row).center();
}

void PageFixture::selectRow(const char* listName, int row) const {
    QTest::mouseClick(list(listName)->viewport(), Qt::LeftButton, {}, rowCentre(listName, row));
}

void PageFixture::doubleClickRow(const char* listName, int row) const {
    QTest::mouseDClick(list(listName)->viewport(), Qt::LeftButton, {}, rowCentre(listName, row));
}
