/*
 * Checks the history page of the Members window against changes made through the window's other
 * pages. Day adds two members and a payment with the clock moved on between them, which gives
 * three entries with known times, then turns to the history page. The tests read the list through
 * the table's model, so they see what is displayed and not what is stored. They cover order,
 * filters, export and the refresh on coming back to the page.
 */
#include "members/MembersFixture.h"
#include "pagebase/AppContext.h"
#include "store/ChangeNote.h"
#include "store/WorkScope.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Members Ann and Bob added on the Members page a minute apart, and a payment of Bob's.
struct Day : MembersFixture {
    // Gives false if the window did not open, and callers must stop then. Otherwise it leaves
    // entries at 18:30, 18:31 and 18:32, with the history page showing.
    bool start() {
        if (!openWindow())
            return false;
        addMember(QStringLiteral("Ann"));
        run.scripted.clock.time = QTime(18, 31);
        addMember(QStringLiteral("Bob"));
        run.scripted.clock.time = QTime(18, 32);
        showPage(2);
        payments()->cboPaymentMember->setCurrentIndex(
            payments()->cboPaymentMember->findText(QStringLiteral("Bob"), Qt::MatchStartsWith));
        payments()->txtPaymentDate->setText(QStringLiteral("07-06-99"));
        payments()->txtPaymentAmount->setText(QStringLiteral("£5.00"));
        // The percent sign is there for the filter test that looks for "100%".
        payments()->txtPaymentNote->setText(QStringLiteral("cash 100%"));
        QTest::mouseClick(payments()->cmdAddPayment, Qt::LeftButton);
        showPage(3);
        return true;
    }
    // Each listed entry as when, kind and command joined by "|".
    QStringList listed() const {
        // Columns 0 to 2 are when, kind and command. Before and after follow in 3 and 4 and are
        // left out here.
        const QAbstractItemModel* model = history()->tblHistory->model();
        QStringList texts;
        for (int r = 0; r < model->rowCount(); ++r)
            texts << QStringList{model->index(r, 0).data().toString(),
                                 model->index(r, 1).data().toString(),
                                 model->index(r, 2).data().toString()}
                         .join(u'|');
        return texts;
    }
};

} // namespace

class HistoryPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void listsEveryChangeNewestFirst() {
        Day run;
        QVERIFY(run.start());
        QCOMPARE(run.listed(), (QStringList{"07-06-99 18:32:00|Payments|Payment taken",
                                            "07-06-99 18:31:00|Members|Member added",
                                            "07-06-99 18:30:00|Members|Member added"}));
        // The date named is that of the oldest entry, Ann's at 18:30, which is last in the list.
        QCOMPARE(run.history()->lblHistorySince->text(),
                 QStringLiteral("The history is kept since this data file was made; its first "
                                "change was on 07-06-99 18:30:00."));
        const QAbstractItemModel* model = run.history()->tblHistory->model();
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Before"));
        // Row 1 is Bob's entry, and column 4 holds the member as added.
        QVERIFY2(model->index(1, 4).data().toString().contains(QStringLiteral("\"name\":\"Bob\"")),
                 qPrintable(model->index(1, 4).data().toString()));
    }

    // The text is looked for in the entries' details as well as in the command: "ANN" finds only
    // the entry that holds Ann's name. The last rows use characters that mean something in SQL. No
    // entry contains an underscore, but taken as a LIKE wildcard it would match all three.
    void theKindAndTheTextFilterTheList_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("every kind") << QString() << QString()
                                    << QStringList{"Payment taken", "Member added", "Member added"};
        QTest::newRow("members") << "Members" << QString()
                                 << QStringList{"Member added", "Member added"};
        QTest::newRow("draws") << "Draws" << QString() << QStringList{};
        QTest::newRow("a name, case aside") << QString() << "ANN" << QStringList{"Member added"};
        QTest::newRow("a command's words")
            << QString() << "payment" << QStringList{"Payment taken"};
        QTest::newRow("a kind and a text") << "Members"
                                           << "bob" << QStringList{"Member added"};
        QTest::newRow("a kind the text is not in") << "Payments"
                                                   << "ann" << QStringList{};
        QTest::newRow("a percent sign is itself")
            << QString() << "100%" << QStringList{"Payment taken"};
        QTest::newRow("an underscore is itself") << QString() << "_" << QStringList{};
        QTest::newRow("a quote") << QString() << "'" << QStringList{};
    }
    void theKindAndTheTextFilterTheList() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, commands);
        Day run;
        QVERIFY(run.start());
        HistoryPage* page = run.history();
        // An empty kind leaves the box at its first choice, which lists every kind.
        if (!kind.isEmpty())
            page->cboHistoryKind->setCurrentIndex(page->cboHistoryKind->findText(kind));
        QTest::keyClicks(page->txtHistoryFilter, text);
        QStringList shown;
        // Takes everything from the third field on, which is the command.
        for (const QString& row : run.listed())
            shown << row.section(u'|', 2);
        QCOMPARE(shown, commands);
    }

    // What is listed goes to the file: the titles, then each entry in the order shown.
    void exportsWhatIsListed() {
        Day run;
        QVERIFY(run.start());
        HistoryPage* page = run.history();
        // Leaves the two member entries listed, so the export must follow the filter and omit the
        // payment.
        page->cboHistoryKind->setCurrentIndex(page->cboHistoryKind->findText("Members"));
        const QString path = run.folder.path() + QStringLiteral("/history.csv");
        // The answers to the file dialog and to the notice are both queued before the click, since
        // the export asks for them while it runs.
        run.run.scripted.files.answers.enqueue(path);
        run.dialogs().expectOk();
        QTest::mouseClick(page->cmdExportHistory, Qt::LeftButton);
        QCOMPARE(run.dialogs().boxes.last().text,
                 QStringLiteral("2 entries of the history exported..."));
        QVERIFY(
            run.run.scripted.files.calls.last().contains(QStringLiteral("History 1999-06-07.csv")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Splitting at the line feed leaves the carriage return on each line, which shows that
        // lines end in both.
        QCOMPARE(lines.value(0),
                 QByteArray("\"When\",\"Kind\",\"Command\",\"Before\",\"After\"\r"));
        QVERIFY(lines.value(1).startsWith(
            "\"07-06-99 18:31:00\",\"Members\",\"Member added\",\"{}\","));
        // Quotes inside a field are doubled, so "name":"Bob" in the entry becomes ""name"":""Bob""
        // in the file.
        QVERIFY(lines.value(1).contains("\"\"name\"\":\"\"Bob\"\""));
        QVERIFY(lines.value(2).startsWith("\"07-06-99 18:30:00\""));
        // The titles, two entries and the empty piece after the final line break make four.
        QCOMPARE(lines.size(), 4);

        // Cancelled: nothing written, no notice.
        QVERIFY(QFile::remove(path));
        // The file was removed first, so if it exists again the cancelled export wrote it. An
        // empty answer stands for the cancelled dialog.
        const qsizetype boxes = run.dialogs().boxes.size();
        run.run.scripted.files.answers.enqueue(QString());
        QTest::mouseClick(page->cmdExportHistory, Qt::LeftButton);
        QCOMPARE(run.dialogs().boxes.size(), boxes);
        QVERIFY(!QFile::exists(path));
    }

    // Written on the main window's pages while the Members window is open: shown on return.
    void showsChangesMadeElsewhere() {
        Day run;
        QVERIFY(run.start());
        // Leaves the history page first, because its list is expected to be renewed on return.
        run.showPage(0);
        {
            Database& db = run.run.app->context().AppDatabase;
            WorkScope work(db);
            // No option is changed here: the note alone makes the entry, once it is done and the
            // work is committed.
            ChangeNote note(db, changeKind::Options, QStringLiteral("Options updated"));
            note.done();
            work.commit();
        }
        run.showPage(3);
        // The clock still stands at 18:32, the time of the payment. The later entry must come
        // first even though the times are equal, so time alone cannot decide the order.
        QCOMPARE(run.listed().value(0),
                 QStringLiteral("07-06-99 18:32:00|Options|Options updated"));
    }
};

DRAWKEEP_TEST(HistoryPageTest)
#include "HistoryPageTest.moc"
