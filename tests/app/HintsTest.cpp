/*
 * Moves a simulated pointer over the running program and checks when the one hint label, "Tip",
 * shows, what it says and where it stands. init gives each test a fresh data folder and a program
 * not yet started, so a test can seed the folder before calling start; cleanup ends the program
 * and checks that no dialog was shown. A test brings a control to the front with control(), moves
 * onto it with moveOnto() and then reads the label. Places are compared in twips, as the layout
 * gives them, and once in pixels as drawn.
 */
#include "app/TabControl.h"
#include "options/OptionsPage.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/SeedRows.h"
#include "support/ShownRows.h"
#include "support/TestRegistry.h"
#include "widgets/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// A point of w where w itself, not one of its children, is under the pointer.
QPoint bareSpot(QWidget* w) {
    // childAt takes a point in the window's own coordinates and gives the innermost visible child
    // there, so a spot covered by a child of w or by an overlapping sibling is passed over. For
    // the window itself it would find nothing, so w has to be a child widget.
    QWidget* window = w->window();
    // Tries every second pixel inside a one-pixel margin, starting at (1, 1), so a point that is
    // found is never null. A bare strip one pixel wide can be missed.
    for (int y = 1; y < w->height() - 1; y += 2) {
        for (int x = 1; x < w->width() - 1; x += 2) {
            if (window->childAt(w->mapTo(window, QPoint(x, y))) == w)
                return {x, y};
        }
    }
    // This records the failure but does not leave the test. The null point then goes back to the
    // caller, and moveOnto takes it as the centre.
    QTest::qFail(qPrintable(QStringLiteral("%1 has no bare spot").arg(w->objectName())), __FILE__,
                 __LINE__);
    return {};
}

// Moves the pointer onto w. The pointer is first nudged within w, so a move is made even when
// it already stood on that very spot.
void moveOnto(QWidget* w, QPoint at = {}) {
    // A null point stands for the centre, so the corner (0, 0) itself cannot be asked for.
    if (at.isNull())
        at = w->rect().center();
    // From x = 50 the nudge goes to 49, from x = 1 to 2. Stepping left from (1, 0) would give (0,
    // 0), which QTest::mouseMove takes as the centre.
    QTest::mouseMove(w, at + QPoint(at.x() > 1 ? -1 : 1, 0));
    QTest::mouseMove(w, at);
}

} // namespace

class HintsTest : public QObject {
    Q_OBJECT
private:
    // Declared before the program that works in it, so it is also destroyed after it.
    std::unique_ptr<DataFolder> folder;
    std::unique_ptr<RunningApp> run;

    // Looked up by name on each call, in the running program, so the program must have been
    // started first.
    QLabel* tip() const { return run->find<QLabel>(QStringLiteral("Tip")); }
    void showTab(int tab) { run->main()->SSTab1->setCurrentIndex(tab); }
    // The control made visible on its tab and raised above any control sharing its place.
    QWidget* control(int tab, const QString& name) {
        // The tab comes first, because a control on a page that is not current stays invisible
        // even after show(). Changing the tab this way moves no pointer. The result is null when
        // no widget has the name.
        showTab(tab);
        QWidget* c = run->find<QWidget>(name);
        if (c) {
            c->show();
            c->raise();
        }
        return c;
    }

private Q_SLOTS:
    // Runs before each data row too, so no hint or option setting carries over from one row to the
    // next.
    void init() {
        folder = std::make_unique<DataFolder>();
        run = std::make_unique<RunningApp>(folder->path());
    }
    void cleanup() {
        // A test that stopped before its start has no main window, and then there is nothing to
        // exit.
        if (run->main())
            QVERIFY(run->exit());
        QCOMPARE(run->scripted.dialogs.pending(), 0);
        QVERIFY(run->scripted.dialogs.boxes.isEmpty());
        // The program goes before the folder its files are in, and both before the check for
        // leftovers.
        run.reset();
        folder.reset();
        checkNothingLeftBehind();
    }

    void theTipLabel() {
        QVERIFY(run->start());
        QLabel* label = tip();
        QVERIFY(label);
        // The label belongs to the tab control and not to a page, so one label serves the five
        // tabs and its place is counted in the tab control's frame.
        QCOMPARE(label->parentWidget(), run->main()->SSTab1);
        QVERIFY(!label->isVisible());
        QCOMPARE(label->palette().color(label->backgroundRole()), QColor(192, 192, 0));
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->frameShape(), QFrame::Box);
        QCOMPARE(label->font().family(), QStringLiteral("Arial"));
        QCOMPARE(label->font().pointSizeF(), 8.25);
    }

    // Each hinted control carries its tag, and its hint is placed by its own two offsets.
    void eachControlShowsItsHint_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("topOffset");
        QTest::addColumn<int>("leftOffset");
        // The control's object name is the name of the data row as well, so a failure tells which
        // control it was. The two numbers are twips, up from the control's bottom edge and left
        // from its right edge.
        const auto row = [](int tab, const char* name, const char* tag, int top, int left) {
            QTest::newRow(name) << tab << QString::fromLatin1(name) << QString::fromLatin1(tag)
                                << top << left;
        };
        row(0, "cmdOptionsUpdate", "Save the changes made to your personal options.", 650, 3500);
        row(1, "cmdAddDraw", "Add a draw to the database.", 500, 3500);
        row(1, "cmdSaveDraw", "Save the draw details.", 10, 1800);
        row(1, "cmdModifyDraw", "Modify The Selected Draw.", 650, 1500);
        row(1, "cmdCancelSave", "Cancel and return to viewing draws.", 650, 3000);
        // A top offset of 0 puts the hint's top edge level with the list's bottom edge, so the
        // hint hangs below the list.
        row(1, "lstDraws", "Double Click on Draw to modify.", 0, 3500);
        row(2, "cmdRandom", "Select 6 random numbers.", 700, 2000);
        row(2, "cmdAddLine", "Adds line to database.", 0, 2500);
        row(2, "cmdModifyLine", "Save the modifications made to the line.", 650, 2500);
        row(2, "cmdDeleteLine", "Delete the Syndicate line.", 650, 2500);
        row(2, "cmdCancelLine", "Cancel the changes made to the line.", 650, 2500);
        row(2, "lstLines", "Double click on line to modify.", 3000, 6600);
        row(3, "lstWinnings", "Double click on line to edit amount won.", 0, 5500);
        row(3, "cmdUpdateAmount", "Update the winning amount.", 650, 500);
        row(3, "cmdCancelUpdate", "Cancel and return to view mode.", 650, 500);
        row(3, "CmdPrintWinnings", "Print the winnings report.", 700, 500);
        row(4, "cmdDrawsGraph", "Display the graph for Draw numbers.", 650, 2500);
        row(4, "cmdBonusGraph", "Display the graph for the Bonus numbers.", 650, 3500);
        row(4, "cmdSyndicateGraph", "Display the graph for your Syndicate.", 0, 2500);
    }
    void eachControlShowsItsHint() {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QFETCH(QString, tag);
        QFETCH(int, topOffset);
        QFETCH(int, leftOffset);
        QVERIFY(run->start());
        QWidget* c = control(tab, name);
        QVERIFY(c);
        QCOMPARE(c->property("tag").toString(), tag);
        moveOnto(c);
        QVERIFY(tip()->isVisible());
        QCOMPARE(tip()->text(), tag);
        const QRectF place = twipsRect(c);
        // The offsets are taken from the bottom-right corner, so a control that grows or moves
        // takes its hint with that corner.
        QCOMPARE(twipsRect(tip()).top(), place.top() + place.height() - topOffset);
        QCOMPARE(twipsRect(tip()).left(), place.left() + place.width() - leftOffset);
        // Sized to its one line of text, and drawn in the tab control's frame, not the page's:
        // its corner lies the offsets in from the control's bottom-right corner as drawn.
        QCOMPARE(tip()->size(), tip()->sizeHint());
        const QPoint corner = c->mapTo(run->main()->SSTab1, QPoint(c->width(), c->height()));
        const QPoint expected = corner - QPoint(leftOffset, topOffset) / TwipsPerPixel;
        // The same place measured in whole pixels. Going from twips to pixels rounds, so a
        // difference of 2 pixels in all is let through.
        QVERIFY2((tip()->pos() - expected).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(tip()->x()).arg(tip()->y())));
    }

    void theLayoutsWorkedExamples_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRectF>("controlPlace");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("left");
        // The top is 5040 + 375 - 650 = 4765 and the left is 7440 + 1335 - 3500 = 5275.
        QTest::newRow("Update") << 0 << QStringLiteral("cmdOptionsUpdate")
                                << QRectF(7440, 5040, 1335, 375) << 4765.0 << 5275.0;
        // The top offset equals the list's height, so the hint starts level with the list's top:
        // 1560 + 3000 - 3000 = 1560. The left is 4560 + 4455 - 6600 = 2415.
        QTest::newRow("lstLines") << 2 << QStringLiteral("lstLines")
                                  << QRectF(4560, 1560, 4455, 3000) << 1560.0 << 2415.0;
    }
    void theLayoutsWorkedExamples() {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QFETCH(QRectF, controlPlace);
        QFETCH(double, top);
        QFETCH(double, left);
        QVERIFY(run->start());
        QWidget* c = control(tab, name);
        // Checked before the hint, so that a control moved in the layout fails here and not as a
        // wrongly placed hint.
        QCOMPARE(twipsRect(c), controlPlace);
        moveOnto(c);
        QVERIFY(tip()->isVisible());
        QCOMPARE(twipsRect(tip()).top(), top);
        QCOMPARE(twipsRect(tip()).left(), left);
    }

    // A list takes the pointer in its viewport: that is the list too.
    void aListsRowsShowItsHint() {
        // Seeded before the start, so the list has its row once the program is up; the count below
        // confirms it.
        seed::line(*folder, QStringLiteral("Family"), {1, 2, 3, 4, 5, 6});
        QVERIFY(run->start());
        auto* list = static_cast<ListBox*>(control(2, QStringLiteral("lstLines")));
        QCOMPARE(list->count(), 1);
        moveOnto(list->viewport(), rowRect(list, 0).center());
        QVERIFY(tip()->isVisible());
        QCOMPARE(tip()->text(), QStringLiteral("Double click on line to modify."));
    }

    // The hint follows the pointer from hinted control to hinted control, stays over any other
    // control, and only a bare surface takes it away.
    void theHintStaysUntilABareSurface() {
        QVERIFY(run->start());
        OptionsPage* page = run->main()->optionsPage;
        moveOnto(page->cmdOptionsUpdate);
        QVERIFY(tip()->isVisible());
        moveOnto(page->txtBonusNumberWin);
        QVERIFY(tip()->isVisible());
        moveOnto(page->chkToolTips);
        QVERIFY(tip()->isVisible());
        moveOnto(page, bareSpot(page));
        QVERIFY(!tip()->isVisible());

        moveOnto(control(1, QStringLiteral("lstDraws")));
        QCOMPARE(tip()->text(), QStringLiteral("Double Click on Draw to modify."));
        // Kept to show that the label moves to the next control and does not merely change its
        // words.
        const QRectF first = twipsRect(tip());
        moveOnto(run->find<QWidget>(QStringLiteral("cmdAddDraw")));
        QCOMPARE(tip()->text(), QStringLiteral("Add a draw to the database."));
        QVERIFY(twipsRect(tip()) != first);
        moveOnto(run->find<QWidget>(QStringLiteral("lblDrawnBall_0")));
        QVERIFY(tip()->isVisible());
    }

    void everyHidingSurfaceHidesTheHint_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("hinted");
        QTest::addColumn<QString>("surface");
        QTest::newRow("window background") << 0 << "cmdOptionsUpdate"
                                           << "MainClient";
        QTest::newRow("tab control") << 0 << "cmdOptionsUpdate"
                                     << "SSTab1";
        // The empty name stands for the tab strip, which the test reaches through tabBar() instead
        // of by an object name. "page" likewise stands for whichever page is current.
        QTest::newRow("tab strip") << 3 << "CmdPrintWinnings"
                                   << "";
        QTest::newRow("Main page") << 0 << "cmdOptionsUpdate"
                                   << "page";
        QTest::newRow("Analysis page") << 4 << "cmdBonusGraph"
                                       << "page";
        QTest::newRow("first ball") << 1 << "cmdAddDraw"
                                    << "imgBall_0";
        QTest::newRow("last ball") << 1 << "lstDraws"
                                   << "imgBall_48";
        QTest::newRow("ticket") << 2 << "cmdRandom"
                                << "Image2";
    }
    void everyHidingSurfaceHidesTheHint() {
        QFETCH(int, tab);
        QFETCH(QString, hinted);
        QFETCH(QString, surface);
        QVERIFY(run->start());
        TabControl* tabs = run->main()->SSTab1;
        moveOnto(control(tab, hinted));
        // The hint has to be showing first, or the check at the end would pass with nothing to
        // hide.
        QVERIFY(tip()->isVisible());
        if (surface.isEmpty()) {
            // The pointer rests on the tab that is already current and does not click; the last
            // check confirms that the tab stayed the same.
            moveOnto(tabs->tabBar(), tabs->tabBar()->tabRect(tab).center());
        } else {
            QWidget* s = surface == u"page" ? tabs->currentWidget() : run->find<QWidget>(surface);
            // The centre of a page or of the window background may be covered by a control, over
            // which the hint would stay, so a spot free of children is looked for.
            moveOnto(s, bareSpot(s));
        }
        QVERIFY(!tip()->isVisible());
        QCOMPARE(tabs->currentIndex(), tab);
    }

    // Switched off, no new hint is shown, but one already showing stays until a bare surface.
    void hintsSwitchedOff() {
        QVERIFY(run->start());
        OptionsPage* page = run->main()->optionsPage;
        moveOnto(page->cmdOptionsUpdate);
        QVERIFY(tip()->isVisible());
        QTest::mouseClick(page->chkToolTips, Qt::LeftButton);
        QVERIFY(!run->app->context().ShowHints);
        // This control has a hint of its own, but with hints off the label keeps the words of the
        // Update button and its top, 4765, even though another tab is now showing.
        moveOnto(control(4, QStringLiteral("cmdDrawsGraph")));
        QVERIFY(tip()->isVisible());
        QCOMPARE(tip()->text(), QStringLiteral("Save the changes made to your personal options."));
        QCOMPARE(twipsRect(tip()).top(), 4765.0);
        QWidget* analysis = run->main()->SSTab1->currentWidget();
        moveOnto(analysis, bareSpot(analysis));
        QVERIFY(!tip()->isVisible());
        // Once hidden, the old hint must not come back over a hinted control while hints are off.
        moveOnto(run->find<QWidget>(QStringLiteral("cmdBonusGraph")));
        QVERIFY(!tip()->isVisible());
    }

    void storedHintsOffShowNoHint() {
        // The options are stored before the start, so the program comes up with hints already off
        // and no click is needed.
        seed::options(*folder, 1, {0, 0, 0, 0, 0, 0, 0});
        QVERIFY(run->start());
        // Shows that the stored setting was read; without it, a hint missing below could have
        // another cause.
        QVERIFY(!run->app->context().ShowHints);
        // Takes one hinted control from each of the five tabs. The first entry has to name
        // std::pair, because the list's type is deduced from it and the bare braces after it are
        // converted to that type.
        for (const auto& [tab, name] : {std::pair{0, "cmdOptionsUpdate"},
                                        {1, "lstDraws"},
                                        {2, "cmdAddLine"},
                                        {3, "CmdPrintWinnings"},
                                        {4, "cmdSyndicateGraph"}}) {
            moveOnto(control(tab, QString::fromLatin1(name)));
            QVERIFY2(!tip()->isVisible(), name);
        }
        // Ticked again, the hints come back at once.
        showTab(0);
        // The tick box is on the first tab, which must be current for the click to reach it. No
        // restart follows, so the setting has to take effect in the running program.
        QTest::mouseClick(run->main()->optionsPage->chkToolTips, Qt::LeftButton);
        moveOnto(run->main()->optionsPage->cmdOptionsUpdate);
        QVERIFY(tip()->isVisible());
    }
};

DRAWKEEP_TEST(HintsTest)
#include "HintsTest.moc"
