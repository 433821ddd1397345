/*
 * Checks the program's help from the file name to the window. Help is given a folder and a
 * ScriptedHelp, which keeps its calls as text, so the chosen path and the order of calls can be
 * compared without a help window; the menu and exit tests do the same through a whole RunningApp.
 * The remaining tests read the project's own help file or drive a real HelpWindow through opening,
 * moving, closing and quitting. Renaming a topic's anchor or rewording the Draws topic in that
 * file can therefore fail a test here.
 */
#include "app/Help.h"

#include "app/HelpWindow.h"
#include "support/DataFolder.h"
#include "support/InstallTree.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

// The help file as written, before the build copies it beside the program.
QString projectHelpFile() {
    // The path starts from this source file's own folder and goes two levels up, so the sources
    // must still lie where they were compiled. Moving this file to another depth breaks it.
    return QFileInfo(QStringLiteral(__FILE__))
        .dir()
        .filePath(QStringLiteral("../../resources/DRAWKEEP.HLP"));
}

// What one document offers to links and what its links ask for. Targets keep their leading '#',
// anchors have none, so one has to be stripped before the two are compared.
struct Links {
    QStringList anchors;
    QStringList targets;
};

// Walks the document's text fragments, since Qt keeps anchors and links as character formats. A
// link whose words change format midway spans several fragments and is then listed more than once,
// so the lists may hold duplicates.
Links linksOf(const QTextDocument* document) {
    Links links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // A fragment can carry several names, or none, in which case nothing is added.
            links.anchors << format.anchorNames();
            if (!format.anchorHref().isEmpty())
                links.targets << format.anchorHref();
        }
    }
    return links;
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and after each data row, also when the test
    // failed.
    void cleanup() { checkNothingLeftBehind(); }

    // A separator is put in only when the trimmed folder does not end with one; the untrimmed
    // folder is what is joined.
    void theHelpFileName_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::newRow("root") << "/"
                              << "/DRAWKEEP.HLP";
        QTest::newRow("ordinary folder") << "/opt/drawkeep"
                                         << "/opt/drawkeep/DRAWKEEP.HLP";
        QTest::newRow("folder with a separator") << "/opt/drawkeep/"
                                                 << "/opt/drawkeep/DRAWKEEP.HLP";
        // Trimmed, "/opt/dk/ " ends with a separator, so none is added; the name then follows the
        // blank that is still there, giving "/opt/dk/ DRAWKEEP.HLP".
        QTest::newRow("separator then a blank") << "/opt/dk/ "
                                                << "/opt/dk/ DRAWKEEP.HLP";
        QTest::newRow("leading blanks") << "  /opt/dk"
                                        << "  /opt/dk/DRAWKEEP.HLP";
    }
    void theHelpFileName() {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        ScriptedHelp viewer;
        Help help(viewer);
        QWidget owner;
        help.SetUpHelp(&owner, folder);
        QCOMPARE(help.HelpFilePath, path);
        QCOMPARE(help.HelpWindow, &owner);
        help.ShowHelpContents();
        // Comparing the whole list also shows that SetUpHelp itself asked nothing of the viewer.
        QCOMPARE(viewer.calls, QStringList{QStringLiteral("contents ") + path});
        QCOMPARE(viewer.lastOwner, &owner);
    }

    // The help file beside the program wins; an installed program's is in its share folder;
    // with neither, the name beside the program is kept for the viewer to report.
    void theHelpFileIsFoundBesideTheProgramOrInstalled_data() {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("expectInstalled");
        QTest::newRow("beside the program") << true << false << false;
        QTest::newRow("installed") << false << true << true;
        QTest::newRow("both") << true << true << false;
        QTest::newRow("neither") << false << false << false;
    }
    // Both files are copied before SetUpHelp because the path is compared straight after it, with
    // no later call that could choose again. The "neither" row copies nothing and expects the path
    // beside the program.
    void theHelpFileIsFoundBesideTheProgramOrInstalled() {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        QFETCH(bool, expectInstalled);
        const InstallTree tree;
        const QString besidePath = tree.binFolder() + QStringLiteral("/DRAWKEEP.HLP");
        const QString installedPath = tree.sharedFolder() + QStringLiteral("/DRAWKEEP.HLP");
        if (beside)
            QVERIFY(QFile::copy(projectHelpFile(), besidePath));
        if (installed)
            QVERIFY(QFile::copy(projectHelpFile(), installedPath));
        ScriptedHelp viewer;
        Help help(viewer);
        QWidget owner;
        help.SetUpHelp(&owner, tree.binFolder());
        QCOMPARE(help.HelpFilePath, expectInstalled ? installedPath : besidePath);
    }

    void theHelpMenuCallsTheViewer() {
        DataFolder folder;
        RunningApp run(folder.path());
        QVERIFY(run.start());
        const QString file = folder.path() + QStringLiteral("/DRAWKEEP.HLP");
        QCOMPARE(run.app->help().HelpFilePath, file);
        // Starting the program must not open the help; the calls compared at the end come from the
        // two menu items and the exit.
        QVERIFY(run.scripted.help.calls.isEmpty());
        run.main()->mnuHelp->trigger();
        QCOMPARE(run.scripted.help.lastOwner, run.main());
        run.main()->mnuTechnicalSupport->trigger();
        QVERIFY(run.exit());
        // Read after the exit, as the quit call is recorded there. The list is compared in order,
        // so a repeated or extra call fails as well.
        QCOMPARE(run.scripted.help.calls, (QStringList{QStringLiteral("contents ") + file,
                                                       QStringLiteral("topic %1 550").arg(file),
                                                       QStringLiteral("quit ") + file}));
        QVERIFY(run.scripted.dialogs.boxes.isEmpty());
    }

    // The quit is sent even when no help was opened, so a viewer has to accept a quit with no
    // window of its own.
    void exitWithoutHelpStillClosesTheViewer() {
        DataFolder folder;
        RunningApp run(folder.path());
        QVERIFY(run.start());
        QVERIFY(run.exit());
        QCOMPARE(run.scripted.help.calls, QStringList{QStringLiteral("quit ") + folder.path() +
                                                      QStringLiteral("/DRAWKEEP.HLP")});
        QVERIFY(run.scripted.dialogs.boxes.isEmpty());
    }

    // The help file has its contents page and the technical support topic, and every link of
    // it leads to a topic of its own.
    void theViewerShowsTheHelpFilesTopics() {
        QVERIFY(QFileInfo(projectHelpFile()).isFile());
        HelpWindow viewer;
        viewer.showTopic(nullptr, projectHelpFile(), TechnicalSupportTopic);
        QVERIFY(viewer.window() && viewer.window()->isVisible());
        QTextBrowser* browser = viewer.browser();
        // A topic's number becomes the anchor "context-" and that number, so the help file needs
        // such an anchor for a topic opened by number.
        QCOMPARE(browser->source().fragment(), QStringLiteral("context-550"));
        const Links links = linksOf(browser->document());
        QVERIFY(links.anchors.contains(QStringLiteral("context-550")));
        QVERIFY(links.anchors.contains(QStringLiteral("contents")));
        // The topics for the backups and restoring, and for what the repair does with a damaged
        // file, each reached from the contents.
        for (const char* topic : {"backups", "damaged-file"}) {
            QVERIFY2(links.anchors.contains(QLatin1String(topic)), topic);
            QVERIFY2(links.targets.contains(u'#' + QLatin1String(topic)), topic);
        }
        // Without a least number of links, the loop below would pass on a document where none was
        // found.
        QVERIFY(links.targets.size() >= 10);
        for (const QString& target : links.targets) {
            // A target must stay within the document: "#backups" passes here, and mid(1) makes it
            // "backups", which has to be among the anchors.
            QVERIFY2(target.startsWith(u'#'), qPrintable(target));
            QVERIFY2(links.anchors.contains(target.mid(1)), qPrintable(target));
        }
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Technical support")));

        // The browser pointer taken earlier is used again, so changing the topic must keep the
        // same window and browser. After quit the pointer must not be used.
        viewer.showContents(nullptr, projectHelpFile());
        QCOMPARE(browser->source().fragment(), QStringLiteral("contents"));
        viewer.quit(nullptr, projectHelpFile());
        QVERIFY(!viewer.window());
    }

    // The Draws topic tells a keyboard user how to type a draw on the board.
    void theDrawsTopicTellsHowToTypeADraw_data() {
        QTest::addColumn<QString>("words");
        QTest::newRow("digits") << QStringLiteral("two digits pick a ball");
        QTest::newRow("return") << QStringLiteral("one digit and press Return");
        QTest::newRow("backspace") << QStringLiteral("Backspace drops a digit");
        QTest::newRow("take back") << QStringLiteral("puts the last ball you picked back");
        QTest::newRow("the bonus") << QStringLiteral("bonus ball last");
    }
    void theDrawsTopicTellsHowToTypeADraw() {
        QFETCH(QString, words);
        QFile file(projectHelpFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // The topic's number comes from the table that gives each tab its help page, so the test
        // follows the Draws tab if its number changes.
        const qsizetype start = html.indexOf(
            QStringLiteral("name=\"context-%1\"").arg(PageHelpTopics[indexOf(Tab::Draws)]));
        // indexOf gives -1 when the anchor is missing, and a real match cannot be at 0, as the
        // attribute stands inside a tag.
        QVERIFY(start > 0);
        QTextDocument topic;
        // Takes the topic alone, up to the next rule, so that the words cannot be found in another
        // topic. The cut begins inside the anchor's tag, whose tail may show up as text; that does
        // not matter to a search for words.
        topic.setHtml(html.mid(start, html.indexOf(QStringLiteral("<hr>"), start) - start));
        // Line breaks and runs of blanks become single blanks, so a phrase matches however the
        // help file wraps it.
        const QString text = topic.toPlainText().simplified();
        QVERIFY2(text.contains(words), qPrintable(text));
    }

    // The help window first opens over the middle of the window it helps with, and then where
    // the user left it. Escape closes it, as the title bar's close button does.
    void theHelpWindowOpensOverItsOwnerAndStaysWhereItIsPut() {
        QWidget owner;
        owner.setGeometry(700, 300, 500, 400);
        owner.show();
        HelpWindow viewer;
        viewer.showContents(&owner, projectHelpFile());
        QWidget* window = viewer.window();
        QVERIFY(window->isVisible());
        // The centres may differ by 2 pixels in all, x and y together, which leaves room for
        // rounding when a size is odd.
        QVERIFY(
            (window->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <=
            2);

        window->move(40, 60);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The key goes to the browser, which fills the window and has the user's focus, so Escape
        // has to work from there.
        QTest::keyClick(viewer.browser(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        // The owner is moved too, so a window centred over it afresh would not be at the place the
        // user chose.
        owner.move(200, 200);
        viewer.showTopic(&owner, projectHelpFile(), TechnicalSupportTopic);
        // Escape hides the window and keeps it: the same object is shown again, and so it can keep
        // its place. quit is what gives it up.
        QCOMPARE(viewer.window(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->pos(), QPoint(40, 60));
        QCOMPARE(viewer.browser()->source().fragment(), QStringLiteral("context-550"));
        viewer.quit(&owner, projectHelpFile());
    }

    // A missing file is told in the help window itself, with the full path. The window is
    // therefore opened even though there is nothing to load, and quit has to remove it as usual.
    void aMissingHelpFileIsShownAsMissing() {
        HelpWindow viewer;
        const QString missing = QStringLiteral("/no/such/folder/DRAWKEEP.HLP");
        viewer.showContents(nullptr, missing);
        QVERIFY(viewer.window()->isVisible());
        QVERIFY(viewer.browser()->toPlainText().contains(QStringLiteral("could not be found")));
        QVERIFY(viewer.browser()->toPlainText().contains(missing));
        viewer.quit(nullptr, missing);
        QVERIFY(!viewer.window());
        // Quitting again, with no window, is harmless.
        viewer.quit(nullptr, missing);
    }
};

DRAWKEEP_TEST(HelpTest)
#include "HelpTest.moc"
