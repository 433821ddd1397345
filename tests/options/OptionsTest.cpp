/*
 * Drives the options page of a running application against a data folder and checks what the boxes
 * show, which notices come up and what the Options table holds afterwards. init() makes a new
 * folder for each test. A test may then seed or damage the table before the application starts,
 * and it types and clicks through QTest. A notice has to be expected before the action that raises
 * it, and cleanup() checks that no expected one is still waiting. Amounts take two forms: ten
 * pounds is £10.00 in a box and 100000 in the row.
 */
#include "common/Money.h"
#include "options/OptionsPage.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Tests that set no locale still expect texts such as £10.00, so this has to be the locale the
// whole run is under. LocaleScope goes back to it as well.
const QLocale british(QLocale::English, QLocale::UnitedKingdom);
const QLocale german(QLocale::German, QLocale::Germany);

// The order of the columns is a contract with the tests: place 0 is the draw days, 1 to 7 are the
// amounts and 8 is the hints, and eachSettingAloneIsStored picks fields by these places. The names
// that begin with a digit need their quotes in SQL. A query gives one string for each row, so
// comparing with a list of one also proves that there is no second row.
const QString OptionsRow = QStringLiteral(
    "SELECT Draws, \"1Nos\", \"2Nos\", \"3Nos\", \"4Nos\", \"5Nos\", \"6Nos\", Bonus, ToolTips "
    "FROM Options");

// Amounts in whole pounds, stored as ten-thousandths.
QVariant stored(qint64 whole) {
    // stored(9000000) is 90000000000, which no longer fits 32 bits; the arithmetic has to stay in
    // qint64.
    return whole * Money::Scale;
}

// The row needs nine values in the order of the columns named here, because the placeholders are
// filled by position. Call it before the application starts, since a start on an empty table
// writes a row of its own.
void addOptions(const DataFolder& folder, const QVariantList& row) {
    folder.sql(QStringLiteral("INSERT INTO Options (Draws, \"1Nos\", \"2Nos\", \"3Nos\", \"4Nos\", "
                              "\"5Nos\", \"6Nos\", Bonus, ToolTips) VALUES (?, ?, ?, ?, ?, ?, ?, "
                              "?, ?)"),
               row);
}

// Formats under the default locale in force at the call, so a test has to call it while its
// LocaleScope is alive: shown(100000) is £10.00 under the British locale and 10,00 € under the
// German one.
QString shown(qint64 units) {
    return formatCurrency(Money::fromUnits(units));
}

// The locale in force for one test; the tests' own locale comes back at its end.
class LocaleScope {
public:
    // A new default reaches only the QLocale objects that are default-constructed after it, so the
    // tests make the scope before they call start().
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    // This sets the British locale and not whichever one was in force before, so an inner scope
    // would end an outer one early. The scope is a local of the test function and is gone before
    // cleanup() closes the application.
    ~LocaleScope() { QLocale::setDefault(british); }
    // A copy would put the British locale back at its own end, while the original scope is still
    // meant to hold.
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
};

} // namespace

// The tests share one folder and one running application through the two members below. The folder
// outlives any single run, which lets a test close the application, look at the stored row and
// start again on the same data.
class OptionsTest : public QObject {
    Q_OBJECT
private:
    // Declared before run so that it is destroyed after it: the application works on files in this
    // folder.
    std::unique_ptr<DataFolder> folder;
    // Null until a test starts the application, and replaced by each later start().
    std::unique_ptr<RunningApp> run;

    // The new RunningApp is built before the assignment destroys the old one, so a test that
    // starts twice has to call exit() in between. A test that expects a notice during the start
    // can't use this helper: it has to queue the answer after the construction and before start().
    bool start() {
        run = std::make_unique<RunningApp>(folder->path());
        return run->start();
    }
    // Looked up afresh at each call, because a restart brings a new window and a new page. It
    // needs a main window, so call it only after a successful start.
    OptionsPage* page() const { return run->main()->optionsPage; }
    // The boxes come in the order of the amount columns in OptionsRow: box i here is field 1 + i
    // of the stored row.
    QList<QLineEdit*> boxes() const {
        const OptionsPage* p = page();
        return {p->txtOneNumberWin,  p->txtTwoNumberWin, p->txtThreeNumberWin, p->txtFourNumberWin,
                p->txtFiveNumberWin, p->txtSixNumberWin, p->txtBonusNumberWin};
    }
    // Gives the raw text of each box, so a comparison tells 1000 from £1,000.00 although both are
    // the same amount.
    QStringList boxTexts() const {
        QStringList texts;
        for (const QLineEdit* box : boxes())
            texts << box->text();
        return texts;
    }
    // Goes through key events, as a user's typing does, instead of setText(). The Delete key is
    // what empties the box when text is empty: keyClicks() then sends nothing, and the old amount
    // would otherwise stay.
    static void retype(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // For an Update that ends in a plain notice. Exactly one box must come up, with this text and
    // not marked as an error; tests that expect an error click the button themselves and look at
    // the box in detail.
    void pressUpdate(const QString& expectedNotice) {
        // Counted from here and not from zero, because a test may press Update more than once in
        // one run, as savesTheReformattedBoxes does.
        const qsizetype before = run->scripted.dialogs.boxes.size();
        // The click runs the page's handler before mouseClick() returns, so the answer must
        // already be waiting.
        run->scripted.dialogs.expectOk();
        QTest::mouseClick(page()->cmdOptionsUpdate, Qt::LeftButton);
        QCOMPARE(run->scripted.dialogs.boxes.size(), before + 1);
        QCOMPARE(run->scripted.dialogs.boxes.last().text, expectedNotice);
        QVERIFY(!run->scripted.dialogs.boxes.last().isError);
    }

private Q_SLOTS:
    void init() { folder = std::make_unique<DataFolder>(); }
    // Runs after a failed test too, so run may be null or have no main window. The order matters:
    // the application exits first, then the pending answers are counted while run still exists,
    // then run goes before the folder it works in. The check for leftovers comes last, when both
    // are gone.
    void cleanup() {
        if (run && run->main())
            QVERIFY(run->exit());
        if (run)
            QCOMPARE(run->scripted.dialogs.pending(), 0);
        run.reset();
        folder.reset();
        checkNothingLeftBehind();
    }

    void firstStartWritesAndShowsTheDefaults() {
        QVERIFY(start());
        QVERIFY(run->scripted.dialogs.boxes.isEmpty());
        QVERIFY(page()->optSaturday->isChecked());
        QVERIFY(!page()->optWednesday->isChecked());
        QVERIFY(!page()->optBoth->isChecked());
        QVERIFY(page()->chkToolTips->isChecked());
        QVERIFY(run->app->context().ShowHints);
        // The boxes read like the stored row below: 100000 is £10.00 and 90000000000 is
        // £9,000,000.00.
        QCOMPARE(
            boxTexts(),
            (QStringList{QStringLiteral("£0.00"), QStringLiteral("£0.00"), QStringLiteral("£10.00"),
                         QStringLiteral("£100.00"), QStringLiteral("£1,000.00"),
                         QStringLiteral("£9,000,000.00"), QStringLiteral("£10,000.00")}));
        // Saturday is stored as 1 and switched-on hints as -1, not 1.
        QCOMPARE(folder->query(OptionsRow),
                 QStringList{QStringLiteral("1|0|0|100000|1000000|10000000|90000000000|"
                                            "100000000|-1")});
    }

    // A stored row is shown as it is and no second row is written.
    void loadsTheStoredRow_data() {
        // Draws is 1 for Saturday, 2 for Wednesday and 3 for both. The last two rows hold values
        // outside these and name no button, because the page then checks none.
        QTest::addColumn<int>("draws");
        QTest::addColumn<int>("toolTips");
        QTest::addColumn<QString>("checkedButton");
        QTest::newRow("Wednesday, hints off") << 2 << 0 << QStringLiteral("optWednesday");
        QTest::newRow("both, hints on") << 3 << -1 << QStringLiteral("optBoth");
        QTest::newRow("Saturday, hints off") << 1 << 0 << QStringLiteral("optSaturday");
        QTest::newRow("unknown draw days") << 7 << -1 << QString();
        QTest::newRow("no draw days") << 0 << 0 << QString();
    }
    void loadsTheStoredRow() {
        QFETCH(int, draws);
        QFETCH(int, toolTips);
        QFETCH(QString, checkedButton);
        // Each box gets an amount of its own, so two swapped columns would show. 12345 is 1.2345
        // pounds and has to appear as £1.23.
        addOptions(*folder, {draws, 12345, stored(2), stored(3), stored(4), stored(5), stored(6),
                             stored(7), toolTips});
        QVERIFY(start());
        QVERIFY(run->scripted.dialogs.boxes.isEmpty());
        // With an empty checkedButton no object name matches, so the same loop demands that all
        // three buttons are off.
        for (QRadioButton* button : {page()->optSaturday, page()->optWednesday, page()->optBoth})
            QCOMPARE(button->isChecked(), button->objectName() == checkedButton);
        QCOMPARE(page()->chkToolTips->isChecked(), toolTips != 0);
        QCOMPARE(run->app->context().ShowHints, toolTips != 0);
        QCOMPARE(boxTexts(), (QStringList{QStringLiteral("£1.23"), QStringLiteral("£2.00"),
                                          QStringLiteral("£3.00"), QStringLiteral("£4.00"),
                                          QStringLiteral("£5.00"), QStringLiteral("£6.00"),
                                          QStringLiteral("£7.00")}));
        // A start that took the stored row for missing would have added the default row beside it.
        QCOMPARE(folder->query(QStringLiteral("SELECT COUNT(*) FROM Options")),
                 QStringList{QStringLiteral("1")});
    }

    // The load stops at its failure: what was filled before it stays, the rest stays empty.
    void aFailureWhileLoadingLeavesThePageAsFarAsFilled() {
        // The null stands in the third amount. The draw days and the first two amounts are filled
        // by then, and the five boxes from the third on stay empty.
        addOptions(*folder, {2, stored(1), stored(2), QVariant(), stored(4), stored(5), stored(6),
                             stored(7), 0});
        // Built by hand instead of through start(), since the error box comes up during the start
        // and its answer has to be queued first.
        run = std::make_unique<RunningApp>(folder->path());
        run->scripted.dialogs.expectOk();
        QVERIFY(run->start());
        QCOMPARE(run->scripted.dialogs.boxes.size(), 1);
        QVERIFY(run->scripted.dialogs.boxes.at(0).isError);
        QVERIFY(run->scripted.dialogs.boxes.at(0).text.startsWith(QStringLiteral(" 94 ")));
        QVERIFY(page()->optWednesday->isChecked());
        QVERIFY(!page()->chkToolTips->isChecked());
        QCOMPARE(
            boxTexts(),
            (QStringList{QStringLiteral("£1.00"), QStringLiteral("£2.00"), {}, {}, {}, {}, {}}));
    }

    // The failure to read the options must not keep the main window from opening. The table is
    // dropped before the start, and the page comes up with no amounts and Saturday off.
    void noOptionsTableIsReportedAndTheWindowStillOpens() {
        folder->sql(QStringLiteral("DROP TABLE Options"));
        run = std::make_unique<RunningApp>(folder->path());
        run->scripted.dialogs.expectOk();
        QVERIFY(run->start());
        QCOMPARE(run->scripted.dialogs.boxes.size(), 1);
        QVERIFY(run->scripted.dialogs.boxes.at(0).isError);
        QVERIFY(run->main()->isVisible());
        // QStringList(7) is a list of seven empty strings, one for each box.
        QCOMPARE(boxTexts(), QStringList(7));
        QVERIFY(!page()->optSaturday->isChecked());
    }

    // The boxes are compared by value: a box retyped to the same amount is no change.
    void nothingChangedWritesNothing_data() {
        // An empty typed leaves the box alone. The other rows retype the £1,000.00 box: 1000 lacks
        // only the formatting, and the fifth decimal of 1000.00001 is smaller than the
        // ten-thousandth in which amounts are kept, so both are still 10000000 units.
        QTest::addColumn<int>("toolTips");
        QTest::addColumn<QString>("typed");
        QTest::newRow("hints on, as loaded") << -1 << QString();
        QTest::newRow("hints off, as loaded") << 0 << QString();
        QTest::newRow("same amount typed plainly") << -1 << QStringLiteral("1000");
        QTest::newRow("same amount typed with more decimals") << 0 << QStringLiteral("1000.00001");
    }
    void nothingChangedWritesNothing() {
        QFETCH(int, toolTips);
        QFETCH(QString, typed);
        addOptions(*folder, {1, stored(0), stored(0), stored(10), stored(100), stored(1000),
                             stored(9000000), stored(10000), toolTips});
        QVERIFY(start());
        const QStringList before = folder->query(OptionsRow);
        if (!typed.isEmpty())
            retype(page()->txtFiveNumberWin, typed);
        // Taken after the typing, so the comparison below shows that an Update without a change
        // doesn't reformat either: a typed 1000 stays 1000.
        const QStringList texts = boxTexts();
        pressUpdate(QStringLiteral("Nothing Has Changed..."));
        QCOMPARE(boxTexts(), texts);
        QCOMPARE(folder->query(OptionsRow), before);
    }

    // Every box is reformatted from its own value, then stored as now shown; under a locale with
    // a comma for decimals as well.
    void savesTheReformattedBoxes_data() {
        // Both rows type the same two amounts in their own notation and must lead to the same
        // stored numbers. 12.5 becomes 125000. 1,234.5678 is rounded to two decimals for display,
        // and it is the rounded amount that is stored, as 12345700.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typedOne");
        QTest::addColumn<QString>("typedTwo");
        QTest::addColumn<QString>("shownOne");
        QTest::addColumn<QString>("shownTwo");
        QTest::newRow("en_GB") << british << QStringLiteral("12.5") << QStringLiteral("1,234.5678")
                               << QStringLiteral("£12.50") << QStringLiteral("£1,234.57");
        QTest::newRow("de_DE") << german << QStringLiteral("12,5") << QStringLiteral("1.234,5678")
                               << QStringLiteral("12,50\u00A0€")
                               << QStringLiteral("1.234,57\u00A0€");
    }
    void savesTheReformattedBoxes() {
        QFETCH(QLocale, locale);
        QFETCH(QString, typedOne);
        QFETCH(QString, typedTwo);
        QFETCH(QString, shownOne);
        QFETCH(QString, shownTwo);
        const LocaleScope scope(locale);
        QVERIFY(start());
        retype(page()->txtOneNumberWin, typedOne);
        retype(page()->txtTwoNumberWin, typedTwo);
        // Plain digits without separators read the same in both locales, so this text needs no
        // column of its own.
        retype(page()->txtSixNumberWin, QStringLiteral("8000000"));
        // One click does two things, as the radio buttons exclude each other: it checks this one
        // and takes the check from Saturday, the default.
        QTest::mouseClick(page()->optBoth, Qt::LeftButton);
        QVERIFY(!page()->optSaturday->isChecked());
        QTest::mouseClick(page()->chkToolTips, Qt::LeftButton);
        pressUpdate(QStringLiteral("Options And Win Amounts Updated..."));
        QCOMPARE(boxTexts(), (QStringList{shownOne, shownTwo, shown(100000), shown(1000000),
                                          shown(10000000), shown(80000000000), shown(100000000)}));
        // 1,234.5678 is stored as the 1,234.57 it now shows.
        QCOMPARE(folder->query(OptionsRow),
                 QStringList{QStringLiteral("3|125000|12345700|100000|1000000|10000000|"
                                            "80000000000|100000000|0")});
        // Saved again as shown, the page is unchanged.
        pressUpdate(QStringLiteral("Nothing Has Changed..."));
    }

    void aBoxThatHoldsNoAmountIsReportedBeforeAnythingChanges_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("letters") << QStringLiteral("ten");
        QTest::newRow("two decimal points") << QStringLiteral("1.2.3");
        // In ten-thousandths this is 9223372036854780000, just over the largest qint64,
        // 9223372036854775807, so it can't be held as an amount at all.
        QTest::newRow("beyond the range") << QStringLiteral("922337203685478");
    }
    void aBoxThatHoldsNoAmountIsReportedBeforeAnythingChanges() {
        QFETCH(QString, text);
        QVERIFY(start());
        const QStringList before = folder->query(OptionsRow);
        // A valid amount in a box before the faulty one. It has to stay 5 and not become £5.00,
        // which shows that no box is reformatted until all of them have been read.
        retype(page()->txtOneNumberWin, QStringLiteral("5"));
        retype(page()->txtFourNumberWin, text);
        QTest::mouseClick(page()->optWednesday, Qt::LeftButton);
        run->scripted.dialogs.expectOk();
        QTest::mouseClick(page()->cmdOptionsUpdate, Qt::LeftButton);
        QCOMPARE(run->scripted.dialogs.boxes.size(), 1);
        QVERIFY(run->scripted.dialogs.boxes.at(0).isError);
        QCOMPARE(
            run->scripted.dialogs.boxes.at(0).text,
            QStringLiteral(" 13 Four Numbers: Type mismatch: \"%1\" is not an amount of money.")
                .arg(text));
        QCOMPARE(page()->txtOneNumberWin->text(), QStringLiteral("5"));
        QCOMPARE(page()->txtFourNumberWin->text(), text);
        QCOMPARE(folder->query(OptionsRow), before);
    }

    // A prize is never negative, and a group separator anywhere but between whole groups makes
    // the text no amount: in every locale the box is refused before anything is written.
    void aBoxThatHoldsNoPrizeIsRefusedInEveryLocale_data() {
        // The report is the start of the expected message, with %1 filled by the typed text; the
        // test compares only that far.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("report");
        const QString negative =
            QStringLiteral(" 380 Six Numbers: Invalid amount: \"%1\" is below zero");
        const QString notMoney =
            QStringLiteral(" 13 Six Numbers: Type mismatch: \"%1\" is not an amount");
        // The comma is the group separator here, and a group has three digits, so 12,50 is refused
        // instead of being read as 1250 or 12.50. The German row with 12.50 is the same case with
        // the point.
        QTest::newRow("en_GB decimal comma") << british << QStringLiteral("12,50") << notMoney;
        QTest::newRow("en_GB minus") << british << QStringLiteral("-5") << negative;
        QTest::newRow("en_GB parentheses") << british << QStringLiteral("(5)") << negative;
        QTest::newRow("en_GB trailing minus") << british << QStringLiteral("5-") << negative;
        QTest::newRow("en_GB minus and symbol") << british << QStringLiteral("-£5") << negative;
        QTest::newRow("de_DE decimal point") << german << QStringLiteral("12.50") << notMoney;
        QTest::newRow("de_DE minus") << german << QStringLiteral("-5,00") << negative;
        QTest::newRow("C decimal comma") << QLocale::c() << QStringLiteral("12,50") << notMoney;
        // The limit is 99,999,999,999.99, so this amount is too large by one penny.
        QTest::newRow("en_GB above the largest")
            << british << QStringLiteral("100000000000")
            << QStringLiteral(
                   " 4200 Six Numbers: Invalid amount: \"%1\" is more than £99,999,999,999.99, "
                   "the largest amount a prize can be.");
        // In ten-thousandths this is 9223372036854775807, exactly the largest qint64. It can still
        // be read as an amount, so it is the prize limit that refuses it and not the type
        // mismatch. The limit in the message is written in German notation.
        QTest::newRow("de_DE above the largest")
            << german << QStringLiteral("922337203685477,5807")
            << QStringLiteral(" 4200 Six Numbers: Invalid amount: \"%1\" is more than "
                              "99.999.999.999,99\u00A0€, "
                              "the largest amount a prize can be.");
    }
    void aBoxThatHoldsNoPrizeIsRefusedInEveryLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QString, report);
        const LocaleScope scope(locale);
        QVERIFY(start());
        const QStringList before = folder->query(OptionsRow);
        const QStringList shownBefore = boxTexts();
        retype(page()->txtSixNumberWin, text);
        run->scripted.dialogs.expectOk();
        QTest::mouseClick(page()->cmdOptionsUpdate, Qt::LeftButton);
        QCOMPARE(run->scripted.dialogs.boxes.size(), 1);
        QVERIFY(run->scripted.dialogs.boxes.at(0).isError);
        QVERIFY2(run->scripted.dialogs.boxes.at(0).text.startsWith(report.arg(text)),
                 qPrintable(run->scripted.dialogs.boxes.at(0).text));
        // The refused text stays in the box as typed, so the user can correct it.
        QCOMPARE(page()->txtSixNumberWin->text(), text);
        QCOMPARE(boxTexts().mid(0, 5), shownBefore.mid(0, 5));
        QCOMPARE(folder->query(OptionsRow), before);
    }

    // Any one setting changed alone is a change, and Update stores it and nothing else.
    void eachSettingAloneIsStored_data() {
        // The field is the place in the stored row that has to change: 0 for the draw days, 1 to 7
        // for the amounts, 8 for the hints, and -1 when nothing is touched.
        QTest::addColumn<int>("draws");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        const char* const boxNames[] = {"txtOneNumberWin",  "txtTwoNumberWin",  "txtThreeNumberWin",
                                        "txtFourNumberWin", "txtFiveNumberWin", "txtSixNumberWin",
                                        "txtBonusNumberWin"};
        // The test types 7 into the box, and seven pounds are 70000. None of the seven seeded
        // amounts is 7, so it is a change in each box.
        for (int i = 0; i < 7; ++i)
            QTest::newRow(boxNames[i])
                << 1 << QString::fromLatin1(boxNames[i]) << 1 + i << QStringLiteral("70000");
        // Starts from Wednesday, because clicking a radio button that is already checked changes
        // nothing; the other two buttons start from Saturday for the same reason.
        QTest::newRow("optSaturday")
            << 2 << QStringLiteral("optSaturday") << 0 << QStringLiteral("1");
        QTest::newRow("optWednesday")
            << 1 << QStringLiteral("optWednesday") << 0 << QStringLiteral("2");
        QTest::newRow("optBoth") << 1 << QStringLiteral("optBoth") << 0 << QStringLiteral("3");
        QTest::newRow("chkToolTips")
            << 1 << QStringLiteral("chkToolTips") << 8 << QStringLiteral("0");
        QTest::newRow("nothing") << 1 << QString() << -1 << QString();
    }
    void eachSettingAloneIsStored() {
        QFETCH(int, draws);
        QFETCH(QString, control);
        QFETCH(int, field);
        QFETCH(QString, value);
        addOptions(*folder, {draws, stored(0), stored(0), stored(10), stored(100), stored(1000),
                             stored(9000000), stored(10000), -1});
        QVERIFY(start());
        // The expected row is the seeded one with a single field replaced. Comparing whole rows
        // then also catches an Update that alters one of the other eight fields.
        QStringList expected = folder->query(OptionsRow).at(0).split(u'|');
        if (field >= 0)
            expected[field] = value;
        QWidget* changed = control.isEmpty() ? nullptr : run->find<QWidget>(control);
        // The type of the widget decides the action: a line edit is retyped, a button or check box
        // is clicked, and a null pointer, from the row named nothing, does neither.
        if (auto* box = qobject_cast<QLineEdit*>(changed))
            retype(box, QStringLiteral("7"));
        else if (changed)
            QTest::mouseClick(changed, Qt::LeftButton);
        pressUpdate(field < 0 ? QStringLiteral("Nothing Has Changed...")
                              : QStringLiteral("Options And Win Amounts Updated..."));
        QCOMPARE(folder->query(OptionsRow), QStringList{expected.join(u'|')});
    }

    // Correctly grouped amounts are the amounts they show.
    void groupedAmountsAreStoredAsTyped_data() {
        // 12,500 tells a group separator from a decimal one: it has to be twelve thousand five
        // hundred pounds, 125000000 units, and not 12.5, which would be 125000.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("units");
        QTest::newRow("en_GB") << british << QStringLiteral("1,250.00")
                               << QStringLiteral("12500000");
        QTest::newRow("en_GB whole")
            << british << QStringLiteral("12,500") << QStringLiteral("125000000");
        QTest::newRow("de_DE") << german << QStringLiteral("1.250,00")
                               << QStringLiteral("12500000");
    }
    void groupedAmountsAreStoredAsTyped() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QString, units);
        const LocaleScope scope(locale);
        QVERIFY(start());
        retype(page()->txtFourNumberWin, text);
        pressUpdate(QStringLiteral("Options And Win Amounts Updated..."));
        QCOMPARE(folder->query(QStringLiteral("SELECT \"4Nos\" FROM Options")), QStringList{units});
    }

    // A stored 9 checks no button, and a page with no button checked is saved as 3. Since 3
    // differs from 9, the first Update counts as a change although the user touched nothing.
    void unknownDrawDaysAreStoredAsBoth() {
        addOptions(*folder, {9, stored(0), stored(0), stored(10), stored(100), stored(1000),
                             stored(9000000), stored(10000), -1});
        QVERIFY(start());
        pressUpdate(QStringLiteral("Options And Win Amounts Updated..."));
        QCOMPARE(folder->query(OptionsRow),
                 QStringList{QStringLiteral("3|0|0|100000|1000000|10000000|90000000000|"
                                            "100000000|-1")});
        // Saving doesn't reload the page: the row now says both draws, but the button stays off.
        QVERIFY(page()->optBoth->isChecked() == false);
    }

    // A failing write leaves the stored row as it was; the boxes may already be reformatted.
    void anEngineFailureWhileSavingKeepsTheStoredRow() {
        QVERIFY(start());
        // Created after the start, when the default row is already in the table. RAISE(ABORT)
        // undoes the UPDATE and hands its text on as the error message, which the test looks for
        // in the box.
        folder->sql(QStringLiteral("CREATE TRIGGER keep BEFORE UPDATE ON Options BEGIN "
                                   "SELECT RAISE(ABORT, 'the row is kept'); END"));
        const QStringList before = folder->query(OptionsRow);
        retype(page()->txtThreeNumberWin, QStringLiteral("12"));
        run->scripted.dialogs.expectOk();
        QTest::mouseClick(page()->cmdOptionsUpdate, Qt::LeftButton);
        QCOMPARE(run->scripted.dialogs.boxes.size(), 1);
        QVERIFY(run->scripted.dialogs.boxes.at(0).isError);
        QVERIFY(run->scripted.dialogs.boxes.at(0).text.contains(QStringLiteral("the row is kept")));
        // The new format shows that the page had got past reading and reformatting when the write
        // failed.
        QCOMPARE(page()->txtThreeNumberWin->text(), QStringLiteral("£12.00"));
        QCOMPARE(folder->query(OptionsRow), before);
    }

    // The box switches the hints at once; only Update makes it last to the next start.
    void theHintsSwitchIsStoredOnlyOnUpdate() {
        QVERIFY(start());
        QTest::mouseClick(page()->chkToolTips, Qt::LeftButton);
        QVERIFY(!run->app->context().ShowHints);
        QTest::mouseClick(page()->chkToolTips, Qt::LeftButton);
        QVERIFY(run->app->context().ShowHints);
        // The third click leaves the hints off at exit, so the stored -1 below proves that closing
        // the application doesn't save the switch.
        QTest::mouseClick(page()->chkToolTips, Qt::LeftButton);
        QVERIFY(!run->app->context().ShowHints);
        QVERIFY(run->exit());
        QCOMPARE(folder->query(QStringLiteral("SELECT ToolTips FROM Options")),
                 QStringList{QStringLiteral("-1")});

        // The second start reads the -1 that was left in the row, so the hints are on again. This
        // time Update is pressed before the exit, and the third start finds them off.
        QVERIFY(start());
        QVERIFY(page()->chkToolTips->isChecked());
        QVERIFY(run->app->context().ShowHints);
        QTest::mouseClick(page()->chkToolTips, Qt::LeftButton);
        pressUpdate(QStringLiteral("Options And Win Amounts Updated..."));
        QVERIFY(run->exit());

        QVERIFY(start());
        QVERIFY(!page()->chkToolTips->isChecked());
        QVERIFY(!run->app->context().ShowHints);
    }

    // Another copy starting on the same empty table is part-way through writing its row: the
    // row is looked at again once it is written, and no second one is added.
    void aRowWrittenByAnotherStartIsTheOnlyRow() {
        // The row differs from the defaults in the draw days, the third amount and the hints, so
        // the final query tells whose row is in the table.
        const faults::BriefWriter otherStart(
            folder->dataPath(),
            QStringLiteral("INSERT INTO Options (Draws, \"1Nos\", \"2Nos\", \"3Nos\", "
                           "\"4Nos\", \"5Nos\", \"6Nos\", Bonus, ToolTips) VALUES (2, 0, 0, "
                           "50000, 1000000, 10000000, 90000000000, 100000000, 0)"),
            300);
        // Without this check the start could meet an unlocked table, and the test would pass
        // without having tried the overlap.
        QVERIFY(otherStart.held());
        QVERIFY(start());
        QVERIFY(run->scripted.dialogs.boxes.isEmpty());
        QCOMPARE(folder->query(OptionsRow),
                 QStringList{QStringLiteral("2|0|0|50000|1000000|10000000|90000000000|"
                                            "100000000|0")});
        QVERIFY(page()->optWednesday->isChecked());
        QCOMPARE(page()->txtThreeNumberWin->text(), QStringLiteral("£5.00"));
    }

    // Update reads the row before it writes: another program's short write is waited for, not
    // reported.
    void updateWaitsForAnotherProgramsShortWrite() {
        addOptions(*folder, {1, stored(0), stored(0), stored(10), stored(100), stored(1000),
                             stored(9000000), stored(10000), -1});
        QVERIFY(start());
        retype(page()->txtThreeNumberWin, QStringLiteral("12.5"));
        // The other program writes to Lines and not to Options. That is enough to get in the way,
        // since SQLite lets only one writer at a time into a database file.
        faults::BriefWriter other(
            folder->dataPath(),
            QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                           "VALUES ('Other', 1, 2, 3, 4, 5, 6)"),
            300);
        QVERIFY(other.held());
        pressUpdate(QStringLiteral("Options And Win Amounts Updated..."));
        // Both writes have to survive: the other program's row is committed, and the new amount,
        // 12.5 as 125000, is stored as well.
        QVERIFY(other.committed());
        QCOMPARE(folder->query(QStringLiteral("SELECT \"3Nos\" FROM Options")),
                 QStringList{QStringLiteral("125000")});
        QCOMPARE(folder->query(QStringLiteral("SELECT Name FROM Lines")),
                 QStringList{QStringLiteral("Other")});
    }

    // Entering the Main tab again does not reload it.
    void unsavedChangesSurviveAVisitToAnotherTab() {
        // The typed 77 is neither saved nor reformatted. A reload would bring back £0.00 and
        // Saturday from the stored row, so both checks at the end would fail.
        QVERIFY(start());
        retype(page()->txtOneNumberWin, QStringLiteral("77"));
        QTest::mouseClick(page()->optWednesday, Qt::LeftButton);
        run->main()->mnuSyndicate->trigger();
        run->main()->mnuMain->trigger();
        QCOMPARE(page()->txtOneNumberWin->text(), QStringLiteral("77"));
        QVERIFY(page()->optWednesday->isChecked());
    }
};

DRAWKEEP_TEST(OptionsTest)
#include "OptionsTest.moc"
