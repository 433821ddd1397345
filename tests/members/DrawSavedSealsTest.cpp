/*
 * Saves draws through the Draws page and checks what that does to the roster of the same date.
 * DrawsWithMembers seeds two members before the window opens, drives the controls as a user would,
 * and reads Seals and RosterRows back from the file. The tests differ in what exists beforehand:
 * no roster, a partly ticked one, or no members record at all.
 */
#include "members/logic/MembersData.h"
#include "support/PageFixture.h"
#include "support/TestRegistry.h"
#include "widgets/ClickableLabel.h"

#include <QComboBox>
#include <QTest>

namespace {

// The Draws tab with two members, Ann and Bob, who joined before any draw it offers.
struct DrawsWithMembers : PageFixture {
    DrawsWithMembers() : PageFixture(Tab::Draws) {
        for (const char* name : {"Ann", "Bob"})
            folder.sql(QStringLiteral("INSERT INTO Members (Name, Shares, JoinedOn) VALUES (?, 1, "
                                      "'1999-01-01')"),
                       {QString::fromLatin1(name)});
    }
    // Add Draw, the first date offered, six balls and the bonus, Save Draw; the date saved.
    QDate saveDraw() {
        // The keys and clicks must follow this order: the date list is used once Add Draw has been
        // pressed, and Key_Down then moves to the first date. Labels count from zero, so ball 3 is
        // lblDrawnBall_2.
        press("cmdAddDraw");
        auto* dates = find<QComboBox>(QStringLiteral("cboDate"));
        QTest::keyClick(dates, Qt::Key_Down);
        const QDate date = dates->currentData().toDate();
        for (const int number : {3, 11, 19, 27, 38, 45, 7})
            QTest::mouseClick(
                find<ClickableLabel>(QStringLiteral("lblDrawnBall_%1").arg(number - 1)),
                Qt::LeftButton);
        // Queued before the press, because the notice opens while the click is still being
        // handled.
        dialogs().expectOk();
        press("cmdSaveDraw");
        return date;
    }
    QStringList seal(QDate date) const {
        return stored(QStringLiteral("SELECT SealedAt, Reason FROM Seals WHERE DrawDate = ?"),
                      {date.toString(Qt::ISODate)});
    }
    QStringList rows(QDate date) const {
        return stored(QStringLiteral("SELECT MemberName, IsIn, Paid FROM RosterRows WHERE "
                                     "DrawDate = ? ORDER BY MemberName"),
                      {date.toString(Qt::ISODate)});
    }
};

} // namespace

class DrawSavedSealsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDrawSavedWithoutARosterGetsOneOfEveryMember() {
        DrawsWithMembers run;
        QVERIFY(run.open());
        const QDate date = run.saveDraw();
        QCOMPARE(run.dialogs().boxes.last().text, QStringLiteral("Draw Has Been Saved..."));
        QCOMPARE(run.seal(date),
                 QStringList{QStringLiteral("1999-06-07T18:30:00|sealed when the draw was saved "
                                            "without a roster")});
        // With no roster at all, everyone is taken as in and nobody as paid.
        QCOMPARE(run.rows(date), (QStringList{"Ann|1|0", "Bob|1|0"}));
    }

    void aDrawSavedSealsTheRosterAsTicked() {
        DrawsWithMembers run;
        QVERIFY(run.open());
        run.reopen();
        auto* dates = run.find<QComboBox>(QStringLiteral("cboDate"));
        // Opens Add Draw only to learn which date it offers, then cancels, so that a roster row
        // can be stored for that date before the real save.
        run.press("cmdAddDraw");
        QTest::keyClick(dates, Qt::Key_Down);
        const QDate date = dates->currentData().toDate();
        run.press("cmdCancelSave");
        run.folder.sql(QStringLiteral("INSERT INTO RosterRows (DrawDate, MemberId, MemberName, "
                                      "IsIn, Paid) VALUES (?, 1, 'Ann', 1, 1)"),
                       {date.toString(Qt::ISODate)});
        QCOMPARE(run.saveDraw(), date);
        QCOMPARE(run.seal(date), QStringList{QStringLiteral("1999-06-07T18:30:00|")});
        // Bob has no row, but as the roster exists he is sealed as out, unlike in the case above.
        QCOMPARE(run.rows(date), (QStringList{"Ann|1|1", "Bob|0|0"}));
    }

    // The record is removed before the window opens. The draw must still be saved, and saving must
    // not create the Seals table.
    void anOlderFileSavesAsBefore() {
        DrawsWithMembers run;
        removeMembersRecord(run.folder);
        QVERIFY(run.open());
        const QDate date = run.saveDraw();
        QCOMPARE(run.stored(QStringLiteral("SELECT DrawDate FROM Draws")),
                 QStringList{date.toString(Qt::ISODate)});
        QCOMPARE(run.stored(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                           "'Seals'")),
                 QStringList{QStringLiteral("0")});
    }
};

DRAWKEEP_TEST(DrawSavedSealsTest)

#include "DrawSavedSealsTest.moc"
