#include "support/RunningApp.h"
#include "support/ShownRows.h"
#include "support/TestRegistry.h"
#include "widgets/ClickableLabel.h"
#include "widgets/KeyboardBoard.h"
#include "widgets/LayoutFont.h"
#include "widgets/ListBox.h"
#include "widgets/PageControls.h"
#include "widgets/Twips.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

namespace {

// A board of 49 balls laid out as the Draws page lays them: rows of ten by the tens digit, the
// first row from its second column on.
struct BallBoard {
    QWidget page;
    QList<ClickableLabel*> balls;
    KeyboardBoard* keys = nullptr;

    BallBoard() {
        page.resize(650, 420);
        for (int n = 1; n <= 49; ++n)
            balls << addControl<ClickableLabel>(
                &page, QStringLiteral("ball_%1").arg(n),
                {360 + 600 * (n % 10), 1560 + 600 * (n / 10), 375, 375});
        keys = addControl<KeyboardBoard>(&page, QStringLiteral("boardKeys"), {0, 1200, 6600, 3600},
                                         balls, QMargins(120, 120, 120, 120));
    }
    // Shown in an active window, the focus on the board.
    bool show() {
        page.show();
        page.activateWindow();
        keys->setFocus();
        return QTest::qWaitForWindowActive(&page) &&
               QTest::qWaitFor([this] { return keys->hasFocus(); }, 1000);
    }
};

} // namespace

class WidgetKitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    // A control stands at its place in twips less its parent's origin, plus its nudge, whichever
    // of the three was set last, and its place in twips reads back as it was given.
    void aControlStandsAtItsPlaceWhateverTheOrder_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QPoint>("nudge");
        QTest::newRow("placed, then the origin") << "po" << QPoint();
        QTest::newRow("the origin, then placed") << "op" << QPoint();
        QTest::newRow("placed, nudged, then the origin") << "pno" << QPoint(-1, 2);
        QTest::newRow("the origin, placed, then nudged") << "opn" << QPoint(-1, 2);
        QTest::newRow("the origin moved after it was placed") << "Ppo" << QPoint();
    }
    void aControlStandsAtItsPlaceWhateverTheOrder() {
        QFETCH(QString, order);
        QFETCH(QPoint, nudge);
        const QRect twips(1200, 600, 1500, 450);
        const QPoint origin(3, 25);
        QWidget parent;
        QWidget control(&parent);
        for (const QChar step : order) {
            if (step == u'P')
                setTwipsOrigin(&parent, QPoint(7, 9));
            else if (step == u'o')
                setTwipsOrigin(&parent, origin);
            else if (step == u'p')
                placeTwips(&control, twips.x(), twips.y(), twips.width(), twips.height());
            else
                setPixelNudge(&control, nudge);
        }
        QCOMPARE(control.geometry(), QRect(QPoint(80, 40) - origin + nudge, QSize(100, 30)));
        QCOMPARE(twipsRect(&control), QRectF(twips));
    }

    // The list scrolls as far as its widest row in pixels, whatever its length in characters
    // and whatever its script, and no further than a pixel or two beyond it.
    void aListBoxReachesItsWidestRow_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("wide letters, few") << QStringList{
            QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"),
            QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW"), QStringLiteral("lllllllllllllllllllll")};
        QTest::newRow("digits and blanks") << QStringList{
            QStringLiteral("05-06-99 - 03  11  19  27  38  45  Bo:07"),
            QStringLiteral("01  02  03  04  05  06  Name:  Thirty Characters Long Name 30")};
        QTest::newRow("Greek") << QStringList{
            QStringLiteral("01  02  Name:  Ζήτω η Ομάδα Ζήτω η Ομάδα"), QStringLiteral("short")};
        QTest::newRow("combining marks")
            << QStringList{QStringLiteral("e\u0301").repeated(40), QStringLiteral("x")};
        QTest::newRow("outside the basic plane") << QStringList{
            QStringLiteral("Pool ") + QString::fromUtf8("\xF0\x9F\x8E\xB1").repeated(20)};
    }
    void aListBoxReachesItsWidestRow() {
        QFETCH(QStringList, rows);
        QWidget window;
        window.setFont(windowFont());
        window.resize(200, 120);
        auto* list = new ListBox(&window);
        list->setUniformItemSizes(true);
        list->setGeometry(10, 10, 120, 90);
        QStringListModel model;
        list->setModel(&model);
        window.show();
        model.setStringList(rows);
        const QFontMetrics metrics(list->font());
        int widest = 0;
        for (const QString& row : rows)
            widest = qMax(widest, metrics.horizontalAdvance(row));
        QVERIFY(QTest::qWaitFor([&] { return list->horizontalScrollBar()->isVisible(); }, 1000));
        const int reach = list->horizontalScrollBar()->maximum() + list->viewport()->width();
        QVERIFY2(reach >= widest, qPrintable(QStringLiteral("%1 < %2").arg(reach).arg(widest)));
        QVERIFY2(list->widestRow() <= widest + 2,
                 qPrintable(QStringLiteral("%1 > %2").arg(list->widestRow()).arg(widest)));
        for (int i = 0; i < list->count(); ++i)
            QVERIFY(rowRect(list, i).width() >= widest);

        // A row that grows takes the list with it.
        model.setData(model.index(0), rows.first() + rows.first());
        const int grown = metrics.horizontalAdvance(list->rowText(0));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return list->horizontalScrollBar()->maximum() + list->viewport()->width() >= grown;
            },
            1000));

        // Emptied, the list no longer scrolls; a row added alone is measured as well.
        model.setStringList({});
        QVERIFY(QTest::qWaitFor([&] { return !list->horizontalScrollBar()->isVisible(); }, 1000));
        QCOMPARE(list->widestRow(), 0);
        model.insertRows(0, 1);
        model.setData(model.index(0), rows.first());
        QVERIFY(list->widestRow() >= metrics.horizontalAdvance(rows.first()));
    }

    // Return, Enter or a double-click chooses a row; Return chooses the row that has the focus
    // even when it is not selected yet, and a plain key only moves.
    void aListBoxRowIsChosenByReturnOrADoubleClick_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("chosenCount");
        QTest::addColumn<QString>("selected");
        const QStringList three{QStringLiteral("one"), QStringLiteral("two"),
                                QStringLiteral("three")};
        QTest::newRow("one row, never selected")
            << QStringList{QStringLiteral("only")} << QList<int>{Qt::Key_Return} << 1
            << QStringLiteral("only");
        QTest::newRow("End, then Return")
            << three << QList<int>{Qt::Key_End, Qt::Key_Return} << 1 << QStringLiteral("three");
        QTest::newRow("Home, then Enter")
            << three << QList<int>{Qt::Key_End, Qt::Key_Home, Qt::Key_Enter} << 1
            << QStringLiteral("one");
        QTest::newRow("moving alone chooses nothing")
            << three << QList<int>{Qt::Key_Down, Qt::Key_End} << 0 << QStringLiteral("three");
        QTest::newRow("an empty list")
            << QStringList{} << QList<int>{Qt::Key_Return} << 1 << QString();
    }
    void aListBoxRowIsChosenByReturnOrADoubleClick() {
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, keys);
        QFETCH(int, chosenCount);
        QFETCH(QString, selected);
        QWidget window;
        window.resize(200, 120);
        auto* list = new ListBox(&window);
        list->setGeometry(10, 10, 150, 90);
        QStringListModel model(rows);
        list->setModel(&model);
        // Focus alone makes a row current without selecting it.
        list->setCurrentIndex(model.index(0));
        list->selectionModel()->clearSelection();
        window.show();
        list->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy chosen(list, &ListBox::rowChosen);
        for (const int key : keys)
            QTest::keyClick(list, Qt::Key(key));
        QCOMPARE(chosen.count(), chosenCount);
        QCOMPARE(list->selectedRow().value_or(QString()), selected);

        if (rows.isEmpty())
            return;
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowRect(list, 0).center());
        QCOMPARE(chosen.count(), chosenCount + 1);
        QCOMPARE(list->selectedRow(), std::optional<QString>(rows.first()));
    }

    // On a board whose rows are not all full and whose picked balls are hidden, the arrows go
    // to the nearest ball that is there, and Space never clicks one that is not.
    void theKeyboardBoardPassesOverHiddenBalls_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("first, left") << 1 << int(Qt::Key_Left) << 1;
        QTest::newRow("end of the first row") << 9 << int(Qt::Key_Right) << 10;
        QTest::newRow("down a column") << 1 << int(Qt::Key_Down) << 11;
        QTest::newRow("up from the first column") << 10 << int(Qt::Key_Up) << 1;
        QTest::newRow("right over a hidden ball") << 11 << int(Qt::Key_Right) << 13;
        QTest::newRow("down onto a hidden ball") << 2 << int(Qt::Key_Down) << 11;
        QTest::newRow("down to the last row") << 35 << int(Qt::Key_Down) << 45;
        QTest::newRow("end") << 3 << int(Qt::Key_End) << 49;
        QTest::newRow("home") << 30 << int(Qt::Key_Home) << 1;
    }
    void theKeyboardBoardPassesOverHiddenBalls() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        BallBoard board;
        board.balls[11]->hide(); // 12
        QVERIFY(board.show());
        board.keys->setCurrent(from - 1);
        QTest::keyClick(board.keys, Qt::Key(key));
        QCOMPARE(board.keys->current() + 1, to);
    }

    void spaceClicksOnlyABallThatIsThere() {
        BallBoard board;
        QVERIFY(board.show());
        QSignalSpy twelve(board.balls[11], &ClickableLabel::clicked);
        QSignalSpy thirteen(board.balls[12], &ClickableLabel::clicked);
        board.keys->setCurrent(11);
        QTest::keyClick(board.keys, Qt::Key_Space);
        QCOMPARE(twelve.count(), 1);
        board.balls[11]->hide();
        QTest::keyClick(board.keys, Qt::Key_Space);
        QCOMPARE(twelve.count(), 1);
        // Coming back to the board, the mark leaves the place of a ball that has gone.
        board.keys->clearFocus();
        board.keys->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return board.keys->current() == 12; }, 1000));
        QTest::keyClick(board.keys, Qt::Key_Space);
        QCOMPARE(thirteen.count(), 1);
        QVERIFY(board.keys->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
};

DRAWKEEP_TEST(WidgetKitTest)
#include "WidgetKitTest.moc"
