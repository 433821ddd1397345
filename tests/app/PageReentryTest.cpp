/*
 * Checks when a list page that is entered again reads its table afresh and when it goes on showing
 * the rows it has. ListedPage fills a data folder with copies of one row and opens one of the
 * pages described in the table of pages; TableReads then listens to the program's own SQLite
 * connection and counts the statements that read that page's table. The tests write, undo or
 * scroll, call reopen(), and compare the count, the rows, the total and the scroll positions with
 * what went before. The counter has to be made after open(), or the first reading would be counted
 * too.
 */
#include "store/Database.h"
#include "store/Savepoint.h"
#include "support/PageFixture.h"
#include "support/TestRegistry.h"
#include "widgets/ListBox.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <cstring>
#include <sqlite3.h>

namespace {

// The statements the program's own connection starts that read one table.
class TableReads {
public:
    // The name is matched with its double quotes, so a statement counts only if its text holds,
    // say, FROM "Draws"; an unquoted FROM Draws would pass uncounted.
    TableReads(Database& db, const QString& table)
        : db_(db), from_(QStringLiteral("FROM \"%1\"").arg(table).toUtf8()) {
        // SQLite keeps the address of this object and hands it back on each call, so the object
        // must stay where it is; that is why it cannot be copied.
        sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, &TableReads::traced, this);
    }
    // An empty mask and a null callback end the tracing. Without this the connection, which
    // outlives the counter, would go on calling into a destroyed object.
    ~TableReads() { sqlite3_trace_v2(db_.handle(), 0, nullptr, nullptr); }
    TableReads(const TableReads&) = delete;
    TableReads& operator=(const TableReads&) = delete;

    int count = 0;

private:
    // For a statement event the last argument is the statement's SQL text, with its parameters not
    // filled in. It is called as a statement starts to run, so preparing one does not count.
    static int traced(unsigned, void* self, void*, void* sql) {
        auto* reads = static_cast<TableReads*>(self);
        if (std::strstr(static_cast<const char*>(sql), reads->from_.constData()))
            ++reads->count;
        return 0;
    }

    Database& db_;
    QByteArray from_;
};

struct ListPage {
    Tab tab;
    const char* table;
    const char* list;
    const char* insert; // one more row
};

// Each entry's insert can be run again and again. An Amount of 100000 is shown as £10.00, so three
// winnings rows make £30.00 and four make £40.00, the totals expected below.
const ListPage pages[] = {
    {Tab::Draws, "Draws", "lstDraws",
     "INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6, Bonus) VALUES "
     "('1999-06-05', 1, 2, 3, 4, 5, 6, 7)"},
    {Tab::Syndicate, "Lines", "lstLines",
     "INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) VALUES "
     "('Family', 1, 2, 3, 4, 5, 6)"},
    {Tab::Winnings, "Winnings", "lstWinnings",
     "INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, DrawnBall4, "
     "DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, Line4, Line5, Line6, LineName, "
     "Matches, Amount) VALUES ('1999-06-05', 3, 11, 19, 27, 38, 45, 7, 1, 3, 11, 20, 30, 40, "
     "'Family', ' 3', 100000)"}};

void addPages() {
    QTest::addColumn<int>("page");
    // The bound must agree with the number of entries in pages, here and in the loop of the test
    // of writes.
    for (int p = 0; p < 3; ++p)
        QTest::newRow(pages[p].table) << p;
}

// A page with rows enough to scroll both ways.
class ListedPage : public PageFixture {
public:
    explicit ListedPage(const ListPage& page, int rows = 200) : PageFixture(page.tab), page_(page) {
        for (int i = 0; i < rows; ++i)
            folder.sql(QString::fromLatin1(page.insert));
    }
    Database& db() const { return run.app->context().AppDatabase; }
    ListBox* rows() const { return list(page_.list); }
    // Only the winnings page has a total; for the others both sides of a comparison are the same
    // empty string.
    QString total() const {
        return page_.tab == Tab::Winnings ? find<QLabel>(QStringLiteral("lblTotalWin"))->text()
                                          : QString();
    }

private:
    const ListPage& page_;
};

} // namespace

// A list page entered again keeps the rows it has when the data file has not changed since it
// read them, and reads them again after any write, the program's own or another's.
class PageReentryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void anUnchangedFileIsNotReadAgain_data() { addPages(); }
    void anUnchangedFileIsNotReadAgain() {
        QFETCH(int, page);
        ListedPage tab(pages[page]);
        QVERIFY(tab.open());
        const QStringList listed = tab.listed(pages[page].list);
        const int widest = tab.rows()->widestRow();
        const QString total = tab.total();
        const TableReads reads(tab.db(), QString::fromLatin1(pages[page].table));
        // The count is never set back, so 0 after the third round means that none of the three
        // entries read the table.
        for (int i = 0; i < 3; ++i) {
            tab.reopen();
            QCOMPARE(reads.count, 0);
            QCOMPARE(tab.listed(pages[page].list), listed);
            QCOMPARE(tab.rows()->widestRow(), widest);
            QCOMPARE(tab.total(), total);
        }
        QVERIFY(tab.dialogs().boxes.isEmpty());
    }

    void aWriteMakesThePageReadAgain_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("writer");
        for (int p = 0; p < 3; ++p) {
            for (const char* writer : {"this program", "another program", "undone", "rolled back"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(pages[p].table),
                                                                      QLatin1String(writer))))
                    << p << QString::fromLatin1(writer);
        }
    }
    void aWriteMakesThePageReadAgain() {
        QFETCH(int, page);
        QFETCH(QString, writer);
        const ListPage& shown = pages[page];
        // Three rows are enough here, as only the number of rows and the total matter; nothing is
        // scrolled.
        ListedPage tab(shown, 3);
        QVERIFY(tab.open());
        QCOMPARE(tab.rows()->count(), 3);
        const TableReads reads(tab.db(), QString::fromLatin1(shown.table));
        int expected = 4;
        if (writer == u"another program") {
            tab.folder.sql(QString::fromLatin1(shown.insert));
        } else if (writer == u"this program") {
            tab.db().execute(QString::fromLatin1(shown.insert));
        } else if (writer == u"undone") {
            // Shown while written, then undone: the rows shown are no longer there.
            tab.db().beginWork();
            {
                // Nothing is called on the savepoint to keep its work, so leaving the block undoes
                // the insert, while the work around it is still ended normally by endWork.
                const Savepoint writing(tab.db(), QStringLiteral("shown"));
                tab.db().execute(QString::fromLatin1(shown.insert));
                tab.reopen();
                QCOMPARE(tab.rows()->count(), 4);
            }
            tab.db().endWork();
            expected = 3;
        } else {
            // Shown while written, then the handler's work given up.
            tab.db().beginWork();
            tab.db().execute(QString::fromLatin1(shown.insert));
            tab.reopen();
            QCOMPARE(tab.rows()->count(), 4);
            tab.db().abandonWork();
            expected = 3;
        }
        tab.reopen();
        // In the undone and rolled back cases the entry made in between has already raised the
        // count, so there it is the return from 4 rows to 3 that shows the second reading.
        QVERIFY(reads.count > 0);
        QCOMPARE(tab.rows()->count(), expected);
        if (shown.tab == Tab::Winnings)
            QCOMPARE(tab.total(),
                     expected == 4 ? QStringLiteral("£40.00") : QStringLiteral("£30.00"));
        QVERIFY(tab.dialogs().boxes.isEmpty());
    }

    // Rows kept are shown as rows listed again are: none selected or current, the rows in view
    // where they were.
    void keptRowsAreShownAsListedAgain_data() { addPages(); }
    void keptRowsAreShownAsListedAgain() {
        QFETCH(int, page);
        ListedPage tab(pages[page]);
        QVERIFY(tab.open());
        tab.selectRow(pages[page].list, 5);
        ListBox* list = tab.rows();
        QVERIFY(list->selectedRow());
        // Half way down is neither end of the range, so a list that jumped to its top or its
        // bottom on being entered would be noticed.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
        const int down = list->verticalScrollBar()->value();
        const int across = list->horizontalScrollBar()->value();
        // Guards the comparison below: with too few rows to scroll, the position would be 0 before
        // and after whatever the page did.
        QVERIFY(down > 0);
        tab.reopen();
        QVERIFY(!list->selectedRow());
        QVERIFY(!list->currentIndex().isValid());
        QCOMPARE(list->verticalScrollBar()->value(), down);
        QCOMPARE(list->horizontalScrollBar()->value(), across);
    }
};

DRAWKEEP_TEST(PageReentryTest)
#include "PageReentryTest.moc"
