/*
 * Drives the amount edit of the winnings page through its widgets and checks both what the page
 * shows and what the table holds. A test stores rows through a WinningsFixture, opens the page,
 * opens a row by double-click or Return, types an amount and presses Update or Cancel. Answers to
 * message boxes are queued with expectOk before the step that raises the box, and the boxes are
 * read back afterwards. Amounts go in as pence but are read back from the table in ten-thousandths
 * of a pound, so 1000 pence appears as "Family|100000".
 */
#include "common/Failures.h"
#include "common/Money.h"
#include "support/TestRegistry.h"
#include "winnings/WinningsFixture.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QTest>

namespace {

// British is also the locale that LocaleScope returns to, so the tests that spell out pound
// amounts without setting a locale rely on it being the default.
const QLocale british(QLocale::English, QLocale::UnitedKingdom);
const QLocale german(QLocale::German, QLocale::Germany);

// Makes a locale the default for one block. The destructor sets British rather than the locale
// found at the start, so scopes cannot be nested. Declare it before the fixture: locals are
// destroyed in reverse order, so the page is then built, used and torn down under the same locale.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(british); }
};

// Fields not set here keep the defaults of Winning, so two rows made this way share date and line
// numbers and differ at most in name and amount. Tests that need rows to differ elsewhere change
// the result before storing it.
Winning named(const QString& name, qint64 pence) {
    Winning w;
    w.name = name;
    w.pence = pence;
    return w;
}

} // namespace

// Each slot builds its own fixture, so no rows, queued answers or open edit are handed from one
// test to the next. A slot with a _data partner runs once for each row of that table.
class AmountEditsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and after every data row, when the fixture
    // local to the test has already been destroyed.
    void cleanup() { checkNothingLeftBehind(); }

    // The amount comes up as the list shows it, and Update without a change stores it unchanged.
    void updateWithoutChangeStoresTheSameAmount_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<qint64>("pence");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pounds") << british << qint64(1000) << QStringLiteral("£10.00");
        // In table units this is 12345678900, more than 32 bits hold, so the row also covers the
        // wide range of the amount besides the group separators.
        QTest::newRow("grouped") << british << qint64(123456789) << QStringLiteral("£1,234,567.89");
        // The German format swaps the two separators and puts the symbol last, after a no-break
        // space (U+00A0). An ordinary space in the expected text would not compare equal.
        QTest::newRow("comma decimal")
            << german << qint64(123450) << QString::fromUtf8("1.234,50\u00a0€");
    }
    void updateWithoutChangeStoresTheSameAmount() {
        QFETCH(QLocale, locale);
        QFETCH(qint64, pence);
        QFETCH(QString, shown);
        const LocaleScope scope(locale);
        WinningsFixture tab;
        tab.store(named(QStringLiteral("Family"), pence));
        // A second row that is never opened shows that Update leaves its neighbours alone: 700
        // pence must still read 70000 at the end.
        tab.store(named(QStringLiteral("Work"), 700));
        QVERIFY(tab.open());
        QVERIFY(tab.isViewing());

        tab.openRow(0);
        QVERIFY(tab.isEditing());
        QCOMPARE(tab.amount()->text(), shown);
        QVERIFY(tab.listed().at(0).contains(shown));
        QVERIFY(tab.amount()->hasFocus());

        tab.dialogs().expectOk();
        tab.press("cmdUpdateAmount");
        QCOMPARE(tab.dialogs().texts(), QStringList{QStringLiteral("Amount Updated...")});
        // Pence times 100 gives the table's unit: 123450 pence is stored as 12345000. An amount
        // that lost digits on its way through the text box would differ here.
        QCOMPARE(tab.amounts(), (QStringList{QStringLiteral("Family|%1").arg(pence * 100),
                                             QStringLiteral("Work|70000")}));
        QVERIFY(tab.isViewing());
        // The amount starts at column 80 of a list row. Taking exactly as many characters as the
        // expected text checks its position as well as its value, which the contains check above
        // does not.
        QCOMPARE(tab.listed().at(0).mid(80, shown.size()), shown);
    }

    // The new amount is stored on the row double-clicked, and the total is the table's sum.
    void updateStoresTheNewAmountAndTheTotalFollows_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("total");
        QTest::newRow("as shown") << british << QStringLiteral("£1,000.50")
                                  << QStringLiteral("£1,010.50");
        // The symbol, the group separator and the second decimal may all be left out: 1000.5 is
        // stored as 10005000, the same as £1,000.50.
        QTest::newRow("plain number")
            << british << QStringLiteral("1000.5") << QStringLiteral("£1,010.50");
        QTest::newRow("comma decimal")
            << german << QStringLiteral("1000,50") << QString::fromUtf8("1.010,50\u00a0€");
    }
    void updateStoresTheNewAmountAndTheTotalFollows() {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        QFETCH(QString, total);
        const LocaleScope scope(locale);
        WinningsFixture tab;
        tab.store(named(QStringLiteral("Family"), 1000));
        Winning work = named(QStringLiteral("Work"), 2500);
        // Different numbers from the default line, so the two rows differ in more than their name.
        work.line = {2, 4, 6, 8, 10, 12};
        tab.store(work);
        QVERIFY(tab.open());

        tab.openRow(1);
        tab.retypeAmount(typed);
        tab.dialogs().expectOk();
        tab.press("cmdUpdateAmount");
        QCOMPARE(tab.dialogs().texts(), QStringList{QStringLiteral("Amount Updated...")});
        // Family keeps its 100000 and Work goes from 250000 to 10005000. Together that is 10105000
        // units, the £1,010.50 or 1.010,50 € expected as the total.
        QCOMPARE(tab.amounts(),
                 (QStringList{QStringLiteral("Family|100000"), QStringLiteral("Work|10005000")}));
        QCOMPARE(tab.total(), total);
        // The expected text is built with formatCurrency so that it follows the locale of the data
        // row. startsWith allows for anything the list row may carry after the amount.
        QVERIFY(tab.listed().at(1).mid(80).startsWith(formatCurrency(Money::fromUnits(10005000))));
        QVERIFY(tab.isViewing());
        QVERIFY(tab.run.main()->mnuWinnings->isChecked());
    }

    // The notice is shown once the new amount is in the data file, not before.
    void amountIsCommittedBeforeTheNotice() {
        WinningsFixture tab;
        tab.store(named(QStringLiteral("Family"), 1000));
        QVERIFY(tab.open());
        tab.openRow(0);
        tab.retypeAmount(QStringLiteral("£12.34"));
        QStringList whileShown;
        // The callback runs while the box is up and reads the table at that moment. Reading it
        // after press returns could not tell a write made before the notice from one made after
        // it.
        tab.dialogs().onBox = [&](const ScriptedDialogs::Box&) {
            whileShown = tab.amounts();
        };
        tab.dialogs().expectOk();
        tab.press("cmdUpdateAmount");
        // £12.34 is 1234 pence, or 123400 units. An amount written after the notice would have
        // left 100000 here.
        QCOMPARE(whileShown, QStringList{QStringLiteral("Family|123400")});
    }

    // Lines of one draw with the same numbers: the row double-clicked is the row corrected, the
    // name telling them apart, and of rows alike in every listed field the n-th listed.
    void theRowChosenIsTheRowCorrected_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<qint64>>("pence");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("stored");
        // The new amount is always 55, stored as 550000, so the place of 550000 in the expected
        // list tells which row was written. The other rows must keep their first amounts.
        QTest::newRow("Bob after Ann")
            << QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}
            << QList<qint64>{1000, 1000} << 1
            << QStringList{QStringLiteral("Ann|100000"), QStringLiteral("Bob|550000")};
        QTest::newRow("Ann before Bob")
            << QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}
            << QList<qint64>{1000, 1000} << 0
            << QStringList{QStringLiteral("Ann|550000"), QStringLiteral("Bob|100000")};
        QTest::newRow("second of three alike")
            << QStringList{QStringLiteral("Ann"), QStringLiteral("Ann"), QStringLiteral("Ann")}
            << QList<qint64>{1000, 1000, 1000} << 1
            << QStringList{QStringLiteral("Ann|100000"), QStringLiteral("Ann|550000"),
                           QStringLiteral("Ann|100000")};
        QTest::newRow("third of three alike")
            << QStringList{QStringLiteral("Ann"), QStringLiteral("Ann"), QStringLiteral("Ann")}
            << QList<qint64>{1000, 1000, 1000} << 2
            << QStringList{QStringLiteral("Ann|100000"), QStringLiteral("Ann|100000"),
                           QStringLiteral("Ann|550000")};
        // The amount is one of the fields that tell rows apart: with 2000 and 1000 pence under one
        // name, choosing index 1 must pass over the first row although date, line and name agree.
        QTest::newRow("alike but for the amount")
            << QStringList{QStringLiteral("Ann"), QStringLiteral("Ann")}
            << QList<qint64>{2000, 1000} << 1
            << QStringList{QStringLiteral("Ann|200000"), QStringLiteral("Ann|550000")};
    }
    void theRowChosenIsTheRowCorrected() {
        QFETCH(QStringList, names);
        QFETCH(QList<qint64>, pence);
        QFETCH(int, chosen);
        QFETCH(QStringList, stored);
        WinningsFixture tab;
        // Rows are listed in the order they are stored here, so the chosen index serves for the
        // list, for names and for pence alike.
        for (qsizetype i = 0; i < names.size(); ++i)
            tab.store(named(names.at(i), pence.at(i)));
        QVERIFY(tab.open());

        tab.openRow(chosen);
        // Checks the row found before anything is written. For rows alike in every field this text
        // is the same whichever was found, and there only the stored list below can tell them
        // apart.
        QCOMPARE(tab.amount()->text(), formatCurrency(Money::fromUnits(pence.at(chosen) * 100)));
        tab.retypeAmount(QStringLiteral("55"));
        tab.dialogs().expectOk();
        tab.press("cmdUpdateAmount");
        QCOMPARE(tab.dialogs().texts(), QStringList{QStringLiteral("Amount Updated...")});
        QCOMPARE(tab.amounts(), stored);
    }

    // The row is found by what its list row shows: the date, the line's numbers and its name each
    // tell rows apart, and a row changed behind the list's back is no longer the one shown.
    void rowIsFoundByWhatTheListShows() {
        WinningsFixture tab;
        // The four rows have amounts of 1 to 4 pounds, so the amount that comes up names the row
        // found. The first differs from the last in its date, the second in its line and the third
        // in its name.
        Winning otherDate = named(QStringLiteral("Family"), 100);
        otherDate.isoDate = QStringLiteral("1999-06-09");
        tab.store(otherDate);
        Winning otherLine = named(QStringLiteral("Family"), 200);
        otherLine.line = {1, 3, 11, 20, 30, 41};
        tab.store(otherLine);
        tab.store(named(QStringLiteral("Other"), 300));
        tab.store(named(QStringLiteral("Family"), 400));
        QVERIFY(tab.open());

        const QStringList shown{QStringLiteral("£1.00"), QStringLiteral("£2.00"),
                                QStringLiteral("£3.00"), QStringLiteral("£4.00")};
        // Going from the last row to the first shows that each search covers the whole table: one
        // that went on from the previous hit would not come back to an earlier row.
        for (int row : {3, 2, 1, 0}) {
            tab.openRow(row);
            QCOMPARE(tab.amount()->text(), shown.at(row));
        }
        // Only the second row has 41 as its sixth number. The list is not refreshed, so it still
        // shows 41 while the table now holds 40, and the search for the listed values finds
        // nothing.
        tab.folder.sql(QStringLiteral("UPDATE Winnings SET Line6 = 40 WHERE Line6 = 41"));
        tab.openRow(1);
        // The page goes to editing even though no row was found; the empty amount box is what
        // shows the miss.
        QVERIFY(tab.amount()->text().isEmpty());
        QVERIFY(tab.isEditing());
    }

    // Update writes to the row the last double-click found, whatever is selected afterwards.
    void updateWritesTheRowOfTheLastDoubleClick() {
        WinningsFixture tab;
        Winning first = named(QStringLiteral("Family"), 1000);
        first.line = {1, 2, 3, 4, 5, 6};
        tab.store(first);
        tab.store(named(QStringLiteral("Work"), 2000));
        QVERIFY(tab.open());

        tab.openRow(0);
        tab.openRow(1);
        QCOMPARE(tab.amount()->text(), QStringLiteral("£20.00"));
        // Moves the selection back to Family while Work is the row open. An Update that went by
        // the selection would write 210000 to Family.
        tab.selectRow(0);
        tab.retypeAmount(QStringLiteral("£21.00"));
        tab.dialogs().expectOk();
        tab.press("cmdUpdateAmount");
        QCOMPARE(tab.amounts(),
                 (QStringList{QStringLiteral("Family|100000"), QStringLiteral("Work|210000")}));
    }

    // Return on the list does what a double-click does, for the selected row. Selecting alone must
    // leave the page viewing, which is checked before the key is pressed.
    void returnOpensTheSelectedRow() {
        WinningsFixture tab;
        tab.store(named(QStringLiteral("Family"), 1000));
        Winning second = named(QStringLiteral("Work"), 4200);
        second.isoDate = QStringLiteral("1999-06-09");
        tab.store(second);
        QVERIFY(tab.open());
        tab.selectRow(1);
        QVERIFY(tab.isViewing());
        // The key goes to the list itself, and the amount that comes up must be that of the second
        // row, 4200 pence, not of the first.
        QTest::keyClick(tab.list("lstWinnings"), Qt::Key_Return);
        QVERIFY(tab.isEditing());
        QCOMPARE(tab.amount()->text(), QStringLiteral("£42.00"));
    }

    // The box opens with its amount selected: what is typed replaces it.
    void typingReplacesTheAmountShown_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a whole number") << QStringLiteral("5") << QStringLiteral("Family|50000");
        QTest::newRow("with decimals") << QStringLiteral("12.5") << QStringLiteral("Family|125000");
    }
    void typingReplacesTheAmountShown() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        WinningsFixture tab;
        tab.store(named(QStringLiteral("Family"), 1000));
        QVERIFY(tab.open());
        tab.selectRow(0);
        QTest::keyClick(tab.list("lstWinnings"), Qt::Key_Return);
        QCOMPARE(tab.amount()->text(), QStringLiteral("£10.00"));
        QCOMPARE(QApplication::focusWidget(), tab.amount());
        // Nothing in this test clears the box first. If the old amount were not selected, the
        // digits would be added to "£10.00" instead of taking its place, and 50000 or 125000 would
        // not be stored.
        tab.type(tab.amount(), typed);
        tab.dialogs().expectOk();
        QTest::keyClick(tab.amount(), Qt::Key_Return);
        QCOMPARE(tab.dialogs().texts(), QStringList{QStringLiteral("Amount Updated...")});
        QCOMPARE(tab.amounts(), QStringList{stored});
    }

    // Text that is not money, or an amount below zero, is refused: nothing written, and the edit
    // stays to be put right.
    void amountThatIsNoPrizeIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("failure");
        QTest::newRow("empty") << QString() << failures::TypeMismatch;
        QTest::newRow("letters") << QStringLiteral("ten") << failures::TypeMismatch;
        QTest::newRow("symbol only") << QStringLiteral("£") << failures::TypeMismatch;
        QTest::newRow("trailing text") << QStringLiteral("12abc") << failures::TypeMismatch;
        // In ten-thousandths of a pound this is about 10 to the power 21, past the end of a 64-bit
        // integer at about 9.2 times 10 to the power 18. It cannot be held as money at all, so it
        // fails as a type mismatch and not as a prize too large.
        QTest::newRow("beyond the range")
            << QStringLiteral("£99,999,999,999,999,999") << failures::TypeMismatch;
        // Under the British locale the comma separates groups of three digits, so "12,50" is
        // refused rather than read as 12.50 or as 1250.
        QTest::newRow("comma in the wrong place")
            << QStringLiteral("12,50") << failures::TypeMismatch;
        // The four negative spellings must be understood as money first and then refused for their
        // sign, so they give NegativePrize and not TypeMismatch.
        QTest::newRow("minus") << QStringLiteral("-5") << failures::NegativePrize;
        QTest::newRow("parentheses") << QStringLiteral("(£2.50)") << failures::NegativePrize;
        QTest::newRow("minus after") << QStringLiteral("5-") << failures::NegativePrize;
        QTest::newRow("minus before the symbol")
            << QStringLiteral("-£5") << failures::NegativePrize;
        // The largest prize accepted is therefore £99,999,999,999.99, well inside what the fixed
        // point can hold.
        QTest::newRow("a penny above the largest")
            << QStringLiteral("£100,000,000,000.00") << failures::PrizeTooLarge;
        // This is the largest 64-bit integer, 9223372036854775807, divided by 10000. It still
        // converts to money, so the refusal comes from the prize limit and not from the
        // conversion.
        QTest::newRow("the fixed point's end")
            << QStringLiteral("922337203685477.5807") << failures::PrizeTooLarge;
    }
    void amountThatIsNoPrizeIsRefused() {
        QFETCH(QString, typed);
        QFETCH(int, failure);
        WinningsFixture tab;
        tab.store(named(QStringLiteral("Family"), 1000));
        QVERIFY(tab.open());
        tab.openRow(0);
        tab.retypeAmount(typed);
        tab.dialogs().expectOk();
        tab.press("cmdUpdateAmount");
        QCOMPARE(tab.dialogs().boxes.size(), 1);
        QVERIFY(tab.dialogs().boxes.at(0).isError);
        // The text of an error box begins with the failure number between two blanks. The closing
        // blank keeps a number from matching a longer one that starts with the same digits.
        QVERIFY2(tab.dialogs().boxes.at(0).text.startsWith(QStringLiteral(" %1 ").arg(failure)),
                 qPrintable(tab.dialogs().boxes.at(0).text));
        QCOMPARE(tab.amounts(), QStringList{QStringLiteral("Family|100000")});
        QVERIFY(tab.isEditing());
        // The refused text stays as it was typed, not reformatted and not set back to £10.00, so
        // the user can correct it.
        QCOMPARE(tab.amount()->text(), typed);
        // The box has the focus again, its text selected to be typed over.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tab.amount()));
        QCOMPARE(tab.amount()->selectedText(), typed);

        // No second double-click comes before this: the row opened at the start must still be the
        // one Update writes to after a refusal.
        tab.retypeAmount(QStringLiteral("£11.00"));
        tab.dialogs().expectOk();
        tab.press("cmdUpdateAmount");
        // Two boxes have been shown by now, the refusal and the notice, so the last one is
        // compared.
        QCOMPARE(tab.dialogs().texts().last(), QStringLiteral("Amount Updated..."));
        QCOMPARE(tab.amounts(), QStringList{QStringLiteral("Family|110000")});
        QVERIFY(tab.isViewing());
    }

    // From the amount box, Return stores the amount as Update does and Escape drops it as Cancel.
    void returnUpdatesAndEscapeCancels() {
        WinningsFixture tab;
        tab.store(named(QStringLiteral("Family"), 1000));
        QVERIFY(tab.open());
        tab.openRow(0);
        tab.retypeAmount(QStringLiteral("£12.00"));
        // No answer is queued for this key, since cancelling shows no box. The changed text is
        // dropped and the table keeps 100000.
        QTest::keyClick(tab.amount(), Qt::Key_Escape);
        QVERIFY(tab.isViewing());
        QCOMPARE(tab.amounts(), QStringList{QStringLiteral("Family|100000")});

        // Escape closed the edit, so the row has to be opened again before Return can store
        // anything.
        tab.openRow(0);
        tab.retypeAmount(QStringLiteral("£12.00"));
        tab.dialogs().expectOk();
        QTest::keyClick(tab.amount(), Qt::Key_Return);
        QCOMPARE(tab.dialogs().texts(), QStringList{QStringLiteral("Amount Updated...")});
        QCOMPARE(tab.amounts(), QStringList{QStringLiteral("Family|120000")});
        QVERIFY(tab.isViewing());
    }

    // Cancel must leave the table and the total as they were, and must do so without a message
    // box. The box is changed first, so an amount written by mistake would show as 990000.
    void cancelWritesNothing() {
        WinningsFixture tab;
        tab.store(named(QStringLiteral("Family"), 1000));
        QVERIFY(tab.open());
        tab.openRow(0);
        tab.retypeAmount(QStringLiteral("£99.00"));
        tab.press("cmdCancelUpdate");
        QVERIFY(tab.isViewing());
        QCOMPARE(tab.amounts(), QStringList{QStringLiteral("Family|100000")});
        QCOMPARE(tab.total(), QStringLiteral("£10.00"));
        QVERIFY(tab.dialogs().boxes.isEmpty());
    }

    // A double-click that finds no row leaves nothing open: the walk ends at the end of the
    // table without a word, and Update then says that nothing was written, and writes nothing,
    // also to a row that an earlier double-click had opened.
    void doubleClickThatFindsNoRowOpensNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("nothing selected") << QStringLiteral("none");
        QTest::newRow("empty list") << QStringLiteral("empty");
        QTest::newRow("row deleted behind the list") << QStringLiteral("deleted");
        QTest::newRow("row changed behind the list") << QStringLiteral("changed");
        QTest::newRow("after an edit was open") << QStringLiteral("after edit");
    }
    void doubleClickThatFindsNoRowOpensNothing() {
        QFETCH(QString, how);
        WinningsFixture tab;
        Winning first = named(QStringLiteral("Family"), 1000);
        // Family gets a line of its own that does not end in 40, so the statements below on Line6
        // = 40 reach Work and Club but not Family.
        first.line = {1, 2, 3, 4, 5, 6};
        if (how != QStringLiteral("empty")) {
            tab.store(first);
            tab.store(named(QStringLiteral("Work"), 2000));
            tab.store(named(QStringLiteral("Club"), 3000));
        }
        QVERIFY(tab.open());
        ListBox* list = tab.list("lstWinnings");
        if (how == QStringLiteral("none") || how == QStringLiteral("empty")) {
            QVERIFY(!list->selectedRow());
            // Clicks just inside the bottom left corner of the list, below the last of at most
            // three rows. The list then has no selected row to search for.
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                               list->viewport()->rect().bottomLeft() + QPoint(5, -5));
        } else {
            // Opens Family first. The later double-click on the deleted Work row must let go of
            // it, or Update would write the £5.00 to Family.
            if (how == QStringLiteral("after edit"))
                tab.openRow(0);
            // Both rows of Work's line go: the list still shows one of them.
            if (how == QStringLiteral("changed"))
                tab.folder.sql(QStringLiteral("UPDATE Winnings SET Line6 = 41 WHERE Line6 = 40"));
            else
                tab.folder.sql(QStringLiteral("DELETE FROM Winnings WHERE Line6 = 40"));
            tab.openRow(1);
        }
        QVERIFY(tab.dialogs().boxes.isEmpty());
        QVERIFY(tab.isEditing());
        QCOMPARE(tab.amount()->text(), QString());
        // Taken after the statements above have changed the table, so the later comparison covers
        // just what Update does.
        const QStringList unchanged = tab.amounts();

        tab.type(tab.amount(), QStringLiteral("£5.00"));
        tab.dialogs().expectOk();
        tab.press("cmdUpdateAmount");
        QCOMPARE(tab.dialogs().boxes.size(), 1);
        QVERIFY(tab.dialogs().boxes.at(0).isError);
        // 91 is the failure given when Update is pressed with no row open. The page stays in
        // editing after it, and Cancel is the way back.
        QVERIFY2(tab.dialogs().boxes.at(0).text.startsWith(QStringLiteral(" 91 ")),
                 qPrintable(tab.dialogs().boxes.at(0).text));
        QCOMPARE(tab.amounts(), unchanged);
        QVERIFY(tab.isEditing());
        tab.press("cmdCancelUpdate");
        QVERIFY(tab.isViewing());
    }

    // The amount edit keeps its record set open between the double-click and Update: repairing
    // the data file in between closes it, and Update says so instead of writing.
    void repairBetweenDoubleClickAndUpdateFailsTheUpdate() {
        WinningsFixture tab;
        tab.store(named(QStringLiteral("Family"), 1000));
        QVERIFY(tab.open());
        tab.openRow(0);
        // The edit is open at this point. The repair itself must go through without a box; the
        // closed record set comes to light at the next Update.
        tab.run.main()->mnuRepair->trigger();
        QVERIFY(tab.dialogs().boxes.isEmpty());
        tab.retypeAmount(QStringLiteral("£5.00"));
        tab.dialogs().expectOk();
        tab.press("cmdUpdateAmount");
        QCOMPARE(tab.dialogs().boxes.size(), 1);
        // 3420 and not 91: a row had been opened here, but the record set holding it has been
        // closed since.
        QVERIFY2(tab.dialogs().boxes.at(0).text.startsWith(QStringLiteral(" 3420 ")),
                 qPrintable(tab.dialogs().boxes.at(0).text));
        QCOMPARE(tab.amounts(), QStringList{QStringLiteral("Family|100000")});

        // Opened again after the repair, the row takes its new amount.
        tab.openRow(0);
        tab.retypeAmount(QStringLiteral("£5.00"));
        tab.dialogs().expectOk();
        tab.press("cmdUpdateAmount");
        QCOMPARE(tab.amounts(), QStringList{QStringLiteral("Family|50000")});
    }

    // Entering the page again drops the edit: the row opened before is no longer open.
    void enteringThePageAgainClosesTheEdit() {
        WinningsFixture tab;
        tab.store(named(QStringLiteral("Family"), 1000));
        QVERIFY(tab.open());
        tab.openRow(0);
        tab.retypeAmount(QStringLiteral("£5.00"));
        tab.reopen();
        QVERIFY(tab.isViewing());
        tab.dialogs().expectOk();
        // The page is back to viewing, so the button is clicked directly: QAbstractButton::click
        // needs the button to be enabled but not visible. With the edit dropped, Update answers 91
        // and writes nothing.
        tab.page()->cmdUpdateAmount->click();
        QCOMPARE(tab.dialogs().boxes.size(), 1);
        QVERIFY2(tab.dialogs().boxes.at(0).text.startsWith(QStringLiteral(" 91 ")),
                 qPrintable(tab.dialogs().boxes.at(0).text));
        QCOMPARE(tab.amounts(), QStringList{QStringLiteral("Family|100000")});
    }
};

// The moc file below is included after the class because Q_OBJECT is used in a source file;
// without it the meta-object code would be missing at link time.
DRAWKEEP_TEST(AmountEditsTest)
#include "AmountEditsTest.moc"
