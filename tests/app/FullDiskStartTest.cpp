#include "common/Failures.h"
#include "pagebase/ErrorReport.h"
#include "store/AppFiles.h"
#include "store/NewDataFile.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A small disk of the test's own, mounted on a folder while it lives. Only the system's
// administrator may make one; made() says whether it was.
class SmallDisk {
public:
    SmallDisk() {
        made_ =
            folder_.isValid() && QProcess::execute(QStringLiteral("mount"),
                                                   {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                    QStringLiteral("-o"), QStringLiteral("size=1m"),
                                                    QStringLiteral("tmpfs"), folder_.path()}) == 0;
    }
    ~SmallDisk() {
        if (made_)
            QProcess::execute(QStringLiteral("umount"), {folder_.path()});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool made() const { return made_; }
    QString path() const { return folder_.path(); }

    // Fills what room is left with a file of no use.
    void fill() const {
        QFile filler(QDir(path()).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QTemporaryDir folder_;
    bool made_ = false;
};

} // namespace

// A disk with no room left at start-up is told as a full disk, not as a read-only folder: the
// program shows the records, and the user knows to free some space.
class FullDiskStartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void aFullDiskIsToldAsAFullDisk() {
        const SmallDisk disk;
        if (!disk.made())
            QSKIP("only the administrator can make a small disk for the test");
        const AppFiles files = AppFiles::inFolder(disk.path());
        createDataFile(files.DataPath);
        {
            RunningApp first(disk.path());
            QVERIFY(first.start());
            QVERIFY(first.exit());
        }
        disk.fill();

        RunningApp run(disk.path());
        run.scripted.dialogs.expectOk();
        QVERIFY(run.start());
        QCOMPARE(run.scripted.dialogs.texts(),
                 QStringList{errorReportText(failures::diskFull(disk.path()))});
        QVERIFY(run.app->context().AppDatabase.isOpen());
        QVERIFY(run.exit());
    }
};

DRAWKEEP_TEST(FullDiskStartTest)
#include "FullDiskStartTest.moc"
