/*
 * Sets up one member who plays one stored line, then runs modifyLine and deleteLine on that line
 * and reads the MemberLines table to see what became of the link. The table is read by plain SQL
 * through the data folder, so the result is checked in the file itself. A last case runs the same
 * writes on a file from which the members' tables have been dropped.
 */
#include "common/ListRows.h"
#include "members/logic/LineOwnership.h"
#include "members/logic/MemberEdits.h"
#include "store/Database.h"
#include "store/MembersSchema.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"
#include "syndicate/logic/LineWrites.h"

#include <QTest>
#include <algorithm>

namespace {

const SixNumbers Family{1, 2, 3, 4, 5, 6};
const SixNumbers Changed{1, 2, 3, 4, 5, 9};

struct Syndicate {
    Syndicate() {
        db.open(folder.dataPath());
        ann = addMember(db, {QStringLiteral("Ann"), {}, QStringLiteral("01-01-99"), {}, {}},
                        QDate(1999, 6, 7));
        addLine(db, QStringLiteral("Family"), Family);
        setLinePlayed(db, ann, {QStringLiteral("Family"), Family}, true);
    }
    QStringList players() const {
        // Ball6 stands for all six numbers here, because Family and Changed differ only in the
        // last one, 6 against 9.
        return folder.query(QStringLiteral("SELECT MemberId, Name, Ball6 FROM MemberLines"));
    }
    // Declared before db so that it is destroyed after it: the Database object is gone before the
    // folder holding its file.
    DataFolder folder;
    Database db;
    qint64 ann = 0;
};

} // namespace

// Who plays a line follows the line as the Syndicate page changes and deletes it.
class LinePlayersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aModifiedLineKeepsItsPlayer() {
        Syndicate s;
        QVERIFY(modifyLine(s.db, lineRow(Family, QStringLiteral("Family")),
                           QStringLiteral("Family two"), Changed));
        QCOMPARE(s.players(), QStringList{QStringLiteral("%1|Family two|9").arg(s.ann)});
    }

    void aDeletedLineIsNobodys() {
        Syndicate s;
        QVERIFY(deleteLine(s.db, lineRow(Family, QStringLiteral("Family"))));
        QCOMPARE(s.players(), QStringList());
    }

    void aFileWithoutTheRecordChangesLinesAsBefore() {
        DataFolder folder;
        QStringList tables = membersTables();
        std::reverse(tables.begin(), tables.end());
        for (const QString& table : tables)
            folder.sql(QStringLiteral("DROP TABLE %1").arg(table));
        Database db;
        db.open(folder.dataPath());
        addLine(db, QStringLiteral("Family"), Family);
        QVERIFY(modifyLine(db, lineRow(Family, QStringLiteral("Family")), QStringLiteral("F"),
                           Changed));
        // The row is built from the new name and numbers, since after the change no stored line
        // matches the old ones.
        QVERIFY(deleteLine(db, lineRow(Changed, QStringLiteral("F"))));
        QCOMPARE(folder.query(QStringLiteral("SELECT count(*) FROM Lines")),
                 QStringList{QStringLiteral("0")});
    }
};

DRAWKEEP_TEST(LinePlayersTest)

#include "LinePlayersTest.moc"
