/*
 * Closes the running program over unstored work on one of its pages and checks what it asks, what
 * each answer does and what is stored afterwards. workNamed() turns a row's text into a tab and a
 * function that leaves work there; one draw, one line and one win are stored, the program opens on
 * that tab, and then the function runs. Dialogs are answered from a script, so an answer has to be
 * queued before the step that raises the question. The second test covers the opposite case,
 * states in which closing must raise no dialog.
 */
#include "analysis/AnalysisPage.h"
#include "app/TabControl.h"
#include "draws/DrawsPage.h"
#include "options/OptionsPage.h"
#include "statistics/StatisticsData.h"
#include "support/PageFixture.h"
#include "support/TestRegistry.h"
#include "syndicate/SyndicatePage.h"
#include "widgets/ClickableLabel.h"
#include "winnings/WinningsPage.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

using Answer = ScriptedDialogs::Answer;
const QString discardQuestion = QStringLiteral("Discard the changes you have not saved?");

// Work left on a page, none of it stored.
struct Work {
    Tab tab;
    std::function<void(PageFixture&)> leave;
};

// Selects the text, presses Delete and types, so the edit sees a user's input; a setText() call
// would not emit textEdited.
void retype(PageFixture& fixture, const char* box, const QString& text) {
    auto* edit = fixture.find<QLineEdit>(QString::fromLatin1(box));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    fixture.type(edit, text);
}

Work workNamed(const QString& name) {
    if (name == QLatin1String("an amount"))
        return {Tab::Main, [](PageFixture& f) {
                    // The amount has to differ from the one the page loaded: the second test shows
                    // that retyping the same amount is not work.
                    retype(f, "txtBonusNumberWin", QStringLiteral("£5.00"));
                }};
    if (name == QLatin1String("the draw days"))
        return {Tab::Main, [](PageFixture& f) {
                    // Clicking a radio button that is already checked changes nothing, so this is
                    // work only while the page opens with another choice.
                    QTest::mouseClick(f.find<QRadioButton>(QStringLiteral("optWednesday")),
                                      Qt::LeftButton);
                }};
    if (name == QLatin1String("a draw half entered"))
        return {Tab::Draws, [](PageFixture& f) {
                    f.press("cmdAddDraw");
                    DrawsPage* page = f.run.main()->drawsPage;
                    page->cboDate->setCurrentIndex(0);
                    // Two balls are chosen where a stored draw has six and a bonus, so the
                    // question must come for incomplete work too.
                    QTest::mouseClick(page->lblDrawnBall[4], Qt::LeftButton);
                    QTest::mouseClick(page->lblDrawnBall[9], Qt::LeftButton);
                }};
    if (name == QLatin1String("a draw changed"))
        return {Tab::Draws, [](PageFixture& f) {
                    // Row 0 is the draw from storeOneOfEach(), the only one there is.
                    f.doubleClickRow("lstDraws", 0);
                    DrawsPage* page = f.run.main()->drawsPage;
                    QTest::mouseClick(page->lblBall[0], Qt::LeftButton);
                    QTest::mouseClick(page->lblDrawnBall[0], Qt::LeftButton);
                }};
    if (name == QLatin1String("a line begun"))
        return {Tab::Syndicate, [](PageFixture& f) {
                    QTest::mouseClick(f.run.main()->syndicatePage->lblTicket[6], Qt::LeftButton);
                }};
    if (name == QLatin1String("a line changed"))
        return {Tab::Syndicate, [](PageFixture& f) {
                    f.doubleClickRow("lstLines", 0);
                    // The stored name is Family, which the test looks for again after Yes to show
                    // that this one was not written.
                    retype(f, "txtName", QStringLiteral("Renamed"));
                }};
    // Reached for "an amount being corrected" but also for any name not matched above, so a new
    // kind of work needs its own branch or it silently repeats the Winnings case.
    return {Tab::Winnings, [](PageFixture& f) {
                f.doubleClickRow("lstWinnings", 0);
                f.type(f.find<QLineEdit>(QStringLiteral("txtAmount")), QStringLiteral("5"));
            }};
}

// The win repeats the date of the draw and the name and balls of the line, and that line shares 3
// and 11 with the draw.
void storeOneOfEach(const DataFolder& folder) {
    storeDraw(folder, QDate(1999, 6, 5), {3, 11, 19, 27, 38, 45}, 7);
    storeLine(folder, QStringLiteral("Family"), {1, 3, 11, 20, 30, 40});
    storeWin(folder, {QDate(1999, 6, 5), QStringLiteral("Family"), {1, 3, 11, 20, 30, 40}});
}

} // namespace

// Closing the program over work not stored asks first; No, the default, keeps it open with the
// work as it was.
class UnsavedChangesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void exitOverUnsavedWorkAsks_data() {
        QTest::addColumn<QString>("work");
        QTest::addColumn<bool>("fromMenu");
        // Seven kinds of work, each closed in two ways, make 14 rows. The text is also the key
        // workNamed() looks up, so both must be spelt alike.
        for (const char* work :
             {"an amount", "the draw days", "a draw half entered", "a draw changed", "a line begun",
              "a line changed", "an amount being corrected"}) {
            QTest::addRow("%s, Exit", work) << QString::fromLatin1(work) << true;
            QTest::addRow("%s, title bar", work) << QString::fromLatin1(work) << false;
        }
    }
    void exitOverUnsavedWorkAsks() {
        QFETCH(QString, work);
        QFETCH(bool, fromMenu);
        const Work left = workNamed(work);
        PageFixture fixture(left.tab);
        // Stored before open(), so that the lists have their rows when the work function
        // double-clicks one.
        storeOneOfEach(fixture.folder);
        QVERIFY(fixture.open());
        left.leave(fixture);
        // The checks below count boxes from zero, so leaving the work must not have raised one.
        QVERIFY(fixture.dialogs().boxes.isEmpty());
        MainWindow* main = fixture.run.main();
        const auto close = [&] {
            if (fromMenu)
                main->mnuExit->trigger();
            else
                main->close();
        };

        fixture.dialogs().expect(Answer::No);
        close();
        // Read as soon as close() returns: the question is asked and answered inside that call.
        QCOMPARE(fixture.dialogs().texts(), QStringList{discardQuestion});
        QCOMPARE(fixture.dialogs().boxes.at(0).defaultButton, QStringLiteral("No"));
        QVERIFY(!fixture.run.ended);
        QVERIFY(main->isVisible());
        // Pages in tab order, because indexOf() picks from this array; a tab added or moved needs
        // the same change here.
        const std::array<TabPage*, TabCount> pages{main->optionsPage, main->drawsPage,
                                                   main->syndicatePage, main->winningsPage,
                                                   main->analysisPage};
        QVERIFY(pages[std::size_t(indexOf(left.tab))]->hasUnsavedWork());

        // Dismissing the question must count as No. The size of 2 also shows that the first No did
        // not stop the program from asking again.
        fixture.dialogs().expect(Answer::Dismiss);
        close();
        QCOMPARE(fixture.dialogs().boxes.size(), 2);
        QVERIFY(!fixture.run.ended);
        QVERIFY(main->isVisible());

        fixture.dialogs().expect(Answer::Yes);
        close();
        // The program may still be ending when close() returns, so wait up to five seconds before
        // looking at what is stored.
        QVERIFY(QTest::qWaitFor([&] { return fixture.run.ended; }, 5000));
        QCOMPARE(fixture.dialogs().boxes.size(), 3);
        // The work was let go, not stored.
        QCOMPARE(fixture.stored(QStringLiteral("SELECT count(*) FROM Draws")),
                 QStringList{QStringLiteral("1")});
        QCOMPARE(fixture.stored(QStringLiteral("SELECT Name FROM Lines")),
                 QStringList{QStringLiteral("Family")});
        QCOMPARE(fixture.stored(QStringLiteral("SELECT Amount FROM Winnings")),
                 QStringList{QStringLiteral("100000")});
    }

    // What is stored, or the same as stored, is nothing to lose; leaving a page drops its work
    // without a question, as before.
    void nothingToLoseAsksNothing_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("untouched") << "untouched";
        QTest::newRow("an amount retyped as it is") << "same amount";
        QTest::newRow("an amount updated") << "updated";
        QTest::newRow("a draw opened, unchanged") << "draw opened";
        QTest::newRow("a line opened, unchanged") << "line opened";
        QTest::newRow("a line begun, then another tab") << "tab left";
    }
    void nothingToLoseAsksNothing() {
        QFETCH(QString, what);
        PageFixture fixture(Tab::Main);
        storeOneOfEach(fixture.folder);
        QVERIFY(fixture.open());
        MainWindow* main = fixture.run.main();
        if (what == QLatin1String("same amount")) {
            // A trailing blank here and a missing pound sign below change the text but not the
            // amount, so work cannot be told by comparing texts.
            retype(fixture, "txtOneNumberWin", main->optionsPage->txtOneNumberWin->text() + u' ');
            retype(fixture, "txtTwoNumberWin",
                   main->optionsPage->txtTwoNumberWin->text().remove(u'£'));
        } else if (what == QLatin1String("updated")) {
            retype(fixture, "txtBonusNumberWin", QStringLiteral("£5.00"));
            // The update raises a box of its own, which is why the boxes are counted only after
            // these branches.
            fixture.dialogs().expectOk();
            fixture.press("cmdOptionsUpdate");
        } else if (what == QLatin1String("draw opened")) {
            main->SSTab1->setCurrentIndex(indexOf(Tab::Draws));
            fixture.doubleClickRow("lstDraws", 0);
            // Without this check the row would pass even if the double click had opened nothing.
            QVERIFY(main->drawsPage->ModifyingDraw);
        } else if (what == QLatin1String("line opened")) {
            main->SSTab1->setCurrentIndex(indexOf(Tab::Syndicate));
            fixture.doubleClickRow("lstLines", 0);
            QVERIFY(main->syndicatePage->cmdModifyLine->isEnabled());
        } else if (what == QLatin1String("tab left")) {
            main->SSTab1->setCurrentIndex(indexOf(Tab::Syndicate));
            QTest::mouseClick(main->syndicatePage->lblTicket[6], Qt::LeftButton);
            // Proves there was work to drop; the ChosenCount of 0 after coming back proves that
            // leaving the tab dropped it.
            QVERIFY(main->syndicatePage->hasUnsavedWork());
            main->SSTab1->setCurrentIndex(indexOf(Tab::Winnings));
            main->SSTab1->setCurrentIndex(indexOf(Tab::Syndicate));
            QCOMPARE(main->syndicatePage->ChosenCount, 0);
        }
        // Only a dialog raised by exit() can change this count. "untouched" matches no branch and
        // comes straight here.
        const qsizetype boxes = fixture.dialogs().boxes.size();
        QVERIFY(fixture.run.exit());
        QCOMPARE(fixture.dialogs().boxes.size(), boxes);
    }
};

DRAWKEEP_TEST(UnsavedChangesTest)
#include "UnsavedChangesTest.moc"
