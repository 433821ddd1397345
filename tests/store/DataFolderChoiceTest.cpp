/*
 * Checks where the program keeps its data: beside the program for a portable copy, otherwise in
 * the user's data folder, which is filled from a pristine file on first use. The path rules are
 * tested alone first, then chooseAppFiles is run on an InstallTree that stands in for an installed
 * program with its home. Faults such as a read-only path are set up before the call. Afterwards
 * the folders are listed and the files compared byte by byte, so that a stray or altered file
 * shows.
 */
#include "store/DataFolderChoice.h"

#include "store/NewDataFile.h"
#include "support/DataFileFaults.h"
#include "support/InstallTree.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

// Hidden and system files are listed too, so a leftover under a dotted name is not missed. A
// folder that does not exist gives an empty list, just as an empty one does.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Rows of a table read beside the system.
QStringList linesOf(const QString& dataPath) {
    // Opened read-only, so looking can neither create the file nor change it. When the file or the
    // table cannot be read the list comes back empty.
    sqlite3* db = nullptr;
    QStringList names;
    if (sqlite3_open_v2(dataPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Name FROM Lines", -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW)
                names << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        }
        // Does nothing when the prepare failed and left the statement null.
        sqlite3_finalize(s);
    }
    // Called after a failed open as well, since SQLite may hand back a connection that still has
    // to be released.
    sqlite3_close(db);
    return names;
}

// A failed comparison returns from this helper only: the test is marked as failed, but its slot
// goes on running.
void addLine(const QString& dataPath, const QString& name) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(dataPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "INSERT INTO Lines (Name) VALUES (?)", -1, &s, nullptr),
             SQLITE_OK);
    // The UTF-8 bytes are a temporary that is gone at the end of this statement, before the step
    // reads them, so SQLite is told to take its own copy.
    sqlite3_bind_text(s, 1, name.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    QCOMPARE(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

} // namespace

class DataFolderChoiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The data folder's names follow the program folder's rule: the separator always put in.
    void namesInTheDataFolder_data() {
        QTest::addColumn<QString>("dataFolder");
        QTest::addColumn<QString>("dataPath");
        QTest::addColumn<QString>("tempPath");
        QTest::addColumn<QString>("lockPattern");
        QTest::newRow("user's data folder") << "/home/u/.local/share/Drawkeep"
                                            << "/home/u/.local/share/Drawkeep/DRAWKEEP.DAT"
                                            << "/home/u/.local/share/Drawkeep/~TEMP.TMP"
                                            << "/home/u/.local/share/Drawkeep/*.LDB";
        // The separator is added without a look at the end of the folder, so "/" gives
        // "//DRAWKEEP.DAT", which names the same file as a single slash on Linux.
        QTest::newRow("root") << "/"
                              << "//DRAWKEEP.DAT"
                              << "//~TEMP.TMP"
                              << "//*.LDB";
    }
    void namesInTheDataFolder() {
        QFETCH(QString, dataFolder);
        // The program folder is passed separately and must come back unchanged, whatever the data
        // folder is.
        const AppFiles files = AppFiles::withDataIn(QStringLiteral("/usr/bin"), dataFolder);
        QCOMPARE(files.AppFolder, QStringLiteral("/usr/bin"));
        QCOMPARE(files.DataFolder, dataFolder);
        QTEST(files.DataPath, "dataPath");
        QTEST(files.TempPath, "tempPath");
        QTEST(files.LockPattern, "lockPattern");
    }

    void theShareFolderIsBesideTheBinFolder() {
        QCOMPARE(sharedFolderFor(QStringLiteral("/usr/bin")),
                 QStringLiteral("/usr/share/drawkeep"));
        // A slash at the end must not count as a level of its own: the parent of "/opt/dk/bin/" is
        // still "/opt/dk".
        QCOMPARE(sharedFolderFor(QStringLiteral("/opt/dk/bin/")),
                 QStringLiteral("/opt/dk/share/drawkeep"));
    }

    void theUsersDataFolderIsInTheirDataHome_data() {
        QTest::addColumn<bool>("xdgDataHome");
        QTest::newRow("XDG_DATA_HOME set") << true;
        QTest::newRow("the home's default") << false;
    }
    void theUsersDataFolderIsInTheirDataHome() {
        QFETCH(bool, xdgDataHome);
        const QTemporaryDir home;
        // The environment belongs to the whole process, so both values are kept here for putting
        // back.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        if (xdgDataHome)
            qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
        else
            qunsetenv("XDG_DATA_HOME");
        // The folder is asked for while the changed variables hold, and compared only after they
        // are restored: a failing comparison returns at once and would leave the temporary home in
        // place for later tests.
        const QString folder = userDataFolder();
        qputenv("HOME", oldHome);
        // A null value means that the variable was not set, so it is removed again and not left
        // behind as an empty one.
        if (oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldDataHome);
        QCOMPARE(folder, home.filePath(xdgDataHome ? QStringLiteral("data/Drawkeep")
                                                   : QStringLiteral(".local/share/Drawkeep")));
    }

    // A data file beside the program makes a portable copy, also when it cannot be written (the
    // user's records are shown, and start-up says why nothing can be saved); anything else is an
    // installed program, whose data lives in the user's data folder.
    void theDataFileBesideTheProgramDecides_data() {
        QTest::addColumn<QString>("beside");
        QTest::addColumn<bool>("portable");
        QTest::newRow("writable data file: portable copy") << "writable" << true;
        QTest::newRow("none: installed") << "none" << false;
        QTest::newRow("read-only data file: portable copy") << "read-only" << true;
        QTest::newRow("a folder of that name: installed") << "folder" << false;
    }
    void theDataFileBesideTheProgramDecides() {
        QFETCH(QString, beside);
        QFETCH(bool, portable);
        const InstallTree tree;
        const QString besidePath = QDir(tree.binFolder()).filePath(DataFileName);
        // A folder of the data file's name exists at that path but is no file, so a bare test for
        // existence would wrongly take this for a portable copy.
        if (beside == u"folder")
            QVERIFY(QDir().mkpath(besidePath));
        else if (beside != u"none")
            createDataFile(besidePath);
        // Declared after the tree, so it is destroyed first, while the path it refers to is still
        // there. The optional leaves it out of the other cases.
        std::optional<faults::ReadOnlyPath> readOnly;
        if (beside == u"read-only") {
            readOnly.emplace(besidePath);
            // Permissions do not hold back every account, root for one. Without a truly read-only
            // file the case would prove nothing, so it is skipped.
            if (!readOnly->made())
                QSKIP("this machine lets the test write to any file");
        }
        // Taken before the choice is made, to serve twice: as what the user's copy must equal, and
        // as proof that the source stayed as it was.
        const QByteArray pristine = faults::bytesOf(tree.pristinePath());

        const AppFiles files = chooseAppFiles(tree.binFolder(), tree.userDataFolder());
        const QString dataFolder = portable ? tree.binFolder() : tree.userDataFolder();
        QCOMPARE(files.AppFolder, tree.binFolder());
        QCOMPARE(files.DataFolder, dataFolder);
        QCOMPARE(files.DataPath, dataFolder + QStringLiteral("/DRAWKEEP.DAT"));
        QCOMPARE(files.TempPath, dataFolder + QStringLiteral("/~TEMP.TMP"));
        QCOMPARE(files.LockPattern, dataFolder + QStringLiteral("/*.LDB"));
        // A portable copy makes nothing in the home; an installed one a copy of the pristine file.
        QCOMPARE(QFileInfo::exists(tree.userDataFolder()), !portable);
        if (!portable) {
            QCOMPARE(filesIn(tree.userDataFolder()), QStringList{DataFileName});
            QCOMPARE(faults::bytesOf(files.DataPath), pristine);
            // Equal bytes do not show that the copy can be written, which the user's records need.
            QVERIFY(QFileInfo(files.DataPath).isWritable());
        }
        QCOMPARE(faults::bytesOf(tree.pristinePath()), pristine);
    }

    // An upgrade brings a new pristine file; the user's own data file is kept as it is.
    void anExistingDataFileIsNeverTouched() {
        const InstallTree tree;
        QVERIFY(QDir().mkpath(tree.userDataFolder()));
        const QString dataPath = tree.userDataFolder() + QStringLiteral("/DRAWKEEP.DAT");
        createDataFile(dataPath);
        // The two files get different lines, so a copy made over the user's file would show both
        // in its bytes and in its names.
        addLine(dataPath, QStringLiteral("Ours"));
        addLine(tree.pristinePath(), QStringLiteral("From the new package"));
        // Read after the line is added, so it is the state that the call must preserve.
        const QByteArray before = faults::bytesOf(dataPath);

        const AppFiles files = chooseAppFiles(tree.binFolder(), tree.userDataFolder());
        QCOMPARE(files.DataPath, dataPath);
        QCOMPARE(faults::bytesOf(dataPath), before);
        QCOMPARE(linesOf(dataPath), QStringList{"Ours"});
        // The data file stands alone: no backup and no second copy of the new pristine file is put
        // beside it.
        QCOMPARE(filesIn(tree.userDataFolder()), QStringList{DataFileName});
    }

    // No data folder can be made, or there is nothing to copy into it: the data file stays
    // missing, to be reported by its name when it is opened, and nothing half-made is left.
    void withoutACopyTheDataFileIsMissing_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("home read-only") << "home read-only";
        QTest::newRow("pristine data file missing") << "pristine missing";
    }
    void withoutACopyTheDataFileIsMissing() {
        QFETCH(QString, fault);
        const InstallTree tree;
        if (fault == u"pristine missing")
            QVERIFY(QFile::remove(tree.pristinePath()));
        std::optional<faults::ReadOnlyPath> readOnly;
        if (fault == u"home read-only") {
            // With the home closed to writing, the data folder below it cannot be made. The
            // pristine file is still in place, so this fault is separate from the other.
            readOnly.emplace(tree.homeFolder());
            if (!readOnly->made())
                QSKIP("this machine lets the test write to any folder");
        }

        // The call must return in both cases, with the names it would have used, so that the later
        // open can report the path.
        const AppFiles files = chooseAppFiles(tree.binFolder(), tree.userDataFolder());
        QCOMPARE(files.DataFolder, tree.userDataFolder());
        QCOMPARE(files.DataPath, tree.userDataFolder() + QStringLiteral("/DRAWKEEP.DAT"));
        QVERIFY(!QFileInfo::exists(files.DataPath));
        // Holds both where the folder was never made and where it was made but got no file.
        QCOMPARE(filesIn(tree.userDataFolder()), QStringList());
        // Failing to fill the user's folder must not lead to a data file beside the program, which
        // would make the next start a portable one.
        QCOMPARE(filesIn(tree.binFolder()), QStringList());
    }
};

DRAWKEEP_TEST(DataFolderChoiceTest)
#include "DataFolderChoiceTest.moc"
