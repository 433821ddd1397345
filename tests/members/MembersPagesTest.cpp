/*
 * Works the Members, Rosters and Payments pages as a user would, by typing, ticking and pressing
 * buttons, then compares message boxes, table rows and stored data. Each test builds its own
 * Syndicate, so no members, seals or payments carry over from one test to the next. Most follow
 * the same path: a line is ticked for a member, the member is ticked In on a roster, the roster is
 * sealed, and amendments, balances or printed sheets follow from the seal. Order matters twice
 * over: a roster is sealed before it can be amended or charged for, and the answer to a message
 * box is set before the press that raises it.
 */
#include "members/MembersFixture.h"
#include "platform/QtPrinter.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

// Lines A (Ann's), B and members Ann and Bob, with the window open on them.
struct Syndicate : MembersFixture {
    // Call this first and stop the test if it returns false, as the page accessors go through the
    // open window. On success Ann is row 0 and Bob row 1 of the Members table, and the tests use
    // those row numbers.
    bool start() {
        // The lines go straight into the data file before the window opens, while the members need
        // the window, because addMember types into its page.
        addLine(QStringLiteral("A"), {1, 2, 3, 4, 5, 6});
        addLine(QStringLiteral("B"), {7, 8, 9, 10, 11, 12});
        if (!openWindow())
            return false;
        // Ann's shares box is left empty, which the page takes as 1; Bob gets 2, so the two rows
        // differ in more than their names.
        addMember(QStringLiteral("Ann"));
        addMember(QStringLiteral("Bob"), QStringLiteral("2"));
        // Counting the rows catches a refused member here, before a later step fails for a less
        // obvious reason.
        return membersPage()->tblMembers->rowCount() == 2;
    }
    // Ticks the line at row on the Members page for the member at memberRow.
    void tickLine(int memberRow, int row) {
        // A toggle rather than a set: a second call for the same member and line takes the tick
        // off again. It also leaves the window on the Members page, so callers show the page they
        // want afterwards.
        showPage(0);
        membersPage()->tblMembers->selectRow(memberRow);
        // The item is looked up after the member is selected, because the list shows that member's
        // view of the lines.
        QListWidgetItem* item = membersPage()->lstMemberLines->item(row);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    // Returns the text of a PDF on one line. The last argument "-" sends pdftotext's result to
    // standard output, and simplified() turns each run of spaces and line breaks into one space,
    // so a row laid out in columns can be matched as "Ann In not paid £1.00". If the tool can't
    // start, the result is empty and a check for expected text fails.
    QString pdfText(const QString& path) {
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), path, QStringLiteral("-")});
        tool.waitForFinished(30000);
        return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
    }
};

} // namespace

class MembersPagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Covers adding, refusing, changing and marking a member as left, checking the stored rows as
    // well as the page.
    void membersAreAddedChangedAndMarkedLeft() {
        Syndicate run;
        QVERIFY(run.start());
        MemberListPage* page = run.membersPage();
        QCOMPARE(MembersFixture::rows(page->tblMembers),
                 (QStringList{"Ann|1|01-01-99||", "Bob|2|01-01-99||"}));
        // Bad input: a notice, nothing written.
        run.dialogs().expectOk();
        // Names are compared without regard to case: "ann" clashes with Ann, and the message
        // quotes the stored spelling rather than the typed one.
        run.addMember(QStringLiteral("ann"));
        QCOMPARE(run.dialogs().boxes.last().text,
                 QStringLiteral("There is already a member named Ann."));
        run.dialogs().expectOk();
        // Zero is just below the lowest share count allowed, so this tests the edge of the range 1
        // to 99.
        run.addMember(QStringLiteral("Cy"), QStringLiteral("0"));
        QCOMPARE(run.dialogs().boxes.last().text,
                 QStringLiteral("Shares must be a whole number from 1 to 99."));
        QCOMPARE(run.stored(QStringLiteral("SELECT count(*) FROM Members")),
                 QStringList{QStringLiteral("2")});

        // Selecting a row fills the boxes from it. That is why only the note has to be typed
        // before Return saves the change to Bob.
        page->tblMembers->selectRow(1);
        QCOMPARE(page->txtMemberName->text(), QStringLiteral("Bob"));
        page->txtMemberNote->setText(QStringLiteral("pays monthly"));
        // Return in a box changes the member chosen.
        QTest::keyClick(page->txtMemberNote, Qt::Key_Return);
        QCOMPARE(run.stored(QStringLiteral("SELECT Note FROM Members WHERE Name = 'Bob'")),
                 QStringList{QStringLiteral("pays monthly")});

        // Bob is selected again after the save, so the leaving date is certain to apply to him.
        page->tblMembers->selectRow(1);
        // The date is typed day first and stored year first: 07-06-99 is 7 June and becomes
        // 1999-06-07, not 6 July.
        page->txtLeftOn->setText(QStringLiteral("07-06-99"));
        run.dialogs().expect(ScriptedDialogs::Answer::Yes);
        run.press("cmdMemberLeft");
        QCOMPARE(run.dialogs().boxes.last().text,
                 QStringLiteral("Mark Bob As Left On 07-06-99- Are You Sure?"));
        QCOMPARE(run.stored(QStringLiteral("SELECT LeftOn FROM Members WHERE Name = 'Bob'")),
                 QStringList{QStringLiteral("1999-06-07")});
        QVERIFY(!page->cmdMemberLeft->isEnabled());
    }

    // A line belongs to one member at a time, and a second claim is refused by name rather than
    // moving the line.
    void aLineIsTickedForOneMemberOnly() {
        Syndicate run;
        QVERIFY(run.start());
        run.tickLine(0, 0);
        QCOMPARE(run.stored(QStringLiteral("SELECT m.Name, l.Name FROM MemberLines l JOIN "
                                           "Members m USING (MemberId)")),
                 QStringList{QStringLiteral("Ann|A")});
        // With Bob chosen, the list still offers line A but marks it as Ann's.
        run.membersPage()->tblMembers->selectRow(1);
        QVERIFY(run.membersPage()->lstMemberLines->item(0)->text().endsWith(
            QStringLiteral("(played by Ann)")));
        run.dialogs().expectOk();
        run.tickLine(1, 0);
        QVERIFY(run.dialogs().boxes.last().text.contains(QStringLiteral("is played by Ann")));
        // After the refusal the tick is taken back, so the list agrees with the table, which still
        // holds Ann's one row.
        QCOMPARE(run.membersPage()->lstMemberLines->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(run.stored(QStringLiteral("SELECT count(*) FROM MemberLines")),
                 QStringList{QStringLiteral("1")});
    }

    // Follows one roster through its whole life: refused while nobody is In, sealed, locked
    // against ticks, amended with a reason, then verified before and after the data is altered
    // behind the page's back.
    void aRosterIsTickedSealedAmendedAndVerified() {
        Syndicate run;
        QVERIFY(run.start());
        run.tickLine(0, 0);
        run.showPage(1);
        RosterPage* page = run.rosters();
        // The next draw after today (Monday 7 June 1999, Saturday draws) is chosen.
        QCOMPARE(page->cboRosterDate->currentText(), QStringLiteral("12 Jun 99"));
        QCOMPARE(page->lblRosterSeal->text(), QStringLiteral("NOT SEALED"));
        // The cells run name, In, Paid, covered by, lines and cost. The cost stays empty until the
        // member is In.
        QCOMPARE(MembersFixture::rows(page->tblRoster),
                 (QStringList{"Ann|-|-||01 02 03 04 05 06 A|", "Bob|-|-|||"}));
        run.dialogs().expectOk();
        run.press("cmdSealRoster");
        QVERIFY(run.dialogs().boxes.last().text.startsWith(QStringLiteral("Nobody is In")));
        QCOMPARE(run.stored(QStringLiteral("SELECT count(*) FROM Seals")),
                 QStringList{QStringLiteral("0")});

        // Column 1 is In and column 2 is Paid; pressTick sends Space to the cell, so the tick
        // takes the keyboard's route.
        MembersFixture::pressTick(page->tblRoster, 0, 1);
        MembersFixture::pressTick(page->tblRoster, 1, 1);
        page->tblRoster->selectRow(1);
        page->cboCoveredBy->setCurrentIndex(page->cboCoveredBy->findText(QStringLiteral("Ann")));
        // Qt sends activated when a user picks an entry, not when code calls setCurrentIndex, so
        // the signal is sent by hand to make the page store the cover.
        Q_EMIT page->cboCoveredBy->activated(page->cboCoveredBy->currentIndex());
        // Ann's one line at £1.00 costs £1.00. Bob is In but plays no line, so his cost is £0.00
        // rather than empty.
        QCOMPARE(MembersFixture::rows(page->tblRoster),
                 (QStringList{"Ann|x|-||01 02 03 04 05 06 A|£1.00", "Bob|x|-|Ann||£0.00"}));
        run.dialogs().expectOk();
        run.press("cmdSealRoster");
        // The fingerprint is read back from the seal instead of being written into the test; the
        // message and the label show its first 16 characters.
        const QString fingerprint =
            run.stored(QStringLiteral("SELECT Fingerprint FROM Seals")).value(0);
        QCOMPARE(run.dialogs().boxes.last().text,
                 QStringLiteral("Roster Sealed, Fingerprint %1...").arg(fingerprint.left(16)));
        // The exact time can be compared because the system under test runs at a set date and
        // time, not the real clock's.
        QCOMPARE(run.stored(QStringLiteral("SELECT SealedAt FROM Seals")),
                 QStringList{QStringLiteral("1999-06-07T18:30:00")});
        QVERIFY(page->lblRosterSeal->text().contains(fingerprint.left(16)));
        QVERIFY(!page->cmdSealRoster->isEnabled());
        // Its ticks no longer take a key.
        MembersFixture::pressTick(page->tblRoster, 1, 2);
        QCOMPARE(MembersFixture::rows(page->tblRoster).value(1),
                 QStringLiteral("Bob|x|-|Ann||£0.00"));

        // A sealed roster changes only through an amendment with a reason.
        run.press("cmdAmendRoster");
        QVERIFY(page->amending());
        QVERIFY(page->txtAmendReason->isVisible());
        // The same key press that the sealed table ignored now takes effect, since an amendment is
        // open.
        MembersFixture::pressTick(page->tblRoster, 1, 2);
        run.dialogs().expectOk();
        // Keeping without a reason is refused but leaves the amendment open with Bob's tick in it,
        // so adding the reason and pressing Return is enough to finish.
        run.press("cmdKeepAmendment");
        QVERIFY(
            run.dialogs().boxes.last().text.startsWith(QStringLiteral("Please give the reason")));
        page->txtAmendReason->setText(QStringLiteral("Bob paid after all"));
        run.dialogs().expectOk();
        QTest::keyClick(page->txtAmendReason, Qt::Key_Return);
        QVERIFY(run.dialogs().boxes.last().text.startsWith(QStringLiteral("Roster Amended")));
        // The amendment stores the whole roster as it now stands, one member to a line, including
        // Ann, who didn't change.
        QCOMPARE(run.stored(QStringLiteral("SELECT Reason, RowsAfter FROM Amendments")),
                 QStringList{QStringLiteral("Bob paid after all|Ann: In\nBob: In, Paid, covered "
                                            "by Ann")});
        QVERIFY(!page->amending());

        // A properly kept amendment doesn't count as a broken seal, so both halves of the check
        // pass here.
        run.dialogs().expectOk();
        run.press("cmdVerifyRosters");
        QCOMPARE(run.dialogs().boxes.last().text,
                 QStringLiteral("Every sealed roster is as it was sealed.\n\nEvery entry of the "
                                "change history is as it was written."));
        // This edit goes round the page and leaves no amendment, so the roster stops matching its
        // seal. The change history isn't touched, and the two are reported separately.
        run.folder.sql(QStringLiteral("UPDATE RosterRows SET IsIn = 0 WHERE MemberName = 'Bob'"));
        run.dialogs().expectOk();
        run.press("cmdVerifyRosters");
        QCOMPARE(run.dialogs().boxes.last().text,
                 QStringLiteral("The roster of the draw of 12-06-99 no longer matches its seal."
                                "\n\nEvery entry of the change history is as it was written."));
        // With entry 2 altered, the message names the first entry that fails and speaks of the
        // history from there on.
        run.folder.sql(QStringLiteral("UPDATE ChangeHistory SET After = '{}' WHERE EntryId = 2"));
        run.dialogs().expectOk();
        run.press("cmdVerifyRosters");
        QVERIFY2(run.dialogs().boxes.last().text.contains(
                     QStringLiteral("The change history no longer matches from entry 2 on")),
                 qPrintable(run.dialogs().boxes.last().text));
    }

    // Escape has two meanings on this page: with an amendment open it drops that amendment and the
    // window stays.
    void escapeDropsAnAmendmentBeforeItClosesTheWindow() {
        Syndicate run;
        QVERIFY(run.start());
        run.showPage(1);
        MembersFixture::pressTick(run.rosters()->tblRoster, 0, 1);
        run.dialogs().expectOk();
        run.press("cmdSealRoster");
        run.press("cmdAmendRoster");
        // Bob's tick gives the amendment something to lose; his row must read as unticked again
        // afterwards, with nothing written to Amendments.
        MembersFixture::pressTick(run.rosters()->tblRoster, 1, 1);
        QTest::keyClick(run.rosters()->txtAmendReason, Qt::Key_Escape);
        QVERIFY(!run.rosters()->amending());
        QCOMPARE(MembersFixture::rows(run.rosters()->tblRoster).value(1),
                 QStringLiteral("Bob|-|-|||"));
        QVERIFY(run.window()->isVisible());
        QCOMPARE(run.stored(QStringLiteral("SELECT count(*) FROM Amendments")),
                 QStringList{QStringLiteral("0")});
    }

    // Ann and Bob each play one line on a sealed roster at £1.00, so both are charged £1.00 before
    // any payment is made.
    void paymentsMakeBalancesAndArrears() {
        Syndicate run;
        QVERIFY(run.start());
        run.tickLine(0, 0);
        run.tickLine(1, 1);
        run.showPage(1);
        MembersFixture::pressTick(run.rosters()->tblRoster, 0, 1);
        MembersFixture::pressTick(run.rosters()->tblRoster, 1, 1);
        run.dialogs().expectOk();
        run.press("cmdSealRoster");
        run.showPage(2);
        PaymentsPage* page = run.payments();
        page->cboPaymentMember->setCurrentIndex(page->cboPaymentMember->findText("Ann"));
        // Each bad amount needs its own expectOk, as each press raises one box. The three messages
        // checked below are in the order of this list.
        for (const QString& bad : {QString(), QStringLiteral("-2"), QStringLiteral("two")}) {
            page->txtPaymentAmount->setText(bad);
            run.dialogs().expectOk();
            run.press("cmdAddPayment");
        }
        QCOMPARE(
            run.dialogs().texts().mid(run.dialogs().texts().size() - 3),
            (QStringList{"Please enter the amount paid.", "A payment must be more than nothing.",
                         "\"two\" is not an amount of money."}));
        QCOMPARE(run.stored(QStringLiteral("SELECT count(*) FROM Payments")),
                 QStringList{QStringLiteral("0")});
        page->txtPaymentAmount->setText(QStringLiteral("£5.00"));
        page->txtPaymentNote->setText(QStringLiteral("cash"));
        // Return in the amount box adds the payment just as the button does, and the payment is
        // dated 7 June without a date being typed.
        QTest::keyClick(page->txtPaymentAmount, Qt::Key_Return);
        QCOMPARE(MembersFixture::rows(page->tblPayments),
                 QStringList{QStringLiteral("07-06-99|Ann|£5.00|cash")});
        // Ann paid £5.00 against £1.00, leaving £4.00. Bob paid nothing against £1.00, so the last
        // cell says what he owes instead of showing a negative figure.
        QCOMPARE(MembersFixture::rows(page->tblBalances),
                 (QStringList{"Ann|£5.00|£1.00|£4.00", "Bob|£0.00|£1.00|owes £1.00"}));
        // Red marks a balance that is owed, so Bob's cell must have it and Ann's must not.
        QCOMPARE(page->tblBalances->item(1, 3)->foreground().color(), QColor(255, 0, 0));
        QVERIFY(page->tblBalances->item(0, 3)->foreground().color() != QColor(255, 0, 0));

        page->txtStake->setText(QStringLiteral("nothing"));
        run.dialogs().expectOk();
        run.press("cmdSetStake");
        QCOMPARE(run.dialogs().boxes.last().text,
                 QStringLiteral("The stake \"nothing\" is not an amount of money."));
        // A refused stake is replaced in the box by the one in force, so the page doesn't go on
        // showing text that was not accepted.
        QCOMPARE(page->txtStake->text(), QStringLiteral("£1.00"));
        page->txtStake->setText(QStringLiteral("2"));
        run.dialogs().expectOk();
        run.press("cmdSetStake");
        QCOMPARE(page->txtStake->text(), QStringLiteral("£2.00"));
        // The sealed roster keeps its stake.
        QCOMPARE(MembersFixture::rows(page->tblBalances).value(1),
                 QStringLiteral("Bob|£0.00|£1.00|owes £1.00"));
    }

    // Checks the same roster sheet unsealed and sealed, then the arrears list, reading the saved
    // PDFs back as text.
    void theSheetAndTheArrearsListArePrintedAndSavedAsPdf() {
        Syndicate run;
        QVERIFY(run.start());
        run.tickLine(0, 0);
        run.tickLine(1, 1);
        run.showPage(1);
        run.press("cmdPrintRoster");
        QVERIFY(run.run.scripted.printer.lines.contains(QStringLiteral("NOT SEALED")));
        // Only Ann is ticked In, so only she is charged. That is what keeps Bob off the arrears
        // list although he plays a line.
        MembersFixture::pressTick(run.rosters()->tblRoster, 0, 1);
        run.dialogs().expectOk();
        run.press("cmdSealRoster");
        const QString fingerprint =
            run.stored(QStringLiteral("SELECT Fingerprint FROM Seals")).value(0);
        QtPrinter real;
        // The scripted printer records lines by itself; passing the work on to a real QtPrinter is
        // what produces a PDF file to read.
        run.run.scripted.printer.forwardTo = &real;
        const QString sheet = run.folder.path() + QStringLiteral("/roster.pdf");
        // The file name is queued before the press, because the page asks for it while handling
        // the button.
        run.run.scripted.files.answers.enqueue(sheet);
        run.press("cmdRosterPdf");
        const QString text = run.pdfText(sheet);
        QVERIFY2(text.contains(QStringLiteral("Saturday 12 June 1999")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Sealed on 07-06-99 at 18:30:00")));
        QVERIFY(text.contains(QStringLiteral("Ann In not paid £1.00")));
        QVERIFY(text.contains(QStringLiteral("01 02 03 04 05 06 A")));
        QVERIFY(text.contains(QStringLiteral("Fingerprint: ") + fingerprint.left(16)));
        QVERIFY(!text.contains(QStringLiteral("NOT SEALED")));

        run.showPage(2);
        const QString arrears = run.folder.path() + QStringLiteral("/arrears.pdf");
        run.run.scripted.files.answers.enqueue(arrears);
        run.press("cmdArrearsPdf");
        const QString owing = run.pdfText(arrears);
        // Paid £0.00 and staked £1.00 leave £1.00 owed, and as Ann is alone on the list the total
        // is the same.
        QVERIFY2(owing.contains(QStringLiteral("Ann £0.00 £1.00 £1.00")), qPrintable(owing));
        QVERIFY(owing.contains(QStringLiteral("Total owed £1.00")));
        QVERIFY(!owing.contains(QStringLiteral("Bob")));
        // The pointer is cleared because real is declared after run and so is destroyed before it.
        run.run.scripted.printer.forwardTo = nullptr;
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output is included at the end of that same
// file.
DRAWKEEP_TEST(MembersPagesTest)

#include "MembersPagesTest.moc"
