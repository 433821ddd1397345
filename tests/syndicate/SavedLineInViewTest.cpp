/*
 * Saves sixteen lines one after another with the Return key and checks after each that its row
 * lies wholly inside the visible part of the list. Checking at every step covers both the short
 * list and the moment when the rows no longer fit.
 */
#include "support/SyndicateFixture.h"
#include "support/TestRegistry.h"

// A line saved from the keyboard is in view in Lines Already Entered as soon as the notice is
// answered, however many lines the list holds and however wide their names make it.
class SavedLineInViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void eachSavedLineIsInView_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("short names") << QStringLiteral("Line %1");
        // Rows too wide for the list can bring up a horizontal scroll bar, which takes height from
        // the viewport and could cover the last row.
        QTest::newRow("names wider than the list")
            << QStringLiteral("%1 WWWWWWWWWWWWWWWWWWWWWWWWW");
    }
    void eachSavedLineIsInView() {
        QFETCH(QString, name);
        SyndicateFixture tab;
        QVERIFY(tab.open());
        ListBox* list = tab.list();
        for (int line = 1; line <= 16; ++line) {
            // Six different numbers each time: the last round picks 16 to 20, still clear of the
            // fixed 49.
            tab.click({line, line + 1, line + 2, line + 3, line + 4, 49});
            tab.name()->setFocus();
            tab.type(name.arg(line, 2, 10, QChar(u'0')));
            tab.dialogs().expectOk();
            QTest::keyClick(tab.name(), Qt::Key_Return);
            QCOMPARE(tab.dialogs().texts().last(), QStringLiteral("Line Saved..."));
            QCOMPARE(list->count(), line);
            // visualRect() answers in viewport coordinates, so it can be compared with the
            // viewport's own rectangle. The height check below rules out an empty rectangle.
            const QRect saved = list->visualRect(list->model()->index(line - 1, 0));
            QVERIFY2(saved.height() > 0 && list->viewport()->rect().top() <= saved.top() &&
                         saved.bottom() <= list->viewport()->rect().bottom(),
                     qPrintable(QStringLiteral("line %1 at %2 of %3")
                                    .arg(line)
                                    .arg(saved.top())
                                    .arg(list->viewport()->height())));
            QVERIFY(list->rowText(line - 1).endsWith(name.arg(line, 2, 10, QChar(u'0'))));
        }
    }
};

DRAWKEEP_TEST(SavedLineInViewTest)
#include "SavedLineInViewTest.moc"
