#include "app/ImportPreview.h"
#include "draws/DrawsFixture.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Amounts of the Main page in ten-thousandths: 1Nos to 6Nos, then Bonus.
const QList<qint64> amounts{0, 0, 123456, 1000000, 10000000, 90000000000, 100000000};

void storeLines(const DrawsFixture& tab) {
    tab.storeLine({4, 9, 17, 40, 41, 42}, QStringLiteral("Three"));
    tab.storeLine({1, 2, 3, 5, 6, 7}, QStringLiteral("Nothing"));
    tab.storeLine({4, 9, 11, 17, 22, 30}, QStringLiteral("Bonus"));
}

QString writeFile(const DrawsFixture& tab, const QString& name, const QByteArray& text) {
    const QString path = tab.folder.path() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The import of a short file: its preview box answered Yes, then the outcome's notice.
void importThroughMenu(DrawsFixture& tab, const QString& path) {
    tab.run.scripted.files.answers.enqueue(path);
    tab.dialogs().expect(ScriptedDialogs::Answer::Yes);
    tab.dialogs().expectOk();
    tab.run.main()->mnuImportDraws->trigger();
}

// Answers the preview window of a longer file, once it is up, with Import or Cancel, and keeps
// the rows of its lists by their names.
class PreviewAnswer {
public:
    PreviewAnswer(bool import) {
        QObject::connect(&timer_, &QTimer::timeout, [this, import] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* preview = qobject_cast<ImportPreview*>(window);
                if (!preview || !preview->isVisible() || !lists.isEmpty())
                    continue;
                for (QListWidget* list : preview->findChildren<QListWidget*>()) {
                    QStringList rows;
                    for (int i = 0; i < list->count(); ++i)
                        rows << list->item(i)->text();
                    lists.insert(list->objectName(), rows);
                }
                importEnabled = preview->cmdImport->isEnabled();
                QTest::mouseClick(import && importEnabled ? preview->cmdImport
                                                          : preview->cmdCancelImport,
                                  Qt::LeftButton);
            }
        });
        timer_.start(0);
    }

    QMap<QString, QStringList> lists;
    bool importEnabled = false;

private:
    QTimer timer_;
};

void importThroughPreview(DrawsFixture& tab, const QString& path) {
    PreviewAnswer answer(true);
    tab.run.scripted.files.answers.enqueue(path);
    tab.dialogs().expectOk();
    tab.run.main()->mnuImportDraws->trigger();
    QVERIFY(!answer.lists.isEmpty());
}

// What a data file holds of draws: their rows, both counts and the winnings.
QStringList recordsOf(const DrawsFixture& tab) {
    QStringList records = tab.storedDraws();
    for (const QString& table : {QStringLiteral("DrawGraph"), QStringLiteral("BonusGraph")}) {
        QStringList counts;
        for (int count : tab.counts(table))
            counts << QString::number(count);
        records << table + u':' + counts.join(u',');
    }
    return records + tab.storedWinnings();
}

// Saturday draws from 5 June 1999, each with its own numbers.
QByteArray manyDraws(int count) {
    QByteArray text("DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n");
    const QDate first(1999, 6, 5);
    for (int i = 0; i < count; ++i) {
        const int n = i % 40;
        text += first.addDays(7 * i).toString(Qt::ISODate).toLatin1() +
                QStringLiteral(",%1,%2,%3,%4,%5,%6,%7\n")
                    .arg(n + 1)
                    .arg(n + 2)
                    .arg(n + 3)
                    .arg(n + 5)
                    .arg(n + 8)
                    .arg(n + 9)
                    .arg(n + 10)
                    .toLatin1();
    }
    return text;
}

// A day after the last of manyDraws(900).
const QDate laterToday(2020, 1, 1);

const QString lastDraws = QStringLiteral("DrawDate,N1,N2,N3,N4,N5,N6,Bonus\n"
                                         "19-Jun-1999,1,9,17,22,30,45,4\n"
                                         "12-Jun-1999,30,4,17,45,9,22,11\n"
                                         "05-Jun-1999,3,11,19,27,38,45,7\n");

} // namespace

class ImportCommandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    // Draws saved on the page and the same draws imported leave the same rows, counts and
    // winnings; a second import of the file adds nothing.
    void importedDrawsMatchDrawsSavedByHand() {
        QStringList savedByHand;
        {
            DrawsFixture byHand;
            byHand.storeOptions(1, amounts);
            byHand.storeDraw(QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 7);
            storeLines(byHand);
            QVERIFY(byHand.open());
            for (const QList<int>& balls :
                 {QList<int>{30, 4, 17, 45, 9, 22, 11}, QList<int>{1, 9, 17, 22, 30, 45, 4}}) {
                byHand.startDraw();
                for (int n : balls)
                    byHand.pick(n);
                // Both draws are still to come on 7 June: each save asks first.
                byHand.dialogs().expect(ScriptedDialogs::Answer::Yes);
                byHand.dialogs().expectOk();
                byHand.press("cmdSaveDraw");
                byHand.reopen();
            }
            QCOMPARE(byHand.dialogs().texts(),
                     (QStringList{"The draw of 12-06-99 has not happened yet. Save it anyway?",
                                  "Draw Has Been Saved...",
                                  "The draw of 19-06-99 has not happened yet. Save it anyway?",
                                  "Draw Has Been Saved..."}));
            QCOMPARE(byHand.storedWinnings().size(), 3);
            savedByHand = recordsOf(byHand);
        }

        DrawsFixture imported;
        // A day after the draws, which were saved by hand as they were still to come.
        imported.run.scripted.clock.date = QDate(1999, 6, 21);
        imported.storeOptions(1, amounts);
        imported.storeDraw(QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 7);
        storeLines(imported);
        QVERIFY(imported.open());
        const QString path = writeFile(imported, QStringLiteral("draws.csv"), lastDraws.toLatin1());
        importThroughMenu(imported, path);
        QCOMPARE(imported.dialogs().texts(),
                 (QStringList{"draws.csv Holds:\n\n"
                              "New Draws (0 Earlier, 2 Later):\n"
                              "    12-06-99 - 04  09  17  22  30  45  Bo:11  Later\n"
                              "    19-06-99 - 01  09  17  22  30  45  Bo:04  Later\n\n"
                              "Already Recorded, Skipped (1):\n"
                              "    05-06-99 - 03  11  19  27  38  45  Bo:07\n\n"
                              "Import The 2 New Draws?",
                              "2 Draws Imported...\n1 Already Recorded, Skipped."}));
        QCOMPARE(imported.run.scripted.files.calls.size(), 1);
        QVERIFY(imported.run.scripted.files.calls.first().startsWith(
            QStringLiteral("open Import Draws|")));
        QVERIFY(!imported.run.scripted.pointer.isBusy);

        QCOMPARE(recordsOf(imported), savedByHand);
        // The page shows what was imported.
        QCOMPARE(imported.listed().size(), 3);

        imported.run.scripted.files.answers.enqueue(path);
        imported.dialogs().expectOk();
        imported.run.main()->mnuImportDraws->trigger();
        QVERIFY(imported.dialogs().texts().last().startsWith(
            QStringLiteral("draws.csv Holds:\n\nAlready Recorded, Skipped (3):\n")));
        QVERIFY(imported.dialogs().texts().last().endsWith(
            QStringLiteral("\n\nThere Are No New Draws To Import...")));
        QCOMPARE(recordsOf(imported), savedByHand);
    }

    // What is exported is read back into a new data file as the same rows, counts and winnings.
    void exportThenImportGivesTheSameRecords() {
        const QTemporaryDir folder;
        const QString exported = QDir(folder.path()).filePath(QStringLiteral("out.csv"));
        QStringList sourceRecords;
        {
            DrawsFixture source;
            source.run.scripted.clock.date = laterToday;
            source.storeOptions(1, amounts);
            storeLines(source);
            QVERIFY(source.open());
            importThroughPreview(source,
                                 writeFile(source, QStringLiteral("in.csv"), manyDraws(60)));
            source.run.scripted.files.answers.enqueue(exported);
            source.dialogs().expectOk();
            source.run.main()->mnuExportDraws->trigger();
            QCOMPARE(source.dialogs().texts().last(), QStringLiteral("60 Draws Exported..."));
            QVERIFY(source.run.scripted.files.calls.last().startsWith(
                QStringLiteral("save Export Draws|")));
            sourceRecords = recordsOf(source);
            QVERIFY(sourceRecords.size() > 62);
        }
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("\"DrawDate\",\"Ball 1\",\"Ball 2\",\"Ball 3\",\"Ball 4\",\"Ball "
                                "5\",\"Ball 6\",\"Bonus Ball\"\r\n\"1999-06-05\",\"1\",\"2\""));

        DrawsFixture target;
        target.run.scripted.clock.date = laterToday;
        target.storeOptions(1, amounts);
        storeLines(target);
        QVERIFY(target.open());
        importThroughPreview(target, exported);
        QCOMPARE(target.dialogs().texts().last(), QStringLiteral("60 Draws Imported..."));
        QCOMPARE(recordsOf(target), sourceRecords);
        QVERIFY(!target.storedWinnings().isEmpty());
    }

    // A refused file says where and why, and stores nothing.
    void aRefusedFileStoresNothing_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("a bad number")
            << QByteArray("Date,N1,N2,N3,N4,N5,N6,Bonus\n2020-01-04,1,2,3,4,5,6,7\n"
                          "2020-01-08,1,2,3,4,5,60,7\n")
            << "No Draws Were Imported...\nLine 3: The number 60 is not between 1 and 49.";
        QTest::newRow("0 bytes") << QByteArray() << "No Draws Were Imported...\nThe file is empty.";
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                                << "No Draws Were Imported...\nLine 3: The file is not a text "
                                   "file of draws.";
    }
    void aRefusedFileStoresNothing() {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        DrawsFixture tab;
        QVERIFY(tab.open());
        tab.run.scripted.files.answers.enqueue(writeFile(tab, QStringLiteral("bad.csv"), text));
        tab.dialogs().expectOk();
        tab.run.main()->mnuImportDraws->trigger();
        QCOMPARE(tab.dialogs().texts(), QStringList{message});
        QVERIFY(tab.storedDraws().isEmpty());
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // A large file shows its progress; cancelled while the draws are being saved, it stores none.
    void cancellingALargeImportStoresNothing() {
        DrawsFixture tab;
        tab.run.scripted.clock.date = laterToday;
        storeLines(tab);
        QVERIFY(tab.open());
        const QString path = writeFile(tab, QStringLiteral("many.csv"), manyDraws(20000));
        bool shown = false;
        QTimer canceller;
        QObject::connect(&canceller, &QTimer::timeout, [&] {
            auto* progress =
                tab.run.main()->findChild<QProgressDialog*>(QStringLiteral("ImportProgress"));
            if (progress && progress->isVisible()) {
                shown = true;
                // Past the half the reading fills: a draw has been saved.
                if (progress->value() > 500)
                    progress->cancel();
            }
        });
        canceller.start(0);
        importThroughPreview(tab, path);
        canceller.stop();
        QVERIFY(shown);
        QCOMPARE(tab.dialogs().texts(),
                 QStringList{"No Draws Were Imported...\nThe Import Was Cancelled."});
        QVERIFY(tab.storedDraws().isEmpty());
        QVERIFY(tab.storedWinnings().isEmpty());
        QCOMPARE(tab.counts(QStringLiteral("DrawGraph")), QList<int>(49, 0));
        QVERIFY(tab.run.main()->findChild<QProgressDialog*>() == nullptr);
    }

    // A longer file is shown in the preview window: its new draws earlier and later, those
    // recorded already, those recorded with other numbers, those after today and the draw days
    // neither has. Cancel stores nothing; Import takes the new draws only, Draws in date order.
    void thePreviewListsWhatTheFileHolds() {
        DrawsFixture tab;
        tab.run.scripted.clock.date = QDate(2020, 6, 30);
        tab.storeOptions(3, amounts);
        storeLines(tab);
        tab.storeDraw(QStringLiteral("2020-06-06"), {7, 8, 9, 10, 11, 12}, 13);
        tab.storeDraw(QStringLiteral("2020-06-13"), {1, 2, 3, 20, 21, 22}, 23);
        tab.storeDraw(QStringLiteral("2020-06-20"), {30, 31, 32, 33, 34, 35}, 36);
        QVERIFY(tab.open());
        const QString path = writeFile(tab, QStringLiteral("history.csv"),
                                       "Date,N1,N2,N3,N4,N5,N6,Bonus\n"
                                       "2020-07-01,1,2,3,4,5,6,7\n"
                                       "2020-06-24,4,9,17,22,30,45,11\n"
                                       "2020-06-20,30,31,32,33,34,36,35\n"
                                       "2020-06-13,22,21,20,3,2,1,23\n"
                                       "2020-05-27,4,9,17,40,41,42,1\n"
                                       "2020-05-20,5,6,7,8,9,10,11\n"
                                       "2020-05-16,15,16,17,18,19,20,21\n"
                                       "2020-05-13,25,26,27,28,29,30,31\n");
        const QStringList stored = tab.storedDraws();
        {
            PreviewAnswer cancel(false);
            tab.run.scripted.files.answers.enqueue(path);
            tab.run.main()->mnuImportDraws->trigger();
            QCOMPARE(cancel.lists.value(QStringLiteral("lstNewDraws")),
                     (QStringList{"13-05-20 - 25  26  27  28  29  30  Bo:31  Earlier",
                                  "16-05-20 - 15  16  17  18  19  20  Bo:21  Earlier",
                                  "20-05-20 - 05  06  07  08  09  10  Bo:11  Earlier",
                                  "27-05-20 - 04  09  17  40  41  42  Bo:01  Earlier",
                                  "24-06-20 - 04  09  17  22  30  45  Bo:11  Later"}));
            QCOMPARE(cancel.lists.value(QStringLiteral("lstSameDraws")),
                     QStringList{"13-06-20 - 01  02  03  20  21  22  Bo:23"});
            QCOMPARE(cancel.lists.value(QStringLiteral("lstConflicts")),
                     (QStringList{"20-06-20 - 30  31  32  33  34  36  Bo:35  In The File",
                                  "20-06-20 - 30  31  32  33  34  35  Bo:36  Recorded"}));
            QCOMPARE(cancel.lists.value(QStringLiteral("lstFutureDraws")),
                     QStringList{"01-07-20 - 01  02  03  04  05  06  Bo:07"});
            QCOMPARE(cancel.lists.value(QStringLiteral("lstGaps")),
                     (QStringList{"23-05-20", "30-05-20 to 03-06-20 (2 draw days)", "10-06-20",
                                  "17-06-20"}));
            QVERIFY(cancel.importEnabled);
        }
        QVERIFY(tab.dialogs().boxes.isEmpty());
        QCOMPARE(tab.storedDraws(), stored);

        importThroughPreview(tab, path);
        QCOMPARE(tab.dialogs().texts().last(),
                 QStringLiteral("5 Draws Imported...\n1 Already Recorded, Skipped.\n1 Recorded "
                                "With Other Numbers, Not Imported.\n1 After Today, Refused."));
        QCOMPARE(tab.storedDraws(),
                 (QStringList{"2020-05-13|25|26|27|28|29|30|31", "2020-05-16|15|16|17|18|19|20|21",
                              "2020-05-20|5|6|7|8|9|10|11", "2020-05-27|4|9|17|40|41|42|1",
                              "2020-06-06|7|8|9|10|11|12|13", "2020-06-13|1|2|3|20|21|22|23",
                              "2020-06-20|30|31|32|33|34|35|36", "2020-06-24|4|9|17|22|30|45|11"}));
        // The new draws' winnings are added at the end, in the order the draws were saved.
        QStringList winningDates;
        for (const QString& row : tab.storedWinnings())
            winningDates << row.section(u'|', 0, 0);
        QCOMPARE(winningDates, (QStringList{"2020-05-20", "2020-05-27", "2020-05-27", "2020-06-24",
                                            "2020-06-24"}));
        QCOMPARE(tab.listed().first(), QStringLiteral("13-05-20 - 25  26  27  28  29  30  Bo:31"));
    }

    // Cancelling the chooser does nothing.
    void cancellingTheChooserDoesNothing() {
        DrawsFixture tab;
        QVERIFY(tab.open());
        tab.run.scripted.files.answers.enqueue(QString());
        tab.run.main()->mnuImportDraws->trigger();
        tab.run.scripted.files.answers.enqueue(QString());
        tab.run.main()->mnuExportDraws->trigger();
        QCOMPARE(tab.run.scripted.files.calls.size(), 2);
        QVERIFY(tab.dialogs().boxes.isEmpty());
    }
};

DRAWKEEP_TEST(ImportCommandTest)
#include "ImportCommandTest.moc"
