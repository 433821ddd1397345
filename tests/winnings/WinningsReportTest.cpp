/*
 * Checks the winnings report through the record a scripted printer keeps: the operations in order,
 * the finished lines and the number of documents that went out. In that record "print" text leaves
 * the line open, "line" text ends it, and the last entry tells how the document finished: end,
 * pdf, preview or discard. A typical test builds its own fixture, stores rows, opens the tab,
 * prints, then compares the record with the text it expects. Answers for message boxes and file
 * choosers are queued before the action that opens them. The row positions used in the tests all
 * rest on the heading being six lines long.
 */
#include "support/TestRegistry.h"
#include "winnings/WinningsFixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These sixteen operations make six finished lines, because a "print" is joined to the "line"
// after it: "print Drawkeep " and "line Version 1.01" are one line. The lines are the title, a
// blank, "Winnings To Date ", a blank, "(Printed on 05-06-99)" and a blank. The first row is
// therefore lines.at(6), and an added or dropped heading line shifts every index and line count
// below.
QStringList headingOn(const QString& date) {
    return {QStringLiteral("size 10"),
            QStringLiteral("bold on"),
            QStringLiteral("underline on"),
            QStringLiteral("print Drawkeep "),
            QStringLiteral("line Version 1.01"),
            QStringLiteral("underline off"),
            QStringLiteral("italic on"),
            QStringLiteral("line "),
            QStringLiteral("line Winnings To Date "),
            QStringLiteral("bold off"),
            QStringLiteral("size 8"),
            QStringLiteral("line "),
            QStringLiteral("print (Printed on "),
            QStringLiteral("line %1)").arg(date),
            QStringLiteral("italic off"),
            QStringLiteral("line ")};
}

// Gaps are given by their width, so that a long run such as the 87 blanks before the total can be
// read and changed as a number.
QString blanks(int count) {
    return QString(count, u' ');
}

// The blanks on both sides make a startsWith check match the whole number: arg(13) gives " 13 ",
// which a text starting with " 130 " does not match.
const QString errorPrefix = QStringLiteral(" %1 ");

// The user's home folder, and with it the Documents folder, moved for one test.
class HomeScope {
public:
    // The old values are read in the initialisers, which run before the body overwrites the
    // variables. Create the scope before the fixture, so that the program sees the moved home from
    // its start.
    explicit HomeScope(const QString& home)
        : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", home.toLocal8Bit());
        // On Linux, Qt reads the user's folder settings from XDG_CONFIG_HOME, and those can place
        // Documents outside HOME. Pointing it into the new home keeps the tester's own settings
        // out of the result.
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    }
    // Runs on every way out of the test, including the early return of a failed QVERIFY or
    // QCOMPARE, so later tests get the real home back.
    ~HomeScope() {
        // An empty config_ means the variable had no value before, as qgetenv gives an empty array
        // for an unset variable. It is then removed again instead of being left set to an empty
        // string.
        qputenv("HOME", home_);
        if (config_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config_);
    }

private:
    // The values as they were before the constructor changed them, kept as raw bytes so that they
    // go back without any conversion of encoding.
    QByteArray home_;
    QByteArray config_;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the test it is named after. The names and types given to QFETCH must match the addColumn
// calls there.
class WinningsReportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test and after each data row, failed ones included. The
    // fixture is a local of the test function, so it is already destroyed by then.
    void cleanup() { checkNothingLeftBehind(); }

    // The example row of the draw of 5 June 1999: every run of text in its font, in order, then
    // the total, under the busy pointer from before the first operation to after the last.
    void exampleRowPrintsEveryRunInItsStyle() {
        WinningsFixture tab;
        tab.store({});
        // The heading's date comes from this clock, not from the rows. It is set before printing,
        // and here happens to equal the draw date.
        tab.run.scripted.clock.date = QDate(1999, 6, 5);
        QVERIFY(tab.open());
        ScriptedPrinter& printer = tab.run.scripted.printer;
        RecordingPointer& pointer = tab.run.scripted.pointer;
        pointer.changes.clear();
        // Starts at -1 to tell a pointer that never turned busy from one that turned busy before
        // the first operation, which gives 0.
        qsizetype operationsWhenBusy = -1;
        pointer.onBusy = [&] {
            operationsWhenBusy = printer.operations.size();
        };

        tab.press("CmdPrintWinnings");

        QVERIFY(tab.dialogs().boxes.isEmpty());
        // A row takes three runs, because the bonus ball alone is italic and the player's line
        // with its amount and name is bold. After the last row come one blank line and the total
        // line, both in italic.
        const QStringList expected =
            headingOn(QStringLiteral("05-06-99")) +
            QStringList{QStringLiteral("print 05-06-99     03  11  19  27  38  45  "),
                        QStringLiteral("italic on"),
                        QStringLiteral("print 07"),
                        QStringLiteral("italic off"),
                        QStringLiteral("bold on"),
                        QStringLiteral("line        01  03  11  20  30  40     £10.00     "
                                       "Name:  Family"),
                        QStringLiteral("bold off"),
                        QStringLiteral("italic on"),
                        QStringLiteral("line "),
                        blanks(87).prepend(QStringLiteral("line ")) +
                            QStringLiteral("Total won so far:  £10.00"),
                        QStringLiteral("italic off"),
                        QStringLiteral("end")};
        QCOMPARE(printer.operations, expected);
        QCOMPARE(printer.documents, 1);
        QCOMPARE(operationsWhenBusy, 0);
        QCOMPARE(pointer.changes, (QStringList{QStringLiteral("busy"), QStringLiteral("normal")}));

        // The printed line, by the positions of its fields.
        const QString line = printer.lines.at(6);
        // Positions in the table are counted from 1, hence at - 1: ball 03 at position 14 is
        // mid(13, 2), straight after eight characters of date and five blanks. The bonus ends at
        // index 38, seven blanks follow, and the line's first number stands at index 46, position
        // 47.
        QCOMPARE(line.mid(0, 8), QStringLiteral("05-06-99"));
        QCOMPARE(line.mid(8, 5), blanks(5));
        for (const auto& [at, ball] : {std::pair{14, "03"},
                                       {18, "11"},
                                       {22, "19"},
                                       {26, "27"},
                                       {30, "38"},
                                       {34, "45"},
                                       {38, "07"},
                                       {47, "01"},
                                       {51, "03"},
                                       {55, "11"},
                                       {59, "20"},
                                       {63, "30"},
                                       {67, "40"}})
            QCOMPARE(line.mid(at - 1, 2), QString::fromLatin1(ball));
        QCOMPARE(line.mid(39, 7), blanks(7));
        QCOMPARE(line.mid(68, 5), blanks(5));
        QCOMPARE(line.mid(73), QStringLiteral("£10.00     Name:  Family"));
    }

    // An empty table is no failure: the heading alone, then the document is sent.
    void emptyTablePrintsTheHeadingOnly() {
        WinningsFixture tab;
        QVERIFY(tab.open());
        tab.press("CmdPrintWinnings");
        QVERIFY(tab.dialogs().boxes.isEmpty());
        // With no rows, the blank line and the total are left out as well. The clock is not set
        // here, so the date is the one the scripted clock starts with.
        QCOMPARE(tab.run.scripted.printer.operations,
                 headingOn(QStringLiteral("07-06-99")) + QStringList{QStringLiteral("end")});
        QCOMPARE(tab.run.scripted.printer.documents, 1);
    }

    // Rows in table order, not by date, a full-length name whole, and the total of every amount,
    // hand corrections included: what the tab's total shows.
    void rowsInTableOrderAndTheTabsTotal() {
        WinningsFixture tab;
        Winning later;
        later.isoDate = QStringLiteral("2000-01-05");
        later.name = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
        later.pence = 123456789;
        // The later draw is stored first, so sorting by date would swap the two printed rows and
        // fail the checks below.
        tab.store(later);
        Winning earlier;
        earlier.line = {2, 4, 6, 8, 10, 12};
        earlier.name = QStringLiteral("Work");
        earlier.pence = 2500;
        tab.store(earlier);
        QVERIFY(tab.open());
        // Row 1 is the second row, "Work". Its £25.00 becomes £1.11, so the report has to use the
        // corrected amount: £1,234,567.89 + £1.11 = £1,234,569.00.
        tab.openRow(1);
        tab.retypeAmount(QStringLiteral("£1.11"));
        tab.dialogs().expectOk();
        tab.press("cmdUpdateAmount");
        tab.run.scripted.printer.operations.clear();

        tab.press("CmdPrintWinnings");
        const QStringList lines = tab.run.scripted.printer.lines;
        // Six heading lines, two rows, one blank line and the total.
        QCOMPARE(lines.size(), 10);
        QVERIFY(lines.at(6).startsWith(QStringLiteral("05-01-00")));
        QVERIFY(lines.at(6).endsWith(
            QStringLiteral("£1,234,567.89     Name:  ABCDEFGHIJKLMNOPQRSTUVWXYZ1234")));
        QVERIFY(lines.at(7).startsWith(QStringLiteral("05-06-99")));
        QVERIFY(lines.at(7).endsWith(QStringLiteral("£1.11     Name:  Work")));
        QCOMPARE(lines.at(8), QString());
        QCOMPARE(tab.total(), QStringLiteral("£1,234,569.00"));
        QCOMPARE(lines.at(9), blanks(87) + QStringLiteral("Total won so far:  ") + tab.total());
    }

    // Print goes straight to the default printer, with no dialog, and the status line then names
    // it; a report that fails to go says nothing there.
    void theStatusLineNamesThePrinterTheReportWentTo() {
        WinningsFixture tab;
        tab.store({});
        QVERIFY(tab.open());
        auto* status = tab.run.main()->findChild<QStatusBar*>(QStringLiteral("StatusLine"));
        QVERIFY(status && status->isVisible());
        tab.run.scripted.printer.defaultPrinter = QStringLiteral("Kitchen Inkjet");
        tab.press("CmdPrintWinnings");
        QVERIFY(tab.dialogs().boxes.isEmpty());
        QVERIFY(tab.run.scripted.printDialog.calls.isEmpty());
        QCOMPARE(tab.run.scripted.printer.operations.last(), QStringLiteral("end"));
        QCOMPARE(status->currentMessage(), QStringLiteral("Report sent to Kitchen Inkjet"));

        // Without this the message of the first report would still stand, and the check for an
        // empty status line would fail whatever the second report did.
        status->clearMessage();
        tab.run.scripted.printer.failOnEnd = true;
        tab.dialogs().expectOk();
        tab.press("CmdPrintWinnings");
        QCOMPARE(tab.dialogs().boxes.size(), 1);
        QCOMPARE(status->currentMessage(), QString());
    }

    // The row count is held in 32 bits: a table of more rows than 16 bits hold is printed whole,
    // each row once, in table order, with the total of them all.
    void everyRowIsPrintedBeyondSixteenBits_data() {
        // 32767 is the largest signed 16-bit number and 32768 the first beyond it; 300000 also
        // passes the unsigned limit of 65535.
        QTest::addColumn<int>("rows");
        QTest::newRow("32767") << 32767;
        QTest::newRow("32768") << 32768;
        QTest::newRow("300000") << 300000;
    }
    void everyRowIsPrintedBeyondSixteenBits() {
        QFETCH(int, rows);
        WinningsFixture tab;
        // One recursive statement writes all the rows, named L1 to Ln, which spares up to 300000
        // separate inserts. Each amount is 10000 ten-thousandths, or £1.00, so the total in pounds
        // equals the row count.
        tab.folder.sql(
            QStringLiteral("INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, "
                           "DrawnBall4, DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, "
                           "Line4, Line5, Line6, LineName, Matches, Amount) WITH RECURSIVE n(i) "
                           "AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT "
                           "'1999-06-05', 3, 11, 19, 27, 38, 45, 7, 1, 3, 11, 20, 30, 40, "
                           "'L' || i, ' 3', 10000 FROM n"),
            {rows});
        QVERIFY(tab.open());
        tab.press("CmdPrintWinnings");
        QVERIFY(tab.dialogs().boxes.isEmpty());
        const ScriptedPrinter& printer = tab.run.scripted.printer;
        QCOMPARE(printer.documents, 1);
        QCOMPARE(printer.lines.size(), 6 + rows + 2);
        // Row n is at index 5 + n: L1 at 6, L32767 at 6 + 32766 and the last row at 5 + rows. For
        // 32767 rows the last two checks look at the same line.
        QVERIFY(printer.lines.at(6).endsWith(QStringLiteral("Name:  L1")));
        QVERIFY(printer.lines.at(6 + 32766).endsWith(QStringLiteral("Name:  L32767")));
        QVERIFY(printer.lines.at(5 + rows).endsWith(QStringLiteral("Name:  L%1").arg(rows)));
        QCOMPARE(printer.lines.last(), blanks(87) + QStringLiteral("Total won so far:  ") +
                                           formatCurrency(*Money::fromWhole(rows)));
    }

    // No printer: the error report says so, and the document goes with the failure.
    void noPrinterIsReportedAndTheDocumentDropped() {
        WinningsFixture tab;
        tab.store({});
        QVERIFY(tab.open());
        tab.run.scripted.printer.failOnEnd = true;
        tab.dialogs().expectOk();
        tab.press("CmdPrintWinnings");
        QCOMPARE(tab.dialogs().texts(),
                 QStringList{QStringLiteral(" 482 Printer error: no default printer is set up.")});
        // The failure comes only when the document is ended, so "end" is recorded first and
        // "discard" follows it. The document count stays at 0.
        QCOMPARE(
            tab.run.scripted.printer.operations.mid(tab.run.scripted.printer.operations.size() - 2),
            (QStringList{QStringLiteral("end"), QStringLiteral("discard")}));
        QCOMPARE(tab.run.scripted.printer.documents, 0);
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // A failure part-way ends the report with the error report: the half-built document is
    // dropped, never sent.
    void failurePartWayDropsTheDocument_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("rowLines");
        // Each row gives the damage, the error number the message must start with, and how many
        // row lines are finished before the failure. Only row B is damaged, so A's line is the one
        // that counts.
        QTest::newRow("amount missing")
            << QStringLiteral("UPDATE Winnings SET Amount = NULL WHERE LineName = 'B'") << 94 << 1;
        QTest::newRow("date unreadable")
            << QStringLiteral("UPDATE Winnings SET DrawDate = 'soon' WHERE LineName = 'B'") << 13
            << 1;
    }
    void failurePartWayDropsTheDocument() {
        QFETCH(QString, damage);
        QFETCH(int, number);
        QFETCH(int, rowLines);
        WinningsFixture tab;
        Winning a;
        a.name = QStringLiteral("A");
        tab.store(a);
        Winning b;
        b.name = QStringLiteral("B");
        tab.store(b);
        QVERIFY(tab.open());
        // The damage is done after the tab has opened, so the rows load undamaged and the failure
        // arises in printing, which must read the table again.
        tab.folder.sql(damage);
        tab.dialogs().expectOk();
        tab.press("CmdPrintWinnings");
        QCOMPARE(tab.dialogs().boxes.size(), 1);
        QVERIFY2(tab.dialogs().boxes.at(0).text.startsWith(errorPrefix.arg(number)),
                 qPrintable(tab.dialogs().boxes.at(0).text));
        const ScriptedPrinter& printer = tab.run.scripted.printer;
        QCOMPARE(printer.operations.last(), QStringLiteral("discard"));
        // Unlike a missing printer, a bad row stops the report before it is ended, so "end" must
        // not appear at all.
        QVERIFY(!printer.operations.contains(QStringLiteral("end")));
        QCOMPARE(printer.documents, 0);
        // Six heading lines and the line of row A; no line is finished for B, and no total
        // follows.
        QCOMPARE(printer.lines.size(), 6 + rowLines);
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // A total beyond what an amount holds is printed as such, as the tab says it, after every
    // row.
    void aTotalBeyondTheRangeIsPrintedAsSuch() {
        WinningsFixture tab;
        for (const char* name : {"A", "B", "C"}) {
            Winning w;
            w.name = QString::fromLatin1(name);
            tab.store(w);
        }
        // The amount is 807 below the largest signed 64-bit number, so each row can be held and
        // printed, but A and B together cannot. Row C keeps its £10.00.
        tab.folder.sql(QStringLiteral(
            "UPDATE Winnings SET Amount = 9223372036854775000 WHERE LineName <> 'C'"));
        QVERIFY(tab.open());
        tab.press("CmdPrintWinnings");
        QCOMPARE(tab.dialogs().boxes.size(), 0);
        const QStringList lines = tab.run.scripted.printer.lines;
        QCOMPARE(lines.size(), 6 + 3 + 2);
        QVERIFY(lines.at(6).endsWith(QStringLiteral("Name:  A")));
        // Index 8 is the third row, which shows that the overflow does not cut the rows short.
        QVERIFY(lines.at(8).endsWith(QStringLiteral("Name:  C")));
        QCOMPARE(lines.last(),
                 blanks(87) + QStringLiteral("Total won so far:  Too large to be held"));
        QCOMPARE(tab.total(), QStringLiteral("Too large to be held"));
    }

    // Print is the viewing state's: it is hidden while an amount is being corrected.
    void printIsHiddenWhileEditing() {
        WinningsFixture tab;
        tab.store({});
        QVERIFY(tab.open());
        QVERIFY(tab.button("CmdPrintWinnings")->isVisible());
        // Opening a row starts the correction of its amount, and cancelling it returns the tab to
        // viewing.
        tab.openRow(0);
        QVERIFY(tab.button("CmdPrintWinnings")->isHidden());
        tab.press("cmdCancelUpdate");
        QVERIFY(tab.button("CmdPrintWinnings")->isVisible());
    }

    // One document, three destinations: the printer, a PDF file chosen in the Documents folder
    // (the home folder when there is none), and the preview, shown with the normal pointer.
    void pdfAndPreviewGetThePrintedDocument_data() {
        QTest::addColumn<bool>("hasDocuments");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("Documents folder") << true << QStringLiteral("Documents/Winnings.pdf");
        QTest::newRow("no Documents folder") << false << QStringLiteral("Winnings.pdf");
    }
    void pdfAndPreviewGetThePrintedDocument() {
        QFETCH(bool, hasDocuments);
        QFETCH(QString, suggested);
        const QTemporaryDir home;
        // Locals are destroyed in reverse order: the fixture first, then the scope that restores
        // the environment, and last the temporary folder. Declaring the scope after the fixture
        // would let the program start with the real home.
        const HomeScope scope(home.path());
        if (hasDocuments)
            QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        WinningsFixture tab;
        tab.store({});
        QVERIFY(tab.open());
        ScriptedPrinter& printer = tab.run.scripted.printer;
        tab.press("CmdPrintWinnings");
        // The printed operations serve as the model for the other two destinations, which must
        // match them in everything but the final "end".
        const QStringList printed = printer.operations;
        QCOMPARE(printed.last(), QStringLiteral("end"));

        printer.operations.clear();
        const QString chosen = tab.folder.path() + QStringLiteral("/Report.pdf");
        tab.run.scripted.files.answers.enqueue(chosen);
        tab.run.main()->mnuSaveReportPdf->trigger();
        // Both arguments go into one arg call, which fills the places in a single pass, so a
        // percent sign in the folder's path is not taken for a place. With a Documents folder the
        // suggestion is the home path followed by /Documents/Winnings.pdf.
        QCOMPARE(tab.run.scripted.files.calls,
                 QStringList{QStringLiteral("save Save Report As PDF|%1/%2|PDF files (*.pdf)")
                                 .arg(home.path(), suggested)});
        QCOMPARE(printer.operations,
                 printed.mid(0, printed.size() - 1) + QStringList{QStringLiteral("pdf ") + chosen});

        printer.operations.clear();
        tab.run.scripted.pointer.changes.clear();
        tab.run.main()->mnuPrintPreview->trigger();
        QCOMPARE(printer.operations,
                 printed.mid(0, printed.size() - 1) + QStringList{QStringLiteral("preview")});
        // A preview sets the normal pointer twice after busy, where printing sets it once, so the
        // two lists differ on purpose.
        QCOMPARE(tab.run.scripted.pointer.changes,
                 (QStringList{QStringLiteral("busy"), QStringLiteral("normal"),
                              QStringLiteral("normal")}));
        QVERIFY(tab.dialogs().boxes.isEmpty());
        // The count was never reset, so it covers the printed, the PDF and the previewed document.
        QCOMPARE(printer.documents, 3);
    }

    void cancelledChooserWritesNothing() {
        WinningsFixture tab;
        tab.store({});
        QVERIFY(tab.open());
        tab.run.scripted.pointer.changes.clear();
        // A null answer plays the part of a cancelled chooser.
        tab.run.scripted.files.answers.enqueue(QString());
        tab.run.main()->mnuSaveReportPdf->trigger();
        QCOMPARE(tab.run.scripted.files.calls.size(), 1);
        QVERIFY(tab.run.scripted.printer.operations.isEmpty());
        // No change at all means that the file is asked for before the pointer turns busy and
        // before any of the report is built.
        QVERIFY(tab.run.scripted.pointer.changes.isEmpty());
        QVERIFY(tab.dialogs().boxes.isEmpty());
    }

    // The two menu items stand in the Database menu between Repair And Compact and the separator.
    void menuItemsStandAboveTheSeparator() {
        WinningsFixture tab;
        QVERIFY(tab.open());
        QStringList items;
        // Each item becomes its object name, a blank and its text, with the ampersand that marks
        // the shortcut key. The whole menu is compared in order, so adding, renaming or moving any
        // item means changing this list too.
        for (const QAction* item : tab.run.main()->mnuDatabase->actions())
            items << (item->isSeparator() ? QStringLiteral("-")
                                          : item->objectName() + u' ' + item->text());
        QCOMPARE(items, (QStringList{QStringLiteral("mnuRepair &Repair And Compact"),
                                     QStringLiteral("mnuBackup &Back Up..."),
                                     QStringLiteral("mnuRestore Res&tore..."),
                                     QStringLiteral("mnuSaveReportPdf Save Report As &PDF..."),
                                     QStringLiteral("mnuPrintPreview Print Pre&view..."),
                                     QStringLiteral("mnuImportDraws &Import Draws..."),
                                     QStringLiteral("mnuExportDraws E&xport Draws..."),
                                     QStringLiteral("-"), QStringLiteral("mnuExit &Exit")}));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
DRAWKEEP_TEST(WinningsReportTest)
#include "WinningsReportTest.moc"
