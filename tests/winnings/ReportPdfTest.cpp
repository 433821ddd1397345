/*
 * Saves, prints and previews the winnings report through the real Qt printer and checks the
 * result, reading PDFs back with pdftotext. The scripted printer of the fixture records the lines
 * of the report and forwards them to a QtPrinter, so the text sent and the text in the file can be
 * compared. The path for a PDF is queued as the answer to the file dialog before the menu action
 * is triggered. The failure tests also look at the folder afterwards, hidden files included, to
 * find part-written files.
 */
#include "platform/QtPrinter.h"
#include "support/TestRegistry.h"
#include "winnings/WinningsFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The pages of a PDF as pdftotext reads them, each as its lines with runs of blanks made one.
QList<QStringList> pdfPages(const QString& path) {
    QProcess tool;
    // The -layout option keeps text that stands side by side on the page in one line, which the
    // line comparisons rely on. The last "-" sends the text to standard output.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0) {
        // qFail marks the test as failed but does not leave it. QVERIFY cannot be used here
        // because it returns without a value, so the empty list is returned by hand.
        QTest::qFail("pdftotext could not read the file", __FILE__, __LINE__);
        return {};
    }
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\f');
    // pdftotext ends each page with a form feed, so two pages split into three parts, the last of
    // them empty. Without this the page count would be one too high.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    QList<QStringList> read;
    for (const QString& page : pages) {
        QStringList lines;
        for (const QString& line : page.split(u'\n')) {
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        }
        read << lines;
    }
    return read;
}

// The lines the scripted printer saw, as pdftotext gives them back: blanks made one, no empty
// lines.
QStringList asExtracted(const QStringList& printed) {
    QStringList lines;
    for (const QString& line : printed) {
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    }
    return lines;
}

// Joins the pages into one list for checks that do not care where the page breaks fall.
QStringList allLines(const QList<QStringList>& pages) {
    QStringList lines;
    for (const QStringList& page : pages)
        lines << page;
    return lines;
}

// Rows of which two in three are long enough to wrap on the page, so that page breaks fall both
// between rows and inside them.
void storeRows(const WinningsFixture& tab, int count) {
    for (int i = 0; i < count; ++i) {
        Winning w;
        w.name = QStringLiteral("N%1").arg(i, 4, 10, QChar(u'0'));
        // Rows 0, 3, 6 and so on stay short, such as "N0000". The others get a name of 30
        // characters and an amount of £9,000,000.00 or more, which makes them wrap. Of 200 rows 67
        // are short and 133 long.
        if (i % 3 != 0) {
            w.name += QString(25, u'W');
            w.pence = 900000000 + i;
        }
        tab.store(w);
    }
}

// Stands in for a full disk by limiting the size of a file this process may write. The limit holds
// for the whole process, the data file included, so keep the scope down to the one action under
// test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with an error instead, so it must be ignored before the
        // limit is lowered.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, because an unprivileged process
        // could not raise it again and the destructor could not restore the old value.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// with content that is not empty.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. A failed QVERIFY leaves this helper alone: the test is marked as
// failed, but its next statement still runs.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class ReportPdfTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and skips it when the tool is missing, so the tests below can
    // take pdftotext for granted.
    void init() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the PDF cannot be read back");
    }
    void cleanup() { checkNothingLeftBehind(); }

    // The PDF holds the report's text, line for line, and replaces a file of that name.
    void pdfHoldsTheReportText() {
        WinningsFixture tab;
        tab.store({});
        Winning other;
        other.isoDate = QStringLiteral("1999-06-09");
        other.line = {2, 4, 6, 8, 10, 12};
        other.name = QStringLiteral("Work Mates");
        other.pence = 123456;
        tab.store(other);
        QtPrinter real;
        // The scripted printer keeps recording lines while it forwards them, which gives the
        // expected text for the PDF.
        tab.run.scripted.printer.forwardTo = &real;
        QVERIFY(tab.open());
        const QString path = tab.folder.path() + QStringLiteral("/Winnings.pdf");
        // Puts a file that is no PDF in the way. The check for "%PDF-" below then shows that it
        // was replaced.
        writeFile(path, "an older report");

        tab.run.scripted.files.answers.enqueue(path);
        tab.run.main()->mnuSaveReportPdf->trigger();

        QVERIFY(tab.dialogs().boxes.isEmpty());
        QVERIFY(contentOf(path).startsWith("%PDF-"));
        const QList<QStringList> pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.at(0), asExtracted(tab.run.scripted.printer.lines));
        // The second row is £1,234.56, so the default row accounts for the other £10.00.
        QCOMPARE(pages.at(0).last(), QStringLiteral("Total won so far: £1,244.56"));
        // Names every file in the folder, hidden ones too, so a temporary file left by the save
        // would make the lists differ.
        QCOMPARE(QDir(tab.folder.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("DRAWKEEP.DAT"), QStringLiteral("Winnings.pdf")}));
    }

    // The widest row a Winnings row can make, 30 of the widest character in bold at 8 points and
    // the largest amount the field holds, prints as one line.
    void theWidestRowPrintsOnOneLine() {
        QFont bold(QStringLiteral("Liberation Sans"));
        bold.setPointSizeF(8);
        bold.setBold(true);
        const QFontMetricsF metrics(bold);
        QChar widest(u'W');
        // Looks for the widest printable character of Latin-1 in the font and size the rows are
        // printed in, starting from W, rather than trusting that W is the widest.
        for (char16_t code = 0x21; code <= 0xFF; ++code) {
            const QChar c(code);
            if (c.isPrint() && !c.isSpace() &&
                metrics.horizontalAdvance(c) > metrics.horizontalAdvance(widest))
                widest = c;
        }
        WinningsFixture tab;
        Winning w;
        w.name = QString(30, widest);
        tab.store(w);
        // The largest 64-bit integer cannot be stored as pence, since it is no multiple of 100, so
        // it is written directly. As ten-thousandths it is £922,337,203,685,477.5807, printed with
        // two decimals.
        tab.folder.sql(QStringLiteral("UPDATE Winnings SET Amount = 9223372036854775807"));
        QtPrinter real;
        tab.run.scripted.printer.forwardTo = &real;
        QVERIFY(tab.open());
        const QString path = tab.folder.path() + QStringLiteral("/Widest.pdf");
        tab.run.scripted.files.answers.enqueue(path);
        tab.run.main()->mnuSaveReportPdf->trigger();
        QVERIFY(tab.dialogs().boxes.isEmpty());

        // The seventh printed line is the row, after the lines of the heading. The amount is
        // checked first so that a change in the heading shows up here and not as a puzzling
        // mismatch below.
        const QString row = tab.run.scripted.printer.lines.at(6);
        QVERIFY2(row.contains(QStringLiteral("£922,337,203,685,477.58")), qPrintable(row));
        const QStringList lines = allLines(pdfPages(path));
        QStringList holdingTheName;
        for (const QString& line : lines) {
            if (line.contains(widest))
                holdingTheName << line;
        }
        // If the row wrapped, the name would stand on a line without the rest of the row, or on
        // two lines. One line equal to the whole row rules out both.
        QCOMPARE(holdingTheName, QStringList{row.simplified()});
    }

    // A report of many pages flows on by itself: the heading once, at the top of the first
    // page, and every page begins with a row of its own, never with the end of the row before.
    void longReportFlowsOnWithEveryRowWhole() {
        WinningsFixture tab;
        storeRows(tab, 200);
        QtPrinter real;
        tab.run.scripted.printer.forwardTo = &real;
        QVERIFY(tab.open());
        const QString path = tab.folder.path() + QStringLiteral("/Long.pdf");
        tab.run.scripted.files.answers.enqueue(path);
        tab.run.main()->mnuSaveReportPdf->trigger();
        QVERIFY(tab.dialogs().boxes.isEmpty());

        const QList<QStringList> pages = pdfPages(path);
        // Three pages give at least two page breaks to check.
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        QCOMPARE(pages.at(0).at(0), QStringLiteral("Drawkeep Version 1.01"));
        // A row starts with its date as three pairs of digits and a blank. The wrapped end of a
        // row does not, so this tells a whole row from a continuation.
        const QRegularExpression rowStart(QStringLiteral("^\\d\\d-\\d\\d-\\d\\d "));
        for (int i = 1; i < pages.size(); ++i) {
            QVERIFY2(
                rowStart.match(pages.at(i).at(0)).hasMatch(),
                qPrintable(
                    QStringLiteral("page %1 begins with: %2").arg(i + 1).arg(pages.at(i).at(0))));
        }
        const QStringList lines = allLines(pages);
        QCOMPARE(lines.filter(QStringLiteral("Winnings To Date")).size(), 1);
        // Every row is there once, whole, in table order, whatever the lines it wraps onto.
        QCOMPARE(lines.filter(QStringLiteral("Name:")).size(), 200);
        // Joining with blanks lets the search run across wrapped lines. The number at the start of
        // each name is searched for, so it does not matter where the W's after it break.
        const QString text = lines.join(u' ');
        qsizetype at = 0;
        for (int i = 0; i < 200; ++i) {
            const QString name = QStringLiteral("N%1").arg(i, 4, 10, QChar(u'0'));
            const qsizetype found = text.indexOf(name, at);
            // Each search starts at the name before, so a row out of order is not found and gives
            // -1, which fails as well. The first name must come after position 0, since the
            // heading precedes it.
            QVERIFY2(found > at, qPrintable(name));
            at = found;
        }
        QCOMPARE(lines.last(), QStringLiteral("Total won so far: ") + tab.total());
    }

    // A file that cannot be written: the error report names it, and nothing is left behind.
    void unwritablePathIsReported_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("missing folder") << QStringLiteral("missing");
        QTest::newRow("a file in place of the folder") << QStringLiteral("file");
        QTest::newRow("read-only folder") << QStringLiteral("read-only");
    }
    void unwritablePathIsReported() {
        QFETCH(QString, where);
        WinningsFixture tab;
        tab.store({});
        QtPrinter real;
        tab.run.scripted.printer.forwardTo = &real;
        QVERIFY(tab.open());
        const QString folder = tab.folder.path() + u'/' + where;
        if (where == QStringLiteral("file")) {
            writeFile(folder, "not a folder");
        } else if (where == QStringLiteral("read-only")) {
            // Permission bits do not stop the superuser, so the save would succeed and there would
            // be no error to check. The skip comes before the folder is made.
            if (geteuid() == 0)
                QSKIP("the superuser may write into any folder");
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QString path = folder + QStringLiteral("/Winnings.pdf");
        // Taken after the setup, so that the file standing in for the folder is part of the
        // expected list.
        const QStringList before = QDir(tab.folder.path()).entryList(QDir::Files | QDir::Hidden);

        tab.run.scripted.files.answers.enqueue(path);
        tab.dialogs().expectOk();
        tab.run.main()->mnuSaveReportPdf->trigger();

        QCOMPARE(
            tab.dialogs().texts(),
            QStringList{
                QStringLiteral(" 75 Path/File access error: could not write '%1'.").arg(path)});
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QDir(tab.folder.path()).entryList(QDir::Files | QDir::Hidden), before);
        // The busy pointer must be taken back on the failing path too.
        QVERIFY(!tab.run.scripted.pointer.isBusy);
        if (where == QStringLiteral("read-only")) {
            // The list compared above covers the files of the outer folder, so the read-only
            // folder is looked into separately.
            QVERIFY(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
            // Gives the write permission back so that the folder can be removed with the fixture's
            // own.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    // The disk fills while the PDF is written: the error report, the file there before kept as
    // it was, and no part-written file beside it.
    void diskFullKeepsTheOldFileAndLeavesNoPart() {
        WinningsFixture tab;
        // Enough rows to take the PDF past the 4096 bytes allowed below; a report that fitted
        // would be saved without an error.
        storeRows(tab, 60);
        QtPrinter real;
        tab.run.scripted.printer.forwardTo = &real;
        QVERIFY(tab.open());
        // A folder apart from the data file, so that the old report is the only file expected in
        // it afterwards.
        const QString folder = tab.folder.path() + QStringLiteral("/reports");
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/Winnings.pdf");
        writeFile(path, "the report of last week");

        tab.run.scripted.files.answers.enqueue(path);
        tab.dialogs().expectOk();
        {
            // The block ends right after the save, so the limit is lifted before the checks and
            // the teardown of the fixture.
            const FileSizeLimit full(4096);
            tab.run.main()->mnuSaveReportPdf->trigger();
        }
        QCOMPARE(
            tab.dialogs().texts(),
            QStringList{
                QStringLiteral(" 75 Path/File access error: could not write '%1'.").arg(path)});
        QCOMPARE(contentOf(path), QByteArray("the report of last week"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Winnings.pdf")});
    }

    // A report that failed part-way leaves nothing in the printer: the next document holds the
    // next report alone.
    void failedReportLeavesNothingForTheNext() {
        WinningsFixture tab;
        // A good row comes before the broken one, so the report has begun to print when it fails.
        tab.store({});
        Winning broken;
        broken.name = QStringLiteral("Broken");
        tab.store(broken);
        QtPrinter real;
        tab.run.scripted.printer.forwardTo = &real;
        QVERIFY(tab.open());
        // A missing amount cannot be given through Winning, so it is set directly. Reading it
        // makes the report fail with 94.
        tab.folder.sql(
            QStringLiteral("UPDATE Winnings SET Amount = NULL WHERE LineName = 'Broken'"));
        tab.dialogs().expectOk();
        tab.press("CmdPrintWinnings");
        QCOMPARE(tab.dialogs().boxes.size(), 1);
        QVERIFY(tab.dialogs().boxes.at(0).text.startsWith(QStringLiteral(" 94 ")));

        tab.folder.sql(QStringLiteral("DELETE FROM Winnings WHERE LineName = 'Broken'"));
        // Clears the record of the scripted printer alone. Nothing here clears the real one, so
        // lines left in it from the failed report would appear in the PDF and break the
        // comparison.
        tab.run.scripted.printer.lines.clear();
        const QString path = tab.folder.path() + QStringLiteral("/Winnings.pdf");
        tab.run.scripted.files.answers.enqueue(path);
        tab.run.main()->mnuSaveReportPdf->trigger();
        const QList<QStringList> pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.at(0), asExtracted(tab.run.scripted.printer.lines));
    }

    // Without a default printer the real printer says so; the test never prints on a real one.
    void noDefaultPrinterIsReported() {
        // The print below goes to the real printer object, so with a default printer set up it
        // would come out on paper.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is set up, and a test prints nothing on it");
        WinningsFixture tab;
        tab.store({});
        QtPrinter real;
        tab.run.scripted.printer.forwardTo = &real;
        QVERIFY(tab.open());
        tab.dialogs().expectOk();
        tab.press("CmdPrintWinnings");
        QCOMPARE(tab.dialogs().texts(),
                 QStringList{QStringLiteral(" 482 Printer error: no default printer is set up.")});
    }

    // The preview lays out the same pages as the PDF, and waits for the user with the normal
    // pointer.
    void previewShowsThePagesOfThePdf() {
        WinningsFixture tab;
        storeRows(tab, 200);
        QtPrinter real;
        tab.run.scripted.printer.forwardTo = &real;
        QVERIFY(tab.open());
        const QString path = tab.folder.path() + QStringLiteral("/Winnings.pdf");
        tab.run.scripted.files.answers.enqueue(path);
        tab.run.main()->mnuSaveReportPdf->trigger();
        const qsizetype pdfPageCount = pdfPages(path).size();

        // Both start at values that fail the checks below, so a preview that never appeared cannot
        // pass.
        int previewPages = -1;
        bool busyWhileShown = true;
        QTimer closer;
        // The action does not return until the preview is closed, so the dialog has to be looked
        // at from a timer running in its event loop.
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            // The dialog can be up before its pages are laid out. Returning here leaves the work
            // to the next tick, 20 milliseconds later.
            if (!pages || pages->pageCount() == 0)
                return;
            previewPages = pages->pageCount();
            busyWhileShown = tab.run.scripted.pointer.isBusy;
            // Closes the preview, which lets the trigger below return. The values have to be read
            // before this, while the dialog is still showing.
            preview->reject();
        });
        closer.start(20);
        tab.run.main()->mnuPrintPreview->trigger();
        closer.stop();
        QVERIFY(tab.dialogs().boxes.isEmpty());
        // The cast is needed because QCOMPARE takes two values of the same type and the count of
        // the PDF pages is a qsizetype.
        QCOMPARE(previewPages, int(pdfPageCount));
        QVERIFY(!busyWhileShown);
    }
};

DRAWKEEP_TEST(ReportPdfTest)
#include "ReportPdfTest.moc"
