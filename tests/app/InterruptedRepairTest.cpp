#include "app/MainWindow.h"
#include "common/Failures.h"
#include "pagebase/ErrorReport.h"
#include "store/AppFiles.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sqlite3.h>

namespace {

const QString cleanedUp =
    QStringLiteral("A repair that was interrupted has been cleaned up; your data file is whole.");

// What a compaction cut short at some point leaves at the temporary file's name, or a file of
// that name that is none of its.
void leaveTempFile(const QString& kind, const DataFolder& folder, const QString& temp) {
    if (kind == u"whole copy" || kind == u"copy cut short" || kind == u"copy of a damaged file") {
        folder.sql(QStringLiteral("VACUUM INTO ?"), {temp});
        if (kind == u"copy cut short") {
            QByteArray bytes = faults::bytesOf(temp);
            bytes.truncate(bytes.size() / 3);
            faults::writeBytes(temp, bytes);
        }
    } else if (kind == u"empty") {
        faults::writeBytes(temp, {});
    } else if (kind == u"text") {
        faults::writeBytes(temp, "the user's own notes");
    } else if (kind == u"another program's database") {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(temp.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db,
                              "CREATE TABLE Recipes (Name TEXT); INSERT INTO Recipes VALUES "
                              "('Soup')",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
    }
}

} // namespace

// A Repair And Compact killed part-way leaves its copy under ~TEMP.TMP beside a whole data file.
// The next start removes it and says so once; a file of that name that may be anything else, or
// that sits beside a data file that is not whole, is left and named.
class InterruptedRepairTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void aLeftCopyIsClearedAtStartAndAnythingElseNamed_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("removed");
        QTest::newRow("whole copy") << "whole copy" << true;
        QTest::newRow("copy cut short") << "copy cut short" << true;
        QTest::newRow("empty") << "empty" << true;
        QTest::newRow("text") << "text" << false;
        QTest::newRow("another program's database") << "another program's database" << false;
        QTest::newRow("beside a damaged data file") << "copy of a damaged file" << false;
    }
    void aLeftCopyIsClearedAtStartAndAnythingElseNamed() {
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        DataFolder folder;
        faults::fillWithRows(folder);
        const AppFiles files = AppFiles::inFolder(folder.path());
        leaveTempFile(kind, folder, files.TempPath);
        if (kind == u"copy of a damaged file")
            faults::apply(faults::Fault::DamagedPage, folder);
        const QByteArray temp = faults::bytesOf(files.TempPath);
        const QStringList rows =
            kind == u"copy of a damaged file" ? QStringList() : faults::allRows(folder);

        RunningApp run(folder.path());
        run.scripted.dialogs.expectOk();
        QVERIFY(run.start());
        if (removed) {
            QCOMPARE(run.scripted.dialogs.texts(), QStringList{cleanedUp});
            QVERIFY(!run.scripted.dialogs.boxes.first().isError);
            QVERIFY(!QFileInfo::exists(files.TempPath));
            QCOMPARE(faults::allRows(folder), rows);
        } else {
            QCOMPARE(run.scripted.dialogs.texts(),
                     QStringList{errorReportText(failures::staleTempFile(files.TempPath))});
            QCOMPARE(faults::bytesOf(files.TempPath), temp);
        }
        QVERIFY(run.exit());

        // Said once: the next start finds nothing to clear, or names what is left again.
        RunningApp again(folder.path());
        if (!removed)
            again.scripted.dialogs.expectOk();
        QVERIFY(again.start());
        QCOMPARE(again.scripted.dialogs.boxes.size(), removed ? 0 : 1);
        QVERIFY(again.exit());
    }

    // The repair itself takes the same view of a copy left by an earlier run: it is removed and
    // the repair goes on.
    void theRepairClearsACopyLeftByAnEarlierRun() {
        DataFolder folder;
        faults::fillWithRows(folder);
        const AppFiles files = AppFiles::inFolder(folder.path());
        const QStringList rows = faults::allRows(folder);
        RunningApp run(folder.path());
        QVERIFY(run.start());
        leaveTempFile(QStringLiteral("copy cut short"), folder, files.TempPath);
        run.main()->mnuRepair->trigger();
        QVERIFY(run.scripted.dialogs.boxes.isEmpty());
        QVERIFY(!QFileInfo::exists(files.TempPath));
        QCOMPARE(faults::allRows(folder), rows);
        QCOMPARE(faults::integrityOf(files.DataPath), QStringLiteral("ok"));
        QVERIFY(run.exit());
    }
};

DRAWKEEP_TEST(InterruptedRepairTest)
#include "InterruptedRepairTest.moc"
