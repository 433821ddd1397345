/*
 * Runs the program's writing commands one at a time on a small seeded data file and reads back, as
 * text, what each leaves in ChangeHistory. The table in commands() maps a name to a call; two
 * data-driven tests look commands up there by name, one for the exact entry and one for what stays
 * behind when a write is refused. These tests build a fresh Syndicate, run the command inside a
 * WorkScope and commit before they read the entries. The remaining tests cover seals, amendments,
 * a refusal and the upgrade of an older file, which works on a folder of its own.
 */
#include "draws/logic/BallBoard.h"
#include "draws/logic/DrawsImport.h"
#include "draws/logic/SaveDraw.h"
#include "members/logic/LineOwnership.h"
#include "members/logic/MemberEdits.h"
#include "members/logic/MembersRefusal.h"
#include "members/logic/MembersUpgrade.h"
#include "members/logic/Payments.h"
#include "members/logic/Rosters.h"
#include "members/logic/Stake.h"
#include "options/logic/OptionsUpdate.h"
#include "store/ChangeHistory.h"
#include "store/Database.h"
#include "store/MembersSchema.h"
#include "store/WorkScope.h"
#include "support/DataFolder.h"
#include "support/SeedRows.h"
#include "support/TestRegistry.h"
#include "syndicate/logic/LineWrites.h"
#include "winnings/logic/AmountCorrection.h"

#include <QBuffer>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>

namespace {

// Serves both as the change clock and as the time of sealing, so an entry's ChangedAt is known
// beforehand: 1999-06-09T19:45:00.
const QDateTime Evening(QDate(1999, 6, 9), QTime(19, 45));
const QDate Wednesday(1999, 6, 9);
// Drawn and Family share 3, 11 and 20 and nothing else. Saving Drawn therefore derives one winning
// row for the line, which the expected entries count; changing either set can change that count.
const SixNumbers Drawn{3, 11, 20, 27, 38, 45};
const SixNumbers Family{3, 11, 20, 30, 40, 49};

// A data file with the record, a line, the default amounts, a saved draw with its winning row and
// two members, Ann playing the line; the history is emptied once it is set up, so each command's
// entry is the only one.
struct Syndicate {
    Syndicate() {
        // Amounts are in ten-thousandths: 100000 for three numbers appears in the options entry as
        // 10.00, and 500000 for four as 50.00. The leading 3 comes back there as "Draws":3.
        seed::options(folder, 3, {0, 0, 100000, 500000, 0, 0, 0});
        seed::line(folder, QStringLiteral("Family"), Family);
        seed::draw(folder, QStringLiteral("1999-06-05"), {1, 2, 3, 4, 5, 6}, 7,
                   seed::Counts::Counted);
        // This winning row is stored as given, not worked out: the seeded draw shares only the
        // number 3 with Family. It gives the amount correction a row to choose.
        seed::winning(folder, {QStringLiteral("1999-06-05"),
                               {1, 2, 3, 4, 5, 6},
                               7,
                               Family,
                               QStringLiteral("Family"),
                               QStringLiteral(" 3"),
                               100000});
        db.open(folder.dataPath());
        // Set before any command runs through this database. With the real clock no entry's time
        // could be compared.
        db.setChangeClock([] { return Evening; });
        // The order of the two additions matters: Ann becomes member 1 and Bob member 2 in the
        // expected entries, and a member added later is 3. Ann's shares are left empty, which is
        // recorded as 1.
        ann = addMember(db, {QStringLiteral("Ann"), {}, QStringLiteral("01-01-99"), {}, {}},
                        Wednesday);
        bob = addMember(
            db, {QStringLiteral("Bob"), QStringLiteral("2"), QStringLiteral("01-01-99"), {}, {}},
            Wednesday);
        setLinePlayed(db, ann, {QStringLiteral("Family"), Family}, true);
        folder.sql(QStringLiteral("DELETE FROM ChangeHistory"));
    }
    // Gives one string for each row, its five columns joined by "|", in the order written. The
    // expected texts below are built in the same shape.
    QStringList entries() const {
        return folder.query(
            QStringLiteral("SELECT ChangedAt, Kind, Command, Before, After FROM ChangeHistory "
                           "ORDER BY EntryId"));
    }

    // Declared before db because members are destroyed in reverse order: the database is gone
    // before the folder that holds its file.
    DataFolder folder;
    Database db;
    qint64 ann = 0;
    qint64 bob = 0;
};

using Command = std::function<void(Syndicate&)>;

void saveTheDraw(Syndicate& s) {
    SaveRoad road(s.db);
    saveDraw(road, Wednesday, Drawn, 7);
}

// Built once, on the first call. The keys must match the "command" column of the test data
// exactly, since the tests look them up with at(), which throws for a name that is not here.
const std::map<QString, Command>& commands() {
    static const std::map<QString, Command> all{
        {QStringLiteral("draw saved"), saveTheDraw},
        {QStringLiteral("draw modified"),
         [](Syndicate& s) {
             SaveRoad road(s.db);
             // Names the seeded draw by its date as text, day first: 05-06-99 is the draw stored
             // as 1999-06-05. The new numbers are those of Drawn, so Family now has three matches.
             modifyDraw(road, QStringLiteral("05-06-99"), BoardDraw{{3, 11, 20, 27, 38, 45}, 9});
         }},
        {QStringLiteral("draws imported"),
         [](Syndicate& s) {
             // Of the three rows, the first has the date of the draw already seeded and is the one
             // skipped; the other two are new. Hence 2 imported and 1 skipped in the entry.
             QByteArray text("DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n"
                             "1999-06-05,1,2,3,4,5,6,7\n"
                             "1999-06-09,3,11,20,27,38,45,7\n"
                             "1999-06-12,1,12,23,34,45,46,8\n");
             QBuffer file(&text);
             file.open(QIODevice::ReadOnly);
             // Asked both while reading and while importing. It answers true each time, so neither
             // stage is cut short.
             const auto goOn = [](int) {
                 return true;
             };
             importDraws(s.db, readDrawsCsv(file, text.size(), goOn), goOn);
         }},
        {QStringLiteral("line added"),
         [](Syndicate& s) {
             addLine(s.db, QStringLiteral("Work"), {1, 2, 3, 4, 5, 6});
         }},
        {QStringLiteral("line changed"),
         [](Syndicate& s) {
             modifyLine(s.db, lineRow(Family, QStringLiteral("Family")), QStringLiteral("Home"),
                        {1, 2, 3, 4, 5, 6});
         }},
        {QStringLiteral("line deleted"),
         [](Syndicate& s) {
             deleteLine(s.db, lineRow(Family, QStringLiteral("Family")));
         }},
        {QStringLiteral("amount corrected"),
         [](Syndicate& s) {
             // A correction takes two steps: the row is looked up by all that identifies it, its
             // present amount included, and only the row found can be corrected. The amount here
             // must therefore agree with the seeded 100000.
             std::optional<ChosenWinning> chosen =
                 chooseWinning(s.db,
                               winningsRow(QDate(1999, 6, 5), {1, 2, 3, 4, 5, 6}, 7, Family,
                                           Money::fromUnits(100000), QStringLiteral("Family")),
                               0);
             // On failure QVERIFY returns from this lambda alone, not from the test, which carries
             // on with nothing corrected.
             QVERIFY(chosen);
             correctAmount(*chosen, Money::fromUnits(123400));
         }},
        {QStringLiteral("options updated"),
         [](Syndicate& s) {
             ChosenOptions chosen;
             chosen.draws = DrawDays::SaturdayOnly;
             // The places follow the entry's names: the third is 3Nos, raised from 10.00 to 20.00,
             // the fourth is 4Nos, and the last is Bonus.
             chosen.amounts = {
                 Money(), Money(), Money::fromUnits(200000), Money::fromUnits(500000), Money(),
                 Money(), Money()};
             chosen.toolTips = true;
             updateOptions(s.db, chosen);
         }},
        {QStringLiteral("member added"),
         [](Syndicate& s) {
             addMember(s.db, {QStringLiteral("Cy"), {}, QStringLiteral("02-02-99"), {}, {}},
                       Wednesday);
         }},
        {QStringLiteral("member changed"),
         [](Syndicate& s) {
             // Passes the full set of fields, not just the changed ones. Shares go from 2 to 3 and
             // a note is added, while the name and joining date are repeated so that they stay the
             // same.
             changeMember(s.db, s.bob,
                          {QStringLiteral("Bob"),
                           QStringLiteral("3"),
                           QStringLiteral("01-01-99"),
                           {},
                           QStringLiteral("pays monthly")},
                          Wednesday);
         }},
        {QStringLiteral("member left"),
         [](Syndicate& s) {
             markMemberLeft(s.db, s.ann, Wednesday);
         }},
        {QStringLiteral("line no longer played"),
         [](Syndicate& s) {
             setLinePlayed(s.db, s.ann, {QStringLiteral("Family"), Family}, false);
         }},
        {QStringLiteral("roster ticked"),
         [](Syndicate& s) {
             // The three values are in, paid and covered by, as the entry shows them. Bob has no
             // roster row yet, so the command starts from nothing stored for that date.
             setRosterTicks(s.db, Wednesday, s.bob, {true, true, 0});
         }},
        {QStringLiteral("payment taken"),
         [](Syndicate& s) {
             addPayment(s.db, s.bob, Wednesday, QStringLiteral("£5.00"), QStringLiteral("cash"));
         }},
        {QStringLiteral("stake set"),
         [](Syndicate& s) {
             setStakePerLine(s.db, QStringLiteral("£1.50"));
         }},
    };
    return all;
}

} // namespace

// Each writing command leaves exactly one entry: what it changed, before and after, and the rows
// it derives by their number.
class CommandEntriesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test and each data row. Amounts are typed as text with a
    // pound sign, so the default locale is fixed here and does not depend on the machine.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    // An expected entry reads time|kind|command|before|after, where the last two are JSON objects
    // with their keys in sorted order. A command that only adds has {} before, and one that only
    // takes away has {} after.
    void eachCommandHasOneEntry_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("entry");
        const QString at = QStringLiteral("1999-06-09T19:45:00|");
        // The date, numbers and bonus are written out, but derived rows appear only as counts. The
        // one winnings row is Family's match on 3, 11 and 20.
        QTest::newRow("draw saved")
            << "draw saved"
            << at + "Draws|Draw saved|{}|{\"bonus\":7,\"count rows\":7,\"date\":\"1999-06-09\","
                    "\"numbers\":[3,11,20,27,38,45],\"winnings rows\":1}";
        QTest::newRow("draw modified")
            << "draw modified"
            << at + "Draws|Draw modified|{\"bonus\":7,\"date\":\"1999-06-05\",\"numbers\":[1,2,3,"
                    "4,5,6]}|{\"bonus\":9,\"count rows\":14,\"date\":\"1999-06-05\",\"numbers\":["
                    "3,11,20,27,38,45],\"winnings rows\":1}";
        QTest::newRow("draws imported")
            << "draws imported"
            << at + "Draws|Draws imported|{}|{\"draws imported\":2,\"draws skipped\":1}";
        QTest::newRow("line added")
            << "line added"
            << at + "Lines|Line added|{}|{\"name\":\"Work\",\"numbers\":[1,2,3,4,5,6]}";
        QTest::newRow("line changed")
            << "line changed"
            << at + "Lines|Line changed|{\"name\":\"Family\",\"numbers\":[3,11,20,30,40,49]}|"
                    "{\"name\":\"Home\",\"numbers\":[1,2,3,4,5,6]}";
        QTest::newRow("line deleted")
            << "line deleted"
            << at + "Lines|Line deleted|{\"name\":\"Family\",\"numbers\":[3,11,20,30,40,49]}|{}";
        // The before side carries the date, line and numbers that tell which winning it was; the
        // after side holds only the new amount, 123400 ten-thousandths or 12.34.
        QTest::newRow("amount corrected")
            << "amount corrected"
            << at + "Winnings|Amount corrected|{\"amount\":\"10.00\",\"date\":\"1999-06-05\","
                    "\"line\":\"Family\",\"numbers\":[3,11,20,30,40,49]}|{\"amount\":\"12.34\"}";
        QTest::newRow("options updated")
            << "options updated"
            << at + "Options|Options updated|{\"1Nos\":\"0.00\",\"2Nos\":\"0.00\",\"3Nos\":"
                    "\"10.00\",\"4Nos\":\"50.00\",\"5Nos\":\"0.00\",\"6Nos\":\"0.00\",\"Bonus\":"
                    "\"0.00\",\"Draws\":3,\"ToolTips\":false}|{\"1Nos\":\"0.00\",\"2Nos\":"
                    "\"0.00\",\"3Nos\":\"20.00\",\"4Nos\":\"50.00\",\"5Nos\":\"0.00\",\"6Nos\":"
                    "\"0.00\",\"Bonus\":\"0.00\",\"Draws\":1,\"ToolTips\":true}";
        QTest::newRow("member added")
            << "member added"
            << at + "Members|Member added|{}|{\"joined on\":\"1999-02-02\",\"left on\":\"\","
                    "\"member\":3,\"name\":\"Cy\",\"note\":\"\",\"shares\":1}";
        // Both sides hold the whole member, unchanged fields included, so either can be read
        // without the other.
        QTest::newRow("member changed")
            << "member changed"
            << at + "Members|Member changed|{\"joined on\":\"1999-01-01\",\"left on\":\"\","
                    "\"member\":2,\"name\":\"Bob\",\"note\":\"\",\"shares\":2}|{\"joined on\":"
                    "\"1999-01-01\",\"left on\":\"\",\"member\":2,\"name\":\"Bob\",\"note\":"
                    "\"pays monthly\",\"shares\":3}";
        QTest::newRow("member left")
            << "member left"
            << at + "Members|Member left|{\"joined on\":\"1999-01-01\",\"left on\":\"\","
                    "\"member\":1,\"name\":\"Ann\",\"note\":\"\",\"shares\":1}|{\"joined on\":"
                    "\"1999-01-01\",\"left on\":\"1999-06-09\",\"member\":1,\"name\":\"Ann\","
                    "\"note\":\"\",\"shares\":1}";
        QTest::newRow("line no longer played")
            << "line no longer played"
            << at + "Members|Line no longer played|{\"line\":\"Family\",\"member\":1,"
                    "\"numbers\":[3,11,20,30,40,49]}|{}";
        // The before side is filled in although no row was stored: a member without one counts as
        // not in, not paid and covered by 0.
        QTest::newRow("roster ticked")
            << "roster ticked"
            << at + "Rosters|Roster ticked|{\"covered by\":0,\"date\":\"1999-06-09\",\"in\":"
                    "false,\"member\":2,\"name\":\"Bob\",\"paid\":false}|{\"covered by\":0,"
                    "\"date\":\"1999-06-09\",\"in\":true,\"member\":2,\"name\":\"Bob\",\"paid\":"
                    "true}";
        QTest::newRow("payment taken")
            << "payment taken"
            << at + "Payments|Payment taken|{}|{\"amount\":\"5.00\",\"member\":2,\"note\":"
                    "\"cash\",\"paid on\":\"1999-06-09\"}";
        // The setup sets no stake, so 1.00 is what applies until one is set.
        QTest::newRow("stake set") << "stake set"
                                   << at + "Payments|Stake set|{\"stake per line\":\"1.00\"}|"
                                           "{\"stake per line\":\"1.50\"}";
    }
    void eachCommandHasOneEntry() {
        QFETCH(QString, command);
        QFETCH(QString, entry);
        Syndicate s;
        {
            // The inner block ends the scope before the history is read, so the comparison sees
            // committed work.
            WorkScope work(s.db);
            commands().at(command)(s);
            work.commit();
        }
        // Comparing the whole list checks two things at once: the entry's text, and that there is
        // no second entry.
        QCOMPARE(s.entries(), QStringList{entry});
        // The setup deleted the earlier entries, so this also requires that a history with its
        // start removed is not reported as broken.
        QCOMPARE(firstBrokenEntry(s.db), std::nullopt);
    }

    // The seal's entry names its fingerprint; the rows it fixed are counted, not copied.
    void aSealNamesItsFingerprint() {
        Syndicate s;
        // Only Ann is ticked, yet the seal's entry counts 2 rows: sealing takes in Bob as well.
        setRosterTicks(s.db, Wednesday, s.ann, {true, false, 0});
        s.folder.sql(QStringLiteral("DELETE FROM ChangeHistory"));
        {
            WorkScope work(s.db);
            sealRoster(s.db, Wednesday, Evening);
            work.commit();
        }
        // Read from the stored seal instead of being written into the test, so the check is that
        // entry and seal agree, whatever the value is.
        const QString fingerprint =
            s.folder.query(QStringLiteral("SELECT Fingerprint FROM Seals")).value(0);
        QCOMPARE(s.entries(),
                 QStringList{QStringLiteral("1999-06-09T19:45:00|Rosters|Roster sealed|{}|"
                                            "{\"date\":\"1999-06-09\",\"fingerprint\":\"%1\","
                                            "\"reason\":\"\",\"rows\":2,\"stake per line\":"
                                            "\"1.00\"}")
                                 .arg(fingerprint)});
    }

    // An amendment needs a sealed roster, so the roster is ticked and sealed first and those
    // entries are cleared. The entry is searched for its parts and not compared whole.
    void anAmendmentKeepsTheRowsBeforeAndAfter() {
        Syndicate s;
        setRosterTicks(s.db, Wednesday, s.ann, {true, false, 0});
        sealRoster(s.db, Wednesday, Evening);
        s.folder.sql(QStringLiteral("DELETE FROM ChangeHistory"));
        // Starts from the rows as sealed, because the amendment is given the full list. The second
        // row is Bob's, and putting him in is the only change.
        std::vector<RosterRow> rows = readRoster(s.db, Wednesday).rows;
        rows[1].in = true;
        {
            WorkScope work(s.db);
            amendRoster(s.db, Wednesday, rows, QStringLiteral("Bob paid late"), Evening);
            work.commit();
        }
        const QStringList entries = s.entries();
        // Must come before the calls of at(0), which need an entry to be there.
        QCOMPARE(entries.size(), 1);
        QVERIFY2(entries.at(0).contains(QStringLiteral("Rosters|Roster amended|")),
                 qPrintable(entries.at(0)));
        QVERIFY2(entries.at(0).contains(QStringLiteral("\"reason\":\"Bob paid late\"")),
                 qPrintable(entries.at(0)));
        QVERIFY2(entries.at(0).contains(QStringLiteral("\"seals made again\":1")),
                 qPrintable(entries.at(0)));
        // Bob's state before the amendment, kept in words. After it he is in, so this text can
        // only come from the old rows.
        QVERIFY(entries.at(0).contains(QStringLiteral("Bob: Out")));
    }

    // A command whose write fails leaves no entry; an entry that cannot be written takes the
    // command's write back with it. The fault is the engine refusing a row, as a full disk does.
    void aFailedWriteLeavesNoEntry_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("faulty");
        // Each pair names a command and a table it writes, and yields two cases: that table
        // refuses, then ChangeHistory refuses. For a saved draw it is Winnings that refuses, so
        // the draw's own row has to be undone too.
        for (const auto& [command, table] :
             std::vector<std::pair<QString, QString>>{{"draw saved", "Winnings"},
                                                      {"line added", "Lines"},
                                                      {"member added", "Members"},
                                                      {"payment taken", "Payments"},
                                                      {"roster ticked", "RosterRows"}}) {
            QTest::addRow("%s, its write fails", qPrintable(command)) << command << table;
            QTest::addRow("%s, its entry fails", qPrintable(command))
                << command << QStringLiteral("ChangeHistory");
        }
        QTest::newRow("options updated, its entry fails")
            << "options updated" << QStringLiteral("ChangeHistory");
        QTest::newRow("amount corrected, its entry fails")
            << "amount corrected" << QStringLiteral("ChangeHistory");
    }
    void aFailedWriteLeavesNoEntry() {
        QFETCH(QString, command);
        QFETCH(QString, faulty);
        Syndicate s;
        // Puts what these commands change into one row of text, so that a single comparison before
        // and after shows anything left behind. A new command in the data needs its table in here
        // to be covered.
        const QString everything = QStringLiteral(
            "SELECT (SELECT group_concat(DrawDate) FROM Draws), (SELECT group_concat(Name) FROM "
            "Lines), (SELECT group_concat(Name || Shares) FROM Members), (SELECT count(*) FROM "
            "Payments), (SELECT group_concat(IsIn || Paid) FROM RosterRows), (SELECT "
            "group_concat(Amount) FROM Winnings), (SELECT \"3Nos\" FROM Options)");
        const QStringList before = s.folder.query(everything);
        // Created after the setup, which must still be able to write. RAISE(ABORT) undoes only the
        // statement that failed and leaves the transaction open, so undoing the command's earlier
        // statements is left to the WorkScope.
        s.folder.sql(QStringLiteral("CREATE TRIGGER Fault BEFORE INSERT ON %1 BEGIN SELECT "
                                    "RAISE(ABORT, 'database or disk is full'); END")
                         .arg(faulty));
        // An SQLite trigger answers to one kind of event, so updates need their own. The command
        // is then refused whether it inserts or updates.
        s.folder.sql(QStringLiteral("CREATE TRIGGER FaultUpdate BEFORE UPDATE ON %1 BEGIN "
                                    "SELECT RAISE(ABORT, 'database or disk is full'); END")
                         .arg(faulty));
        bool failed = false;
        // A throw skips the commit, and the scope is destroyed before the handler runs. By the
        // time the checks read the file, the work has been given up.
        try {
            WorkScope work(s.db);
            commands().at(command)(s);
            work.commit();
        } catch (const Failure&) {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(s.entries().isEmpty());
        QCOMPARE(s.folder.query(everything), before);
    }

    // Here the command itself says no, to an amount below zero, before any fault in the file.
    // QFAIL is reached only if the payment went through, and an exception of another type would
    // escape and fail the test.
    void aRefusedCommandLeavesNoEntry() {
        Syndicate s;
        try {
            WorkScope work(s.db);
            addPayment(s.db, s.bob, Wednesday, QStringLiteral("-£5.00"), {});
            work.commit();
            QFAIL("a payment below nothing was taken");
        } catch (const MembersRefusal&) {
        }
        QVERIFY(s.entries().isEmpty());
    }

    // An older file gets the history with the rest of the record; its first entry says so.
    void theUpgradeBeginsTheHistory() {
        DataFolder folder;
        QStringList tables = membersTables();
        // Dropped in the reverse of the listed order, so that a table goes before those listed
        // ahead of it, which it may refer to.
        std::reverse(tables.begin(), tables.end());
        for (const QString& table : tables)
            folder.sql(QStringLiteral("DROP TABLE %1").arg(table));
        Database db;
        db.open(folder.dataPath());
        db.setChangeClock([] { return Evening; });
        {
            WorkScope work(db);
            // A file without the record still takes commands, and the check after this shows that
            // writing does not add the record by itself.
            addLine(db, QStringLiteral("Work"), {1, 2, 3, 4, 5, 6});
            work.commit();
        }
        QCOMPARE(membersRecordIn(db), MembersRecord::None);
        const QString backup = membersBackupPath(folder.dataPath());
        addMembersRecord(db, backup);
        QCOMPARE(membersRecordIn(db), MembersRecord::Whole);
        // EntryId 1 shows that the line added earlier left no entry: the upgrade's own is the
        // first, and it names the backup.
        QCOMPARE(folder.query(QStringLiteral(
                     "SELECT EntryId, ChangedAt, Kind, Command, After FROM ChangeHistory")),
                 QStringList{QStringLiteral("1|1999-06-09T19:45:00|Data file|Members record "
                                            "added|{\"backup\":\"%1\"}")
                                 .arg(backup)});
    }
};

// Q_OBJECT in a .cpp file needs its generated .moc included below the class, so the include has to
// stay at the end.
DRAWKEEP_TEST(CommandEntriesTest)
#include "CommandEntriesTest.moc"
