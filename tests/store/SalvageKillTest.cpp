#include "store/Salvage.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

namespace {

const char* const pathSetting = "DRAWKEEP_SALVAGE_PATH";
const char* const minuteSetting = "DRAWKEEP_SALVAGE_MINUTE";

int salvageInChild() {
    const QDateTime now(QDate(2026, 12, 21), QTime(3, qEnvironmentVariableIntValue(minuteSetting)));
    salvageDataFile(QString::fromLocal8Bit(qgetenv(pathSetting)), now);
    return 0;
}

// A salvage in a process of its own; a later one is started a minute after the one before.
QProcess* startSalvage(const QString& path, QObject* parent, int minute = 0) {
    auto* child = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DRAWKEEP_CHILD"), QStringLiteral("SalvageWriter"));
    environment.insert(QString::fromLatin1(pathSetting), path);
    environment.insert(QString::fromLatin1(minuteSetting), QString::number(minute));
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::ForwardedChannels);
    child->start(QCoreApplication::applicationFilePath(), {});
    return child;
}

// Every row of the four tables the salvage copies, in table order.
QStringList rowsOf(const QString& path) {
    DataFolder reader(DataFolder::Content::Empty);
    QFile::copy(path, reader.dataPath());
    return faults::allRows(reader);
}

} // namespace

DRAWKEEP_CHILD(SalvageWriter, salvageInChild)

// A salvage killed at any moment leaves under the data file's name either the damaged file as it
// was or the whole salvaged one, never a mixture, and the damaged file is never lost.
class SalvageKillTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aKilledSalvageLeavesOneWholeFile() {
        DataFolder model;
        faults::fillWithRows(model, 2000);
        const int pageSize = model.query(QStringLiteral("PRAGMA page_size")).value(0).toInt();
        const QStringList pages = model.query(QStringLiteral(
            "SELECT pageno FROM dbstat WHERE name = 'Winnings' AND pagetype = 'leaf'"));
        QVERIFY(!pages.isEmpty());
        QByteArray damaged = faults::bytesOf(model.dataPath());
        damaged.replace((pages.at(pages.size() / 2).toInt() - 1) * pageSize + pageSize / 3, 200,
                        QByteArray(200, '\xAB'));

        // One salvage run to its end: what a whole salvaged file holds, and how long a run takes.
        DataFolder whole(DataFolder::Content::Empty);
        faults::writeBytes(whole.dataPath(), damaged);
        QElapsedTimer clock;
        clock.start();
        QProcess* full = startSalvage(whole.dataPath(), this);
        QVERIFY(full->waitForFinished(60000));
        QCOMPARE(full->exitCode(), 0);
        const qint64 runTime = clock.nsecsElapsed() / 1000;
        QCOMPARE(faults::integrityOf(whole.dataPath()), QStringLiteral("ok"));
        const QStringList salvaged = rowsOf(whole.dataPath());
        QVERIFY(!salvaged.isEmpty());

        // As many kills as the killed-writer test's count sets, three in five of them.
        const int asked = qEnvironmentVariableIntValue("DRAWKEEP_CRASH_KILLS");
        const int kills = asked > 0 ? qMax(10, asked * 3 / 5) : 120;
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        int damagedLeft = 0;
        int salvagedLeft = 0;
        for (int k = 0; k < kills; ++k) {
            DataFolder folder(DataFolder::Content::Empty);
            faults::writeBytes(folder.dataPath(), damaged);
            QProcess* child = startSalvage(folder.dataPath(), this);
            QVERIFY(child->waitForStarted(10000));
            QThread::usleep(random.bounded(quint32(runTime)));
            child->kill();
            QVERIFY(child->waitForFinished(10000));
            delete child;

            const QString context =
                QStringLiteral("kill %1 of %2, seed %3").arg(k).arg(kills).arg(seed);
            QVERIFY2(QFileInfo::exists(folder.dataPath()), qPrintable(context));
            const QByteArray left = faults::bytesOf(folder.dataPath());
            if (left == damaged) {
                ++damagedLeft;
            } else {
                QCOMPARE(faults::integrityOf(folder.dataPath()), QStringLiteral("ok"));
                QVERIFY2(rowsOf(folder.dataPath()) == salvaged, qPrintable(context));
                ++salvagedLeft;
            }
            // Once the damaged file has a name of its own it is kept as it was.
            for (const QString& kept :
                 QDir(folder.path())
                     .entryList({QStringLiteral("DRAWKEEP.DAMAGED-*.DAT")}, QDir::Files))
                QVERIFY2(faults::bytesOf(folder.path() + u'/' + kept) == damaged,
                         qPrintable(context));
            if (left != damaged)
                QCOMPARE(QDir(folder.path())
                             .entryList({QStringLiteral("DRAWKEEP.DAMAGED-*.DAT")}, QDir::Files)
                             .size(),
                         1);
            // The salvage goes on from whatever the kill left.
            QProcess* again = startSalvage(folder.dataPath(), this, 1);
            QVERIFY(again->waitForFinished(60000));
            QCOMPARE(again->exitCode(), 0);
            delete again;
            QVERIFY2(rowsOf(folder.dataPath()) == salvaged, qPrintable(context));
        }
        qInfo("%d kills, seed %u: %d left the damaged file, %d the salvaged one", kills, seed,
              damagedLeft, salvagedLeft);
    }
};

DRAWKEEP_TEST(SalvageKillTest)
#include "SalvageKillTest.moc"
