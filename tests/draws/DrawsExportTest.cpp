/*
 * Exports the draws from the menu over an existing CSV file while something makes the export fail,
 * then checks that the file still holds its earlier bytes. A fault is either a path made read-only
 * or an SQL statement that spoils a stored row. The failure must show as one error box that begins
 * with its number.
 */
#include "common/Failures.h"
#include "draws/DrawsFixture.h"
#include "support/DataFileFaults.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QDir>
#include <QTest>
#include <memory>

// The export writes its file whole or leaves the file that was there before as it was.
class DrawsExportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void aFailedExportLeavesTheEarlierFileWhole_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("failure");
        QTest::newRow("the folder read-only") << "folder" << failures::FileAccess;
        QTest::newRow("the file read-only") << "file" << failures::FileAccess;
        QTest::newRow("a middle row's ball unreadable")
            << "UPDATE Draws SET Ball3 = 'abc' WHERE DrawDate = '1999-06-05'"
            << failures::TypeMismatch;
        QTest::newRow("a middle row's date unreadable")
            << "UPDATE Draws SET DrawDate = 'not a date' WHERE DrawDate = '1999-06-05'"
            << failures::TypeMismatch;
    }
    void aFailedExportLeavesTheEarlierFileWhole() {
        QFETCH(QString, fault);
        QFETCH(int, failure);
        DrawsFixture tab;
        tab.storeDraw(QStringLiteral("1999-06-02"), {1, 2, 3, 4, 5, 6}, 9);
        tab.storeDraw(QStringLiteral("1999-06-05"), {3, 11, 19, 27, 38, 45}, 7);
        tab.storeDraw(QStringLiteral("1999-06-09"), {4, 9, 17, 22, 30, 45}, 11);
        QVERIFY(tab.open());
        // A subfolder keeps the read-only state away from the rest of the test's folder, and lets
        // the listing at the end show exported files alone.
        const QDir exports(QDir(tab.folder.path()).filePath(QStringLiteral("exports")));
        QVERIFY(exports.mkpath(QStringLiteral(".")));
        const QString target = exports.filePath(QStringLiteral("Draws.csv"));
        const QByteArray earlier = QByteArrayLiteral("DrawDate,Ball 1\r\n1999-01-02,7\r\n");
        faults::writeBytes(target, earlier);

        std::unique_ptr<faults::ReadOnlyPath> readOnly;
        if (fault == QLatin1String("folder") || fault == QLatin1String("file")) {
            readOnly = std::make_unique<faults::ReadOnlyPath>(
                fault == QLatin1String("folder") ? exports.path() : target);
            // An account with full rights may write whatever the permissions say; the row would
            // then prove nothing, so it is skipped.
            if (!readOnly->made())
                QSKIP("writing cannot be refused here");
        } else {
            // The row is spoilt after the page has opened, so the fault meets the export and not
            // the filling of the list.
            tab.folder.sql(fault);
        }
        tab.run.scripted.files.answers.enqueue(target);
        tab.dialogs().expectOk();
        tab.run.main()->mnuExportDraws->trigger();
        readOnly.reset();

        QCOMPARE(tab.dialogs().boxes.size(), 1);
        QVERIFY(tab.dialogs().boxes.at(0).isError);
        QVERIFY2(tab.dialogs().texts().at(0).startsWith(QStringLiteral(" %1 ").arg(failure)),
                 qPrintable(tab.dialogs().texts().at(0)));
        QCOMPARE(faults::bytesOf(target), earlier);
        // Hidden files are listed too, so a half-written temporary file under a dotted name would
        // be noticed.
        QCOMPARE(exports.entryList(QDir::Files | QDir::Hidden), QStringList{"Draws.csv"});
        // The busy pointer has to be taken back on the failing path as well.
        QVERIFY(!tab.run.scripted.pointer.isBusy);
    }
};

DRAWKEEP_TEST(DrawsExportTest)
#include "DrawsExportTest.moc"
