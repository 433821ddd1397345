// The members record at a syndicate's scale (165 members, 3,100 sealed rosters of every member,
// 20,000 payments): opening the Members window, changing the roster's date and verifying every
// seal, each against the least SQLite itself must do for the same figures.
#include "BenchRatios.h"
#include "MadeDataFile.h"
#include "RawSqlite.h"
#include "app/MainWindow.h"
#include "members/MembersWindow.h"
#include "members/RosterPage.h"
#include "members/logic/Fingerprint.h"
#include "members/logic/Rosters.h"
#include "store/Database.h"
#include "support/RunningApp.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Every roster has one row per member, so these sizes give RosterRows 3,100 x 165 = 511,500 rows.
constexpr int Members = 165;
constexpr int Rosters = 3100;
constexpr int Payments = 20000;

// A Saturday. The dates of the rosters and of the payments both count from it.
QDate firstDraw() {
    return QDate(1970, 1, 3);
}

// The draws twice a week from a Saturday on.
std::vector<QDate> drawDates() {
    std::vector<QDate> dates;
    QDate date = firstDraw();
    for (int i = 0; i < Rosters; ++i) {
        dates.push_back(date);
        // Saturday 3 January plus 4 days is Wednesday the 7th, and 3 more is Saturday the 10th.
        date = date.addDays(date.dayOfWeek() == Qt::Saturday ? 4 : 3);
    }
    return dates;
}

// Every case passes the same made name, so only the first call in a run pays for the inserts below
// and the rest copy the result. The callers do this before their timed loops, so neither cost
// enters the figures.
QString membersFile(const QString& name) {
    return madeDataFileCopy(QStringLiteral("made-members.DAT"), name, [](Database& db) {
        // The insert gives no MemberId, yet the lines, rosters and payments below use m as the id.
        // The members therefore have to go in first and in order, so that the ids come out as 1 to
        // 165.
        for (int m = 1; m <= Members; ++m) {
            const QString member = QStringLiteral("Member %1").arg(m, 3, 10, QLatin1Char('0'));
            db.execute(QStringLiteral("INSERT INTO Members (Name, Shares, JoinedOn) VALUES (?, "
                                      "1, '1969-01-01')"),
                       {member});
            // Six numbers in a row that stay within 1 to 49: m = 44 gives 1 to 6 and m = 43 gives
            // 44 to 49. The same list fills Lines and MemberLines, and the window's query finds a
            // line's owner by matching the name and all six balls.
            const QVariantList line{member,     1 + m % 44, 2 + m % 44, 3 + m % 44,
                                    4 + m % 44, 5 + m % 44, 6 + m % 44};
            db.execute(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, "
                                      "Ball5, Ball6) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       line);
            db.execute(
                QStringLiteral("INSERT INTO MemberLines (MemberId, Name, Ball1, Ball2, "
                               "Ball3, Ball4, Ball5, Ball6) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                QVariantList{m} + line);
        }
        // Carries each seal's fingerprint into the next one, so the seals form a chain and the
        // dates must be worked through in order.
        QString previous;
        for (const QDate date : drawDates()) {
            std::vector<RosterRow> rows;
            for (int m = 1; m <= Members; ++m) {
                // The remainders mix the cases within each roster: the first flag is off for every
                // seventh member, the second is on for every third, and every eleventh is covered
                // by the member before, so 11 by 10 and 22 by 21.
                RosterRow row{m,
                              QStringLiteral("Member %1").arg(m, 3, 10, QLatin1Char('0')),
                              m % 7 != 0,
                              m % 3 == 0,
                              m % 11 == 0 ? m - 1 : 0,
                              {},
                              {}};
                row.linesPlayed << QStringLiteral("line of ") + row.memberName;
                rows.push_back(row);
                // A coveredBy of 0 means nobody and is stored as NULL. The balance query relies on
                // this: its coalesce falls back to the member's own id only for NULL, and a stored
                // 0 would charge the stake to member 0.
                db.execute(QStringLiteral("INSERT INTO RosterRows (DrawDate, MemberId, "
                                          "MemberName, IsIn, Paid, CoveredBy, LinesPlayed, "
                                          "LineCount) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
                           {date, m, row.memberName, row.in ? 1 : 0, row.paid ? 1 : 0,
                            row.coveredBy ? QVariant(row.coveredBy) : QVariant(),
                            row.linesPlayed.first()});
            }
            // The fingerprint is taken from the seal's other fields and the rows, so it is filled
            // in last. The stake of 10000 units appears again as a literal in the insert, and the
            // two must agree, because verification works from the stored value.
            Seal seal{QDateTime(date, QTime(18, 0)), {}, Money::fromUnits(10000), previous, {}};
            seal.fingerprint = rosterFingerprint(date, seal, rows);
            db.execute(QStringLiteral("INSERT INTO Seals (DrawDate, SealedAt, StakePerLine, "
                                      "Previous, Fingerprint) VALUES (?, ?, 10000, ?, ?)"),
                       {date, seal.sealedAt.toString(Qt::ISODate), previous, seal.fingerprint});
            previous = seal.fingerprint;
        }
        // The payments go round the members in turn, two to a day, with amounts from 10,000 to
        // 10,499 units. As 20,000 = 121 x 165 + 35, members 1 to 35 have 122 payments and the
        // others 121.
        for (int p = 0; p < Payments; ++p)
            db.execute(QStringLiteral("INSERT INTO Payments (MemberId, PaidOn, Amount) VALUES "
                                      "(?, ?, ?)"),
                       {1 + p % Members, firstDraw().addDays(p / 2), 10000 + p % 500});
    });
}

// The file is opened once, before the loop, so only the check itself is timed. A seal reported as
// broken makes the run an error, since its time would not be that of verifying a sound file.
void verifySeals(benchmark::State& state) {
    Database db;
    db.open(membersFile(QStringLiteral("verify.DAT")));
    for (auto _ : state) {
        const std::vector<QDate> broken = brokenSeals(db);
        if (!broken.empty())
            state.SkipWithError("a seal does not match");
        benchmark::DoNotOptimize(broken);
    }
}

// The same bytes hashed from one pass over the seals and one over the rows in their index order.
void leastVerifyInSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    // Without the create flag, a wrong path fails to open instead of quietly making an empty
    // database.
    sqlite3_open_v2(membersFile(QStringLiteral("verify-least.DAT")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    // The two scans are paired by position, the n-th seal with the n-th date among the rows. That
    // holds because the seals were inserted in date order and ISO dates sort as text in the same
    // order.
    sqlite3_stmt* seals = prepare(db, "SELECT DrawDate, SealedAt, StakePerLine, Previous, "
                                      "Fingerprint FROM Seals ORDER BY SealId");
    sqlite3_stmt* rows = prepare(db, "SELECT DrawDate, MemberId, MemberName, IsIn, Paid, "
                                     "CoveredBy, LineCount, LinesPlayed FROM RosterRows ORDER "
                                     "BY DrawDate, MemberId");
    // The view points into SQLite's own memory, which lasts only until the statement is stepped or
    // reset, so the bytes must be hashed or copied before that. A NULL column gives an empty view.
    const auto text = [](sqlite3_stmt* s, int c) {
        return QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                              sqlite3_column_bytes(s, c));
    };
    for (auto _ : state) {
        std::vector<std::string> stored;
        std::vector<std::string> headers;
        while (sqlite3_step(seals) == SQLITE_ROW) {
            std::string header;
            // The date, sealing time, stake and previous fingerprint come ahead of the rows in the
            // hashed bytes. The separator after each keeps neighbours apart: 1 then 23 differs
            // from 12 then 3.
            for (int c = 0; c < 4; ++c)
                header.append(reinterpret_cast<const char*>(sqlite3_column_text(seals, c))) +=
                    '\x1f';
            headers.push_back(header);
            stored.emplace_back(text(seals, 4).toByteArray().constData());
        }
        sqlite3_reset(seals);
        int broken = 0;
        std::size_t seal = 0;
        std::string date;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // A new date means the roster before it is complete. Its hash is compared first, which
            // also moves seal on, and only then is the hash started again with the new roster's
            // header. The very first row has no roster before it, hence the check for an empty
            // date.
            if (text(rows, 0) != QByteArrayView(date.data(), qsizetype(date.size()))) {
                if (!date.empty())
                    broken += hash.result().toHex().toStdString() != stored[seal++];
                date = text(rows, 0).toByteArray().toStdString();
                hash.reset();
                hash.addData(QByteArrayView(headers[seal].data(), qsizetype(headers[seal].size())));
            }
            // The columns are hashed in the order of the SELECT, with LineCount before
            // LinesPlayed, so changing that list changes every fingerprint. Column 0, the date, is
            // already in the header.
            for (int c = 1; c < 8; ++c) {
                hash.addData(text(rows, c));
                hash.addData(QByteArrayView("\x1f", 1));
            }
        }
        // No further date follows the last roster to close it, so it is compared here, with seal
        // at 3,099.
        broken += hash.result().toHex().toStdString() != stored[seal];
        sqlite3_reset(rows);
        benchmark::DoNotOptimize(broken);
    }
    // sqlite3_close refuses to close a connection that still has statements, so they are finalized
    // first.
    sqlite3_finalize(rows);
    sqlite3_finalize(seals);
    sqlite3_close(db);
}

void changeRosterDate(benchmark::State& state) {
    Database db;
    db.open(membersFile(QStringLiteral("roster.DAT")));
    const std::vector<QDate> dates = drawDates();
    std::size_t i = 0;
    for (auto _ : state) {
        // Each pass takes the next date and starts over after 3,100, so the time is spread over
        // the whole history instead of one roster read repeatedly.
        const Roster roster = readRoster(db, dates[i++ % dates.size()]);
        benchmark::DoNotOptimize(roster);
    }
}

void leastRosterInSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(membersFile(QStringLiteral("roster-least.DAT")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* seal = prepare(db, "SELECT SealedAt, Reason, StakePerLine, Previous, "
                                     "Fingerprint FROM Seals WHERE DrawDate = ?");
    // The LEFT JOIN keeps members whom nobody covers. An inner join would return only the 15
    // covered rows of the 165.
    sqlite3_stmt* rows =
        prepare(db, "SELECT r.MemberId, r.MemberName, r.IsIn, r.Paid, "
                    "r.CoveredBy, c.Name, r.LinesPlayed FROM RosterRows r LEFT "
                    "JOIN Members c ON c.MemberId = r.CoveredBy WHERE "
                    "r.DrawDate = ? ORDER BY r.MemberName COLLATE NOCASE, r.MemberId");
    const std::vector<QDate> dates = drawDates();
    std::size_t i = 0;
    for (auto _ : state) {
        const QByteArray date = dates[i++ % dates.size()].toString(Qt::ISODate).toUtf8();
        // SQLITE_STATIC makes SQLite use the bytes in place, so date has to live until both
        // statements are done with it. Each statement is reset before the next pass because a
        // parameter can't be bound while its statement is still running.
        sqlite3_bind_text(seal, 1, date.constData(), int(date.size()), SQLITE_STATIC);
        std::string sealed;
        if (sqlite3_step(seal) == SQLITE_ROW)
            sealed = reinterpret_cast<const char*>(sqlite3_column_text(seal, 4));
        sqlite3_reset(seal);
        sqlite3_bind_text(rows, 1, date.constData(), int(date.size()), SQLITE_STATIC);
        std::vector<std::string> names;
        std::int64_t ticks = 0;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // The member's name, the coverer's name and the lines played. The coverer's name is
            // NULL for an uncovered member and becomes an empty string, as a std::string can't be
            // built from a null pointer.
            for (const int c : {1, 5, 6}) {
                const unsigned char* text = sqlite3_column_text(rows, c);
                names.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            ticks += sqlite3_column_int64(rows, 0) + sqlite3_column_int64(rows, 2) +
                     sqlite3_column_int64(rows, 3) + sqlite3_column_int64(rows, 4);
        }
        benchmark::DoNotOptimize(ticks);
        sqlite3_reset(rows);
        benchmark::DoNotOptimize(names);
        benchmark::DoNotOptimize(sealed);
    }
    sqlite3_finalize(rows);
    sqlite3_finalize(seal);
    sqlite3_close(db);
}

void openMembersWindow(benchmark::State& state) {
    // Declared before the app, so the folder is removed only after the app has been destroyed.
    QTemporaryDir folder;
    QFile::copy(membersFile(QStringLiteral("window.DAT")),
                folder.filePath(QStringLiteral("DRAWKEEP.DAT")));
    RunningApp app(folder.path());
    app.start();
    for (auto _ : state) {
        app.main()->mnuMembers->trigger();
        // Counts the work the window leaves to the event loop, such as painting, as part of
        // opening it.
        QCoreApplication::processEvents();
        state.PauseTiming();
        app.main()->membersWindow()->close();
        // processEvents does not deliver deferred deletions by itself, so those posted by the
        // close are sent here, outside the timing, and don't burden the next opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// The figures the window shows: the members, the lines, the chosen roster, every payment and
// every balance.
void leastMembersWindowInSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(membersFile(QStringLiteral("window-least.DAT")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    // The roster is the one of the latest sealed date. The last query charges a stake to the
    // coverer if there is one and otherwise to the member, so member 11's 10,000 units for a draw
    // fall on member 10.
    const char* queries[] = {
        "SELECT MemberId, Name, Shares, JoinedOn, LeftOn, Note FROM Members ORDER BY Name",
        "SELECT l.Name, l.Ball1, l.Ball2, l.Ball3, l.Ball4, l.Ball5, l.Ball6, o.MemberId FROM "
        "Lines l LEFT JOIN MemberLines o ON o.Name = l.Name AND o.Ball1 = l.Ball1 AND o.Ball2 = "
        "l.Ball2 AND o.Ball3 = l.Ball3 AND o.Ball4 = l.Ball4 AND o.Ball5 = l.Ball5 AND o.Ball6 = "
        "l.Ball6 ORDER BY l.OrderKey",
        "SELECT DrawDate FROM Draws ORDER BY OrderKey",
        "SELECT DISTINCT DrawDate FROM RosterRows ORDER BY DrawDate",
        "SELECT MemberId, MemberName, IsIn, Paid, CoveredBy, LinesPlayed FROM RosterRows WHERE "
        "DrawDate = (SELECT max(DrawDate) FROM Seals) ORDER BY MemberName",
        "SELECT p.PaidOn, m.Name, p.Amount, p.Note FROM Payments p JOIN Members m USING "
        "(MemberId) ORDER BY p.PaidOn, p.PaymentId",
        "SELECT MemberId, sum(Amount) FROM Payments GROUP BY MemberId",
        "SELECT coalesce(r.CoveredBy, r.MemberId), sum(s.StakePerLine * r.LineCount) FROM "
        "RosterRows r JOIN Seals s ON s.DrawDate = r.DrawDate WHERE r.IsIn = 1 GROUP BY 1"};
    // Prepared once, so the timed loop holds no parsing or planning.
    std::vector<sqlite3_stmt*> statements;
    for (const char* sql : queries)
        statements.push_back(prepare(db, sql));
    for (auto _ : state) {
        std::int64_t seen = 0;
        for (sqlite3_stmt* s : statements) {
            // Every row is stepped through but only its first column is read. The sum has no
            // meaning, as a date counts as its leading digits, 1970 for 1970-01-03; it just gives
            // the loop a result to keep.
            while (sqlite3_step(s) == SQLITE_ROW)
                seen += sqlite3_column_int64(s, 0);
            sqlite3_reset(s);
        }
        benchmark::DoNotOptimize(seen);
    }
    for (sqlite3_stmt* s : statements)
        sqlite3_finalize(s);
    sqlite3_close(db);
}

} // namespace

// The ratio lines below refer to these functions by name in strings, so a renamed function needs
// its string changed too.
BENCHMARK(verifySeals)->Unit(benchmark::kMillisecond);
BENCHMARK(leastVerifyInSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(changeRosterDate)->Unit(benchmark::kMillisecond);
BENCHMARK(leastRosterInSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(openMembersWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(leastMembersWindowInSqlite)->Unit(benchmark::kMillisecond);
DRAWKEEP_RATIO(membersVerify, "members-verify/3100", "verifySeals", "leastVerifyInSqlite", 1.5)
DRAWKEEP_RATIO(membersRoster, "members-roster-date/165", "changeRosterDate", "leastRosterInSqlite",
               1.5)
DRAWKEEP_RATIO(membersWindow, "members-window/20000", "openMembersWindow",
               "leastMembersWindowInSqlite", 1.5)
