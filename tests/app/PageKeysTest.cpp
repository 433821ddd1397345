#include "app/Help.h"
#include "app/TabControl.h"
#include "options/OptionsPage.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

// A key pressed as on a keyboard: it goes to whatever has the focus.
void key(Qt::Key which, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "nothing has the focus");
    QTest::keyClick(focus, which, modifiers);
}

// The access key of a caption ("&Update" is U), or none.
QChar accessKey(const QString& caption) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    return mnemonic.isEmpty() ? QChar() : QChar(mnemonic[0].key());
}

} // namespace

class PageKeysTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolder> folder;
    std::unique_ptr<RunningApp> run;

private Q_SLOTS:
    void init() {
        folder = std::make_unique<DataFolder>();
        run = std::make_unique<RunningApp>(folder->path());
        QVERIFY(run->start());
    }
    void cleanup() {
        if (run->main())
            QVERIFY(run->exit());
        run.reset();
        folder.reset();
        checkNothingLeftBehind();
    }

    // F1 opens the help at the topic of the page shown, each page its own.
    void f1OpensTheHelpOfThePageShown_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("topic");
        QTest::newRow("Main") << 0 << 100;
        QTest::newRow("Draws") << 1 << 200;
        QTest::newRow("Syndicate") << 2 << 300;
        QTest::newRow("Winnings") << 3 << 400;
        QTest::newRow("Analysis") << 4 << 500;
    }
    void f1OpensTheHelpOfThePageShown() {
        QFETCH(int, tab);
        QFETCH(int, topic);
        run->main()->SSTab1->setCurrentIndex(tab);
        key(Qt::Key_F1);
        QCOMPARE(run->scripted.help.calls,
                 QStringList{
                     QStringLiteral("topic %1 %2").arg(run->app->help().HelpFilePath).arg(topic)});
        QCOMPARE(run->scripted.help.lastOwner, run->main());
    }

    // The help file holds a topic for every page.
    void everyPagesTopicIsInTheHelpFile() {
        QFile file(QFileInfo(QStringLiteral(__FILE__))
                       .dir()
                       .filePath(QStringLiteral("../../resources/DRAWKEEP.HLP")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString help = QString::fromUtf8(file.readAll());
        for (const qint32 topic : PageHelpTopics)
            QVERIFY2(help.contains(QStringLiteral("name=\"context-%1\"").arg(topic)),
                     qPrintable(QString::number(topic)));
    }

    // Return presses the button that has the focus; in a text box it presses the page's main
    // button, here "Update".
    void returnPressesTheFocusedOrTheMainButton_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::newRow("on Update") << "cmdOptionsUpdate" << int(Qt::Key_Return);
        QTest::newRow("in an amount box") << "txtThreeNumberWin" << int(Qt::Key_Return);
        QTest::newRow("keypad Enter in a box") << "txtBonusNumberWin" << int(Qt::Key_Enter);
    }
    void returnPressesTheFocusedOrTheMainButton() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QWidget* control = run->find<QWidget>(focus);
        control->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return control->hasFocus(); }, 1000));
        run->scripted.dialogs.expectOk();
        QTest::keyClick(control, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(run->scripted.dialogs.texts(),
                 QStringList{QStringLiteral("Nothing Has Changed...")});
    }

    // Return on an option button or in the tab strip is not a press of Update, and Escape with
    // no edit in progress does nothing.
    void otherKeysPressNothing() {
        OptionsPage* page = run->main()->optionsPage;
        page->optBoth->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return page->optBoth->hasFocus(); }, 1000));
        key(Qt::Key_Return);
        run->main()->SSTab1->tabBar()->setFocus();
        key(Qt::Key_Return);
        page->txtOneNumberWin->setFocus();
        key(Qt::Key_Escape);
        QVERIFY(run->scripted.dialogs.boxes.isEmpty());
        QVERIFY(run->main()->isVisible());
    }

    // Tab goes down the options on the left, then down the amounts on the right to Update.
    void tabFollowsTheMainTabsLayout() {
        QTabBar* strip = run->main()->SSTab1->tabBar();
        strip->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return strip->hasFocus(); }, 1000));
        QStringList stops;
        for (int i = 0; i < 20; ++i) {
            key(Qt::Key_Tab);
            if (QApplication::focusWidget() == strip)
                break;
            stops << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(stops,
                 (QStringList{"optSaturday", "chkToolTips", "txtOneNumberWin", "txtTwoNumberWin",
                              "txtThreeNumberWin", "txtFourNumberWin", "txtFiveNumberWin",
                              "txtSixNumberWin", "txtBonusNumberWin", "cmdOptionsUpdate"}));
    }

    // Within every page the access keys of its buttons are all different, and none is one of
    // the menu bar's, which the same Alt key opens.
    void accessKeysDoNotClash_data() {
        QTest::addColumn<int>("tab");
        for (int tab = 0; tab < TabCount; ++tab)
            QTest::addRow("%d", tab) << tab;
    }
    void accessKeysDoNotClash() {
        QFETCH(int, tab);
        QMap<QChar, QString> taken;
        for (const QAction* menu : run->main()->menuBar()->actions())
            taken.insert(accessKey(menu->text()).toUpper(), menu->text());
        for (const QAbstractButton* button :
             run->main()->SSTab1->widget(tab)->findChildren<QAbstractButton*>()) {
            const QChar letter = accessKey(button->text()).toUpper();
            if (letter.isNull())
                continue;
            QVERIFY2(!taken.contains(letter),
                     qPrintable(button->text() + QStringLiteral(" and ") + taken[letter]));
            taken.insert(letter, button->text());
        }
    }

    // Every button and option of the Main tab has its access key, and the menus' items have
    // keys of their own within each menu.
    void theMainTabAndTheMenusHaveAccessKeys() {
        for (const QAbstractButton* button :
             run->main()->optionsPage->findChildren<QAbstractButton*>())
            QVERIFY2(!accessKey(button->text()).isNull(), qPrintable(button->text()));
        for (const QAction* menu : run->main()->menuBar()->actions()) {
            QSet<QChar> letters;
            for (const QAction* item : menu->menu()->actions()) {
                if (item->isSeparator())
                    continue;
                const QChar letter = accessKey(item->text()).toUpper();
                QVERIFY2(!letter.isNull() && !letters.contains(letter), qPrintable(item->text()));
                letters.insert(letter);
            }
        }
        // Alt and the key press the button.
        run->scripted.dialogs.expectOk();
        key(Qt::Key_U, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return !run->scripted.dialogs.boxes.isEmpty(); }, 2000));
        QCOMPARE(run->scripted.dialogs.texts(),
                 QStringList{QStringLiteral("Nothing Has Changed...")});
    }
};

DRAWKEEP_TEST(PageKeysTest)
#include "PageKeysTest.moc"
