/*
 * Runs draw import and export through their menu actions, with scripted answers for the file
 * chooser and the message boxes. The main check is equality of recordsOf(), a flat list of stored
 * draws, both count tables and winnings, taken from two fixtures that got the same draws by
 * different roads: typed against imported, or imported against exported and read back. Both sides
 * need the same options, lines and earlier draws, since the winnings follow from them. Refused and
 * cancelled imports must leave no draws behind.
 */
#include "draws/DrawsFixture.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Amounts of the Main page in ten-thousandths: 1Nos to 6Nos, then Bonus.
const QList<qint64> amounts{0, 0, 123456, 1000000, 10000000, 90000000000, 100000000};

// Of the 12 June draw in lastDraws, 4 9 17 22 30 45 with bonus 11, Three holds three numbers and
// Bonus holds five and the bonus ball; of 19 June, 1 9 17 22 30 45, Bonus holds four. The other
// pairings with these two draws hold two or fewer, hence the three winnings rows expected below.
void storeLines(const DrawsFixture& tab) {
    tab.storeLine({4, 9, 17, 40, 41, 42}, QStringLiteral("Three"));
    tab.storeLine({1, 2, 3, 5, 6, 7}, QStringLiteral("Nothing"));
    tab.storeLine({4, 9, 11, 17, 22, 30}, QStringLiteral("Bonus"));
}

// Opens without Text mode, so the bytes land exactly as given, line ends and NULs included. The
// file is closed when the helper returns, so the import finds it complete.
QString writeFile(const DrawsFixture& tab, const QString& name, const QByteArray& text) {
    const QString path = tab.folder.path() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void importThroughMenu(DrawsFixture& tab, const QString& path) {
    // The answers go in first because trigger() does not return until the command and its boxes
    // are over. One OK fits a finished, a refused and a cancelled import, as each ends in a single
    // box.
    tab.run.scripted.files.answers.enqueue(path);
    tab.dialogs().expectOk();
    tab.run.main()->mnuImportDraws->trigger();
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
        // n runs from 0 to 39, so the highest ball, n + 10, is at most 49, and the seven offsets
        // keep the balls distinct. The numbers come round again after 40 draws, the dates do not.
        // For i = 0 the row is 1999-06-05 with 1 2 3 5 8 9 and bonus 10.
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

// Newest draw first, the 12 June balls out of order and the months by name: the import has to cope
// with all three to equal the typed draws. 5 June is stored beforehand and is the one row skipped.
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
            // The block ends the first fixture before the second opens; only its records are
            // carried over.
            DrawsFixture byHand;
            byHand.storeOptions(1, amounts);
            byHand.storeDraw(QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 7);
            storeLines(byHand);
            QVERIFY(byHand.open());
            // No dates are passed: the page has to date these draws 12 and 19 June itself, or the
            // comparison with the import fails. The seventh ball is the bonus.
            for (const QList<int>& balls :
                 {QList<int>{30, 4, 17, 45, 9, 22, 11}, QList<int>{1, 9, 17, 22, 30, 45, 4}}) {
                byHand.startDraw();
                for (int n : balls)
                    byHand.pick(n);
                byHand.dialogs().expectOk();
                byHand.press("cmdSaveDraw");
                byHand.reopen();
            }
            QCOMPARE(byHand.dialogs().texts(),
                     (QStringList{"Draw Has Been Saved...", "Draw Has Been Saved..."}));
            QCOMPARE(byHand.storedWinnings().size(), 3);
            savedByHand = recordsOf(byHand);
        }

        DrawsFixture imported;
        imported.storeOptions(1, amounts);
        imported.storeDraw(QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 7);
        storeLines(imported);
        QVERIFY(imported.open());
        const QString path = writeFile(imported, QStringLiteral("draws.csv"), lastDraws.toLatin1());
        importThroughMenu(imported, path);
        QCOMPARE(imported.dialogs().texts(),
                 QStringList{"2 Draws Imported, 1 Skipped As Not Later Than The Last Recorded "
                             "Draw..."});
        QCOMPARE(imported.run.scripted.files.calls.size(), 1);
        QVERIFY(imported.run.scripted.files.calls.first().startsWith(
            QStringLiteral("open Import Draws|")));
        QVERIFY(!imported.run.scripted.pointer.isBusy);

        QCOMPARE(recordsOf(imported), savedByHand);
        // The page shows what was imported.
        QCOMPARE(imported.listed().size(), 3);

        // The last recorded draw is now 19 June, so none of the three rows is later.
        importThroughMenu(imported, path);
        QCOMPARE(imported.dialogs().texts().last(),
                 QStringLiteral("0 Draws Imported, 3 Skipped As Not Later Than The Last Recorded "
                                "Draw..."));
        QCOMPARE(recordsOf(imported), savedByHand);
    }

    // What is exported is read back into a new data file as the same rows, counts and winnings.
    void exportThenImportGivesTheSameRecords() {
        // A folder apart from both fixtures, so the exported file outlives the source block and
        // target can read it.
        const QTemporaryDir folder;
        const QString exported = QDir(folder.path()).filePath(QStringLiteral("out.csv"));
        QStringList sourceRecords;
        {
            DrawsFixture source;
            source.storeOptions(1, amounts);
            storeLines(source);
            QVERIFY(source.open());
            importThroughMenu(source, writeFile(source, QStringLiteral("in.csv"), manyDraws(60)));
            source.run.scripted.files.answers.enqueue(exported);
            source.dialogs().expectOk();
            source.run.main()->mnuExportDraws->trigger();
            QCOMPARE(source.dialogs().texts().last(), QStringLiteral("60 Draws Exported..."));
            QVERIFY(source.run.scripted.files.calls.last().startsWith(
                QStringLiteral("save Export Draws|")));
            sourceRecords = recordsOf(source);
            // 60 draws and 2 count entries make 62, so a longer list proves that winnings were
            // stored and take part in the comparison below.
            QVERIFY(sourceRecords.size() > 62);
        }
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("\"DrawDate\",\"Ball 1\",\"Ball 2\",\"Ball 3\",\"Ball 4\",\"Ball "
                                "5\",\"Ball 6\",\"Bonus Ball\"\r\n\"1999-06-05\",\"1\",\"2\""));

        DrawsFixture target;
        target.storeOptions(1, amounts);
        storeLines(target);
        QVERIFY(target.open());
        importThroughMenu(target, exported);
        QCOMPARE(target.dialogs().texts().last(),
                 QStringLiteral("60 Draws Imported, 0 Skipped As Not Later Than The Last Recorded "
                                "Draw..."));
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
        importThroughMenu(tab, writeFile(tab, QStringLiteral("bad.csv"), text));
        QCOMPARE(tab.dialogs().texts(), QStringList{message});
        QVERIFY(tab.storedDraws().isEmpty());
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }

    // A large file shows its progress; cancelled while the draws are being saved, it stores none.
    void cancellingALargeImportStoresNothing() {
        DrawsFixture tab;
        storeLines(tab);
        QVERIFY(tab.open());
        const QString path = writeFile(tab, QStringLiteral("many.csv"), manyDraws(20000));
        bool shown = false;
        // Declared after tab and shown, which the lambda holds by reference, so the timer is
        // destroyed before them.
        QTimer canceller;
        QObject::connect(&canceller, &QTimer::timeout, [&] {
            auto* progress =
                tab.run.main()->findChild<QProgressDialog*>(QStringLiteral("ImportProgress"));
            // cancel() hides the dialog, so later ticks do not cancel again.
            if (progress && progress->isVisible()) {
                shown = true;
                if (progress->value() > 700)
                    progress->cancel();
            }
        });
        // A zero interval fires whenever the event loop runs, so the canceller gets its turn only
        // if the import handles events while it works.
        canceller.start(0);
        importThroughMenu(tab, path);
        canceller.stop();
        QVERIFY(shown);
        QCOMPARE(tab.dialogs().texts(),
                 QStringList{"No Draws Were Imported...\nThe Import Was Cancelled."});
        QVERIFY(tab.storedDraws().isEmpty());
        QVERIFY(tab.storedWinnings().isEmpty());
        QCOMPARE(tab.counts(QStringLiteral("DrawGraph")), QList<int>(49, 0));
        // Hiding is not enough: no progress dialog may stay on as a child of the main window.
        QVERIFY(tab.run.main()->findChild<QProgressDialog*>() == nullptr);
    }

    // Cancelling the chooser does nothing.
    void cancellingTheChooserDoesNothing() {
        DrawsFixture tab;
        QVERIFY(tab.open());
        // An empty path stands for a cancelled chooser. No OK is queued, since neither command may
        // show a box.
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
