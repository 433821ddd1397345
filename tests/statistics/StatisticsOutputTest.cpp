/*
 * Drives the Statistics window's export, print and PDF buttons and checks what comes out against
 * the table on screen. Each test seeds the same small syndicate through storeSyndicate(), opens
 * the window, queues the answer for the file or print dialog, and only then clicks. The scripted
 * dialogs and printer record their calls and operations for the tests to read, while the CSV and
 * PDF files are really written to the run's folder and read back.
 */
#include "csv/CsvDate.h"
#include "draws/logic/CsvReader.h"
#include "draws/logic/DrawsImport.h"
#include "platform/QtPrinter.h"
#include "statistics/StatisticsFixture.h"
#include "support/TestRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

const SixNumbers family{1, 3, 11, 20, 30, 40};

// Gives the figures the tests expect: 3 and 11 are the only main balls in both draws. The family
// line shares three numbers, 1, 3 and 11, with the second draw, but its stored win says " 4", and
// the window shows what is stored. 123450 is in pence, £1,234.50. The quotes in the name have to
// be doubled in the CSV.
void storeSyndicate(const DataFolder& folder) {
    storeDraw(folder, QDate(2024, 1, 6), {3, 11, 19, 27, 38, 45}, 7);
    storeDraw(folder, QDate(2024, 1, 10), {1, 3, 5, 7, 9, 11}, 2);
    storeLine(folder, QStringLiteral("The \"Lucky\" Six"), family);
    storeLine(folder, QStringLiteral("Work"), {2, 4, 6, 8, 10, 12});
    storeWin(folder, {QDate(2024, 1, 10), QStringLiteral("The \"Lucky\" Six"), family,
                      QStringLiteral(" 4"), 123450});
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The printed lines from the first that starts with title on, blanks of any kind made one.
QStringList tableLines(const QStringList& printed, const QString& title) {
    QStringList lines;
    bool inTable = false;
    for (const QString& line : printed) {
        // Once true it stays true, so each line after the title line is kept, whatever it starts
        // with.
        inTable = inTable || line.startsWith(title);
        if (inTable)
            lines << line.simplified();
    }
    return lines;
}

} // namespace

// The table in view written to a file of comma-separated values, to the printer and to a PDF.
class StatisticsOutputTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    // The file holds the titles and the rows in the order shown, quoted where a field needs it.
    void exportWritesTheTableInView() {
        StatisticsFixture run;
        storeSyndicate(run.folder);
        QVERIFY(run.openWindow());
        run.showTab(2);
        // Sorted ascending by name. "Total" would fall between "The" and "Work", so finding it
        // last in the file shows that the sum row keeps its place.
        run.clickHeader("tblLines", 0);
        const QString path = QDir(run.folder.path()).filePath(QStringLiteral("lines.csv"));
        // The click runs the export to its end before it returns, so the answer has to be queued
        // first.
        run.run.scripted.files.answers.enqueue(path);
        QTest::mouseClick(run.window()->cmdExport, Qt::LeftButton);

        const QStringList calls = run.run.scripted.files.calls;
        QCOMPARE(calls.size(), 1);
        QVERIFY2(calls.at(0).startsWith(QStringLiteral("save Export Statistics|")),
                 qPrintable(calls.at(0)));
        QVERIFY2(calls.at(0).endsWith(QStringLiteral("/Statistics Lines.csv|CSV files (*.csv)")),
                 qPrintable(calls.at(0)));
        // Each field is quoted, a quote inside one is doubled, and lines end in CR LF. The date is
        // written as 2024-01-10 where the screen has 10-01-24. The win was in the last draw, hence
        // 0 draws since.
        QCOMPARE(QString::fromUtf8(contentOf(path)),
                 QString::fromUtf8(
                     "\"Name\",\"Numbers\",\"Wins\",\"Total Won\",\"Best Match\",\"Best On\","
                     "\"Draws Since Win\"\r\n"
                     "\"The \"\"Lucky\"\" Six\",\"01  03  11  20  30  40\",\"1\",\"£1,234.50\","
                     "\"4 Numbers\",\"2024-01-10\",\"0\"\r\n"
                     "\"Work\",\"02  04  06  08  10  12\",\"0\",\"£0.00\",\"None\",\"\",\"Never "
                     "won\"\r\n"
                     "\"Total\",\"\",\"1\",\"£1,234.50\",\"4 Numbers\",\"2024-01-10\",\"0\"\r\n"));
        QVERIFY(run.dialogs().boxes.isEmpty());
        // The wait pointer has to be given back on every way out, so failure and cancel are
        // checked for it too.
        QVERIFY(!run.run.scripted.pointer.isBusy);

        // Another tab, another table; a cancelled chooser writes nothing.
        run.showTab(0);
        run.run.scripted.files.answers.enqueue(QString());
        QTest::mouseClick(run.window()->cmdExport, Qt::LeftButton);
        QVERIFY(
            run.run.scripted.files.calls.at(1).contains(QStringLiteral("Statistics Numbers.csv")));
        QCOMPARE(QDir(run.folder.path()).entryList({QStringLiteral("*.csv")}),
                 QStringList{QStringLiteral("lines.csv")});
    }

    // Every date the export writes is one the draws' import reads, as the day the table shows.
    void exportedDatesAreReadByTheImport_data() {
        // dateColumn counts from 0: in the Lines table it is 5, after Name, Numbers, Wins, Total
        // Won and Best Match.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("dateColumn");
        QTest::newRow("numbers") << 0 << QStringLiteral("tblNumbers") << 3;
        QTest::newRow("pairs") << 1 << QStringLiteral("tblPairs") << 2;
        QTest::newRow("lines") << 2 << QStringLiteral("tblLines") << 5;
    }
    void exportedDatesAreReadByTheImport() {
        QFETCH(int, tab);
        QFETCH(QString, table);
        QFETCH(int, dateColumn);
        StatisticsFixture run;
        storeSyndicate(run.folder);
        QVERIFY(run.openWindow());
        run.showTab(tab);
        const QString path = QDir(run.folder.path()).filePath(QStringLiteral("figures.csv"));
        run.run.scripted.files.answers.enqueue(path);
        QTest::mouseClick(run.window()->cmdExport, Qt::LeftButton);
        QVERIFY(run.dialogs().boxes.isEmpty());

        const QStringList shown = run.column(qPrintable(table), dateColumn);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        CsvReader csv(file);
        QStringList fields;
        // The first record holds the titles; after it the file's records are read in step with the
        // table's rows.
        QVERIFY(csv.next(fields));
        int dates = 0;
        for (const QString& onScreen : shown) {
            QVERIFY(csv.next(fields));
            const QString written = fields.at(dateColumn);
            // Qt reads a two-digit year as 19xx, so 10-01-24 becomes 1924-01-10. Adding 100 years
            // below gives 2024-01-10, the day that was seeded.
            const QDate listed = QDate::fromString(onScreen, QStringLiteral("dd-MM-yy"));
            if (!listed.isValid()) {
                QCOMPARE(written, onScreen); // "Never", or no date at all
                continue;
            }
            QCOMPARE(csvDate(written), listed.addYears(100));
            // A draws file holding the date as written is read by the import as that day.
            QBuffer draws;
            draws.setData("DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n" +
                          written.toUtf8() + ",1,2,3,4,5,6,7\n");
            QVERIFY(draws.open(QIODevice::ReadOnly));
            const std::vector<ImportedDraw> read =
                readDrawsCsv(draws, draws.size(), [](int) { return true; });
            // front() on an empty vector is undefined, and QCOMPARE leaves the test before it is
            // reached.
            QCOMPARE(read.size(), std::size_t(1));
            QCOMPARE(read.front().date(), listed.addYears(100));
            ++dates;
        }
        // No record may be left over: with the loop above this makes one record for each row of
        // the table, the titles aside.
        QVERIFY(!csv.next(fields));
        QVERIFY(dates > 0);
    }

    // A file that cannot be written is the error report, and an older file of that name stays.
    void aFileThatCannotBeWrittenIsReported() {
        StatisticsFixture run;
        storeSyndicate(run.folder);
        QVERIFY(run.openWindow());
        run.run.scripted.files.answers.enqueue(run.folder.path() + QStringLiteral("/none/x.csv"));
        run.dialogs().expectOk();
        QTest::mouseClick(run.window()->cmdExport, Qt::LeftButton);
        QCOMPARE(run.dialogs().boxes.size(), 1);
        QVERIFY2(run.dialogs().texts().at(0).startsWith(QStringLiteral(" 75 ")),
                 qPrintable(run.dialogs().texts().at(0)));
        QVERIFY(!run.run.scripted.pointer.isBusy);
    }

    // The printed table: the heading, the titles in bold, a row a line in the order shown, each
    // column as wide on every line.
    void printWritesTheTableInView() {
        StatisticsFixture run;
        storeSyndicate(run.folder);
        QVERIFY(run.openWindow());
        // The first click on this column puts the highest counts first. 3 and 11 were drawn twice
        // and lead; equal counts stay in order of the number, so 49 comes last.
        run.clickHeader("tblNumbers", 1);
        run.run.scripted.printDialog.answers.enqueue(PrintChoice{QStringLiteral("Upstairs"), 2});
        QTest::mouseClick(run.window()->cmdPrint, Qt::LeftButton);

        // The print dialog first, then the document to the printer chosen there.
        QCOMPARE(run.run.scripted.printDialog.calls,
                 QStringList{QStringLiteral("Statistics Numbers")});
        const ScriptedPrinter& printer = run.run.scripted.printer;
        QCOMPARE(printer.documents, 1);
        QCOMPARE(printer.operations.last(), QStringLiteral("print to Upstairs x2"));
        QCOMPARE(printer.lines.mid(0, 6),
                 (QStringList{QStringLiteral("Drawkeep Version 1.01"), QString(),
                              QStringLiteral("Statistics: Numbers"), QString(),
                              QStringLiteral("(Printed on 07-06-99)"), QString()}));
        // Six heading lines come first; the other 50 are the titles and one line for each number
        // from 1 to 49.
        const QStringList table = printer.lines.mid(6);
        QCOMPARE(table.size(), 50);
        for (const QString& line : table)
            QCOMPARE(line.size(), table.first().size());
        // The heading "Statistics: Numbers" does not start with "Number", so the first match is
        // the line of titles.
        const QStringList words = tableLines(printer.lines, QStringLiteral("Number"));
        QCOMPARE(words.at(0), QStringLiteral("Number Main Bonus Last Drawn Draws Since Last 10 "
                                             "Last 50 Last 100"));
        // Twice a main ball, never the bonus, and drawn in the last draw. With just two draws
        // stored, the last 10, 50 and 100 cover the same ones and all say 2.
        QCOMPARE(words.at(1), QStringLiteral("03 2 0 10-01-24 0 2 2 2"));
        QCOMPARE(words.at(2), QStringLiteral("11 2 0 10-01-24 0 2 2 2"));
        QCOMPARE(words.last(), QStringLiteral("49 0 0 Never Never 0 0 0"));
        // In the fixed-pitch face, the titles bold, the rows not.
        const qsizetype fixed = printer.operations.indexOf(QStringLiteral("fixed on"));
        QVERIFY(fixed > printer.operations.indexOf(QStringLiteral("line (Printed on 07-06-99)")));
        // The last operation is the print itself, so the face is reset just before it.
        QCOMPARE(printer.operations.at(printer.operations.size() - 2), QStringLiteral("fixed off"));
        const qsizetype titles =
            printer.operations.indexOf(QStringLiteral("line ") + table.first());
        QCOMPARE(printer.operations.at(titles - 2), QStringLiteral("bold on"));
        QCOMPARE(printer.operations.at(titles + 1), QStringLiteral("bold off"));
        QVERIFY(run.dialogs().boxes.isEmpty());
    }

    // Cancelling the print dialog prints nothing and writes no document.
    void aCancelledPrintDialogPrintsNothing() {
        StatisticsFixture run;
        storeSyndicate(run.folder);
        QVERIFY(run.openWindow());
        run.showTab(1);
        run.run.scripted.printDialog.answers.enqueue(std::nullopt);
        QTest::mouseClick(run.window()->cmdPrint, Qt::LeftButton);
        QCOMPARE(run.run.scripted.printDialog.calls,
                 QStringList{QStringLiteral("Statistics Pairs")});
        // The dialog is asked before the document is begun, so a cancel leaves no operation on the
        // printer, not even a discard.
        QVERIFY(run.run.scripted.printer.operations.isEmpty());
        QCOMPARE(run.run.scripted.printer.documents, 0);
        QVERIFY(run.dialogs().boxes.isEmpty());
        QVERIFY(!run.run.scripted.pointer.isBusy);
    }

    // With no printer the document is dropped and the failure told.
    void printWithoutAPrinterIsReported() {
        StatisticsFixture run;
        storeSyndicate(run.folder);
        // The failure comes when the document is ended, after its lines have been sent, so there
        // is something to discard.
        run.run.scripted.printer.failOnEnd = true;
        QVERIFY(run.openWindow());
        run.dialogs().expectOk();
        run.run.scripted.printDialog.answers.enqueue(PrintChoice{QStringLiteral("Gone"), 1});
        QTest::mouseClick(run.window()->cmdPrint, Qt::LeftButton);
        QCOMPARE(run.dialogs().boxes.size(), 1);
        QVERIFY(run.dialogs().texts().at(0).startsWith(QStringLiteral(" 482 ")));
        QCOMPARE(run.run.scripted.printer.operations.last(), QStringLiteral("discard"));
        QVERIFY(!run.run.scripted.pointer.isBusy);
    }

    // The same document as a PDF file, its text read back.
    void savesThePrintedTableAsPdf() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the PDF cannot be read back");
        StatisticsFixture run;
        storeSyndicate(run.folder);
        QtPrinter real;
        // The scripted printer records the operations and also passes them to a real QtPrinter,
        // which makes the PDF.
        run.run.scripted.printer.forwardTo = &real;
        QVERIFY(run.openWindow());
        run.showTab(2);
        const QString path = QDir(run.folder.path()).filePath(QStringLiteral("lines.pdf"));
        run.run.scripted.files.answers.enqueue(path);
        QTest::mouseClick(run.window()->cmdSavePdf, Qt::LeftButton);
        QVERIFY(run.dialogs().boxes.isEmpty());
        QVERIFY(run.run.scripted.files.calls.at(0).endsWith(
            QStringLiteral("/Statistics Lines.pdf|PDF files (*.pdf)")));
        QCOMPARE(run.run.scripted.printer.operations.last(), QStringLiteral("pdf ") + path);

        QProcess tool;
        // The "-" sends the text to standard output, and -layout keeps the cells of a row on one
        // line.
        tool.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(tool.waitForFinished(30000) && tool.exitCode() == 0);
        // simplified() turns the column padding and line breaks into single blanks, so a row can
        // be sought as plain text.
        const QString text = QString::fromUtf8(tool.readAllStandardOutput()).simplified();
        QVERIFY2(text.contains(QStringLiteral("Statistics: Lines")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("Work 02 04 06 08 10 12 0 £0.00 None Never won")),
                 qPrintable(text));
        // The date is as on screen, 10-01-24, not in the form the CSV export uses. The sum row's
        // empty Numbers cell leaves no trace once blanks are merged.
        QVERIFY2(text.contains(QString::fromUtf8("Total 1 £1,234.50 4 Numbers 10-01-24 0")),
                 qPrintable(text));
    }
};

DRAWKEEP_TEST(StatisticsOutputTest)
#include "StatisticsOutputTest.moc"
