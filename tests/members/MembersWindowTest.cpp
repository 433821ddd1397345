/*
 * Tests the Members window as a whole: where its menu item sits, its tabs, access keys, Tab order
 * and help, and what happens when the data file is not ready for it. The tests that alter the file
 * do so before open(), so the system starts on the altered file. Choosing the menu item is the
 * point of decision: the window opens, the user is asked to add the record first, or an error is
 * shown. A null window() is how the tests tell that it stayed shut.
 */
#include "common/Failures.h"
#include "members/logic/MembersData.h"
#include "members/MembersFixture.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Each test starts a system of its own, so a file damaged or upgraded in one has no effect on
// another.
class MembersWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensBesideStatisticsWithItsPages() {
        MembersFixture run;
        // open() is used rather than openWindow(), so the menu can be checked before the item is
        // triggered.
        QVERIFY(run.open());
        QAction* item = run.run.main()->mnuMembers;
        QCOMPARE(item->text(), QStringLiteral("Mem&bers..."));
        const QList<QAction*> items = run.run.main()->mnuOptions->actions();
        QCOMPARE(items.indexOf(item), items.indexOf(run.run.main()->mnuStatistics) + 1);
        item->trigger();
        MembersWindow* window = run.window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->objectName(), QStringLiteral("Members"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Members"));
        QVERIFY(!window->isModal());
        QCOMPARE(window->tabMembers->objectName(), QStringLiteral("tabMembers"));
        QCOMPARE(window->tabMembers->count(), 4);
        QCOMPARE(window->tabMembers->tabText(3), QStringLiteral("&History"));
        // Every button has an access key, and no two share one on a page.
        for (QWidget* page :
             {static_cast<QWidget*>(run.membersPage()), static_cast<QWidget*>(run.rosters()),
              static_cast<QWidget*>(run.payments()), static_cast<QWidget*>(run.history())}) {
            // The list starts afresh for each page: two pages may use the same key, but two
            // buttons on one page may not.
            QStringList keys;
            for (QPushButton* button : page->findChildren<QPushButton*>()) {
                const qsizetype amp = button->text().indexOf(u'&');
                QVERIFY2(amp >= 0, qPrintable(button->objectName()));
                // The key is the letter after the ampersand, so "Save As P&DF..." gives "d" and
                // doesn't clash with "&Print...", which gives "p". Case is dropped because access
                // keys ignore it.
                const QString key = button->text().mid(amp + 1, 1).toLower();
                QVERIFY2(!keys.contains(key), qPrintable(button->text()));
                keys << key;
            }
        }
        QCOMPARE(run.rosters()->cmdSealRoster->text(), QStringLiteral("&Seal"));
        QCOMPARE(run.rosters()->cmdAmendRoster->text(), QStringLiteral("A&mend..."));
        QCOMPARE(run.rosters()->cmdPrintRoster->text(), QStringLiteral("&Print..."));
        QCOMPARE(run.rosters()->cmdRosterPdf->text(), QStringLiteral("Save As P&DF..."));
        QCOMPARE(run.rosters()->cmdVerifyRosters->text(), QStringLiteral("&Verify"));
        // Opened again, the one window comes forward.
        item->trigger();
        // Comparing pointers shows that the second trigger reused the window and didn't build
        // another.
        QCOMPARE(run.window(), window);
        QTest::keyClick(window, Qt::Key_Escape);
        // The window may go a little after the key press, so this check keeps events running and
        // tries again until the pointer is null.
        QTRY_VERIFY(!run.window());
    }

    // The numbers are tab positions, passed to showPage; a new tab needs a row here to be covered.
    void tabReachesEveryControlOfAPage_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("Members") << 0;
        QTest::newRow("Rosters") << 1;
        QTest::newRow("Payments") << 2;
        QTest::newRow("History") << 3;
    }
    void tabReachesEveryControlOfAPage() {
        QFETCH(int, page);
        MembersFixture run;
        QVERIFY(run.openWindow());
        run.showPage(page);
        QWidget* shown = run.window()->tabMembers->currentWidget();
        // Keyboard focus belongs to the active window, so without this wait focusWidget() could be
        // null or the key could go astray.
        QApplication::setActiveWindow(run.window());
        QVERIFY(QTest::qWaitForWindowActive(run.window()));
        QSet<QWidget*> reached;
        run.window()->tabMembers->tabBar()->setFocus();
        // Forty presses are meant to be more than one trip round a page. Coming back to the same
        // control does no harm, since the set keeps it once.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.insert(QApplication::focusWidget());
        }
        // The search also finds the inner parts of tables and combo boxes, so the name prefixes
        // pick out the controls a user would know. Controls that are hidden or disabled are left
        // out, as Tab can't land on them.
        for (QWidget* control : shown->findChildren<QWidget*>()) {
            const bool named = control->objectName().startsWith(QLatin1String("cmd")) ||
                               control->objectName().startsWith(QLatin1String("txt")) ||
                               control->objectName().startsWith(QLatin1String("cbo")) ||
                               control->objectName().startsWith(QLatin1String("tbl")) ||
                               control->objectName().startsWith(QLatin1String("lst"));
            if (named && control->isVisible() && control->isEnabled())
                QVERIFY2(reached.contains(control), qPrintable(control->objectName()));
        }
    }

    // The key goes to the tab widget, not to a control on a page, and the last help call must be
    // for topic 600.
    void f1OpensTheMembersTopic() {
        MembersFixture run;
        QVERIFY(run.openWindow());
        QApplication::setActiveWindow(run.window());
        QVERIFY(QTest::qWaitForWindowActive(run.window()));
        QTest::keyClick(run.window()->tabMembers, Qt::Key_F1);
        QVERIFY(!run.run.scripted.help.calls.isEmpty());
        QVERIFY2(run.run.scripted.help.calls.last().startsWith(QStringLiteral("topic ")) &&
                     run.run.scripted.help.calls.last().endsWith(QStringLiteral(" 600")),
                 qPrintable(run.run.scripted.help.calls.last()));
    }

    // Takes a file without the Members tables through both answers: No must leave it as it was,
    // Yes must back it up, add the tables and open the window.
    void anOlderFileGetsTheRecordOnYes() {
        MembersFixture run;
        removeMembersRecord(run.folder);
        QVERIFY(run.open());
        run.dialogs().expect(ScriptedDialogs::Answer::No);
        run.run.main()->mnuMembers->trigger();
        QVERIFY(!run.window());
        QVERIFY(run.dialogs().boxes.last().text.contains(QStringLiteral("DRAWKEEP.BAK")));
        QVERIFY(run.dialogs().boxes.last().text.endsWith(
            QStringLiteral("Add The Members Record- Are You Sure?")));
        QCOMPARE(run.stored(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                           "'Members'")),
                 QStringList{QStringLiteral("0")});
        // The backup is written after the user agrees, so a refusal leaves no DRAWKEEP.BAK behind.
        QVERIFY(!QFileInfo::exists(run.folder.path() + QStringLiteral("/DRAWKEEP.BAK")));

        run.dialogs().expect(ScriptedDialogs::Answer::Yes);
        run.run.main()->mnuMembers->trigger();
        QVERIFY(run.window() && run.window()->isVisible());
        QVERIFY(QFileInfo::exists(run.folder.path() + QStringLiteral("/DRAWKEEP.BAK")));
        QCOMPARE(run.stored(QStringLiteral("SELECT Version FROM SchemaVersion")),
                 QStringList{QStringLiteral("1")});
        // Once added, the window opens without asking.
        run.window()->close();
        // No answer is set up this time, because the record is now there and no question is due.
        run.run.main()->mnuMembers->trigger();
        QVERIFY(run.window());
    }

    void aBackupThatCannotBeWrittenKeepsTheWindowShut() {
        MembersFixture run;
        removeMembersRecord(run.folder);
        // A folder takes the backup's name, and the folder inside it keeps it from being empty, so
        // it can't be removed as an empty folder to make room.
        QVERIFY(QDir(run.folder.path()).mkpath(QStringLiteral("DRAWKEEP.BAK/inside")));
        QVERIFY(run.open());
        // Two boxes are due in this order: the question, answered Yes, and then the error.
        run.dialogs().expect(ScriptedDialogs::Answer::Yes);
        run.dialogs().expectOk();
        run.run.main()->mnuMembers->trigger();
        QVERIFY(!run.window());
        QVERIFY(run.dialogs().boxes.last().isError);
        QVERIFY2(run.dialogs().boxes.last().text.startsWith(QStringLiteral(" 4600 ")),
                 qPrintable(run.dialogs().boxes.last().text));
        // The backup comes before any change to the data file, so when it fails no Members table
        // has been made.
        QCOMPARE(run.stored(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                           "'Members'")),
                 QStringList{QStringLiteral("0")});
    }

    void aFileWithPartOfTheRecordIsReportedDamaged() {
        MembersFixture run;
        // One missing table is different from none at all: the user is not offered the record but
        // gets the error for a damaged file.
        run.folder.sql(QStringLiteral("DROP TABLE Amendments"));
        QVERIFY(run.open());
        run.dialogs().expectOk();
        run.run.main()->mnuMembers->trigger();
        QVERIFY(!run.window());
        QVERIFY(run.dialogs().boxes.last().text.startsWith(
            QStringLiteral(" %1 ").arg(failures::DataFileDamaged)));
    }
};

DRAWKEEP_TEST(MembersWindowTest)

#include "MembersWindowTest.moc"
