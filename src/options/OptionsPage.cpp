/*
 * Builds the options page and moves its values between the controls and the options row.
 * loadOptions fills the controls and then calls keepStored, which remembers what was loaded;
 * saveOptions reads the controls, writes when something differs and calls keepStored again;
 * hasUnsavedWork compares the controls with what was kept. The seven amounts travel as arrays in
 * the order of amountBoxes, so that order has to agree with the field list and the captions. The
 * hints tick takes effect in the shared context as soon as it is toggled, before it is saved.
 */
#include "options/OptionsPage.h"

#include "common/Money.h"
#include "options/logic/OptionsRow.h"
#include "options/logic/OptionsUpdate.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "pagebase/PrizeBox.h"
#include "platform/Dialogs.h"
#include "widgets/CaptionBaseline.h"
#include "widgets/PageControls.h"
#include "widgets/ProgramPicture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int SaturdayOnly = int(DrawDays::SaturdayOnly);
constexpr int WednesdayOnly = int(DrawDays::WednesdayOnly);
constexpr int BothDraws = int(DrawDays::Both);

} // namespace

OptionsPage::OptionsPage(AppContext& context, QWidget* parent) : TabPage(context, parent) {
    addLabel(this, QStringLiteral("Please Choose Your Draw Options:"), {480, 840, 3255, 255},
             LabelStyle::Plain, QStringLiteral("Label1"));
    optSaturday =
        addControl<QRadioButton>(this, QStringLiteral("optSaturday"), {480, 1200, 2295, 375},
                                 QStringLiteral("&Saturday Draw Only"));
    optWednesday =
        addControl<QRadioButton>(this, QStringLiteral("optWednesday"), {480, 1560, 2295, 375},
                                 QStringLiteral("&Wednesday Draw Only"));
    optBoth = addControl<QRadioButton>(this, QStringLiteral("optBoth"), {480, 1920, 1455, 375},
                                       QStringLiteral("&Both Draws"));
    drawDays_ = new QButtonGroup(this);
    // The ids are the DrawDays values themselves, so checkedId converts straight back and
    // loadOptions can compare an id with the stored number.
    drawDays_->addButton(optSaturday, SaturdayOnly);
    drawDays_->addButton(optWednesday, WednesdayOnly);
    drawDays_->addButton(optBoth, BothDraws);
    chkToolTips = addControl<QCheckBox>(this, QStringLiteral("chkToolTips"), {480, 2760, 2175, 255},
                                        QStringLiteral("Show Button Hin&ts"));
    addControl<ProgramPicture>(this, QStringLiteral("Image1"), {480, 3240, 1935, 2055});

    addLabel(this, QStringLiteral("Please Enter The Default Amount For Wins:"),
             {5040, 840, 3855, 255}, LabelStyle::Plain, QStringLiteral("Label2"));
    addLabel(this, QStringLiteral("Number Of Balls"), {5640, 1440, 1455, 255},
             LabelStyle::Underline, QStringLiteral("Label10"));
    addLabel(this, QStringLiteral("Approximate Winnings"), {7080, 1440, 1935, 495},
             LabelStyle::Underline | LabelStyle::Centre, QStringLiteral("Label11"));

    // The match-class captions end where "Five Numbers And The Bonus Ball:" ends.
    constexpr int captionRight = 5040 + 1935;
    const std::pair<const char*, int> captions[] = {
        {"One Number:", 1215},   {"Two Numbers:", 1335},  {"Three Numbers:", 1455},
        {"Four Numbers:", 1335}, {"Five Numbers:", 1335}, {"Six Numbers:", 1215}};
    // Same order as captions: the loop pairs them by index.
    const char* const boxNames[] = {"txtOneNumberWin",  "txtTwoNumberWin",  "txtThreeNumberWin",
                                    "txtFourNumberWin", "txtFiveNumberWin", "txtSixNumberWin"};
    std::array<QLineEdit*, 6> boxes{};
    for (int i = 0; i < 6; ++i) {
        const auto& [caption, width] = captions[i];
        // Captions differ in width but share a right edge at 5040 + 1935 = 6975. For i = 2, "Three
        // Numbers:" is 1455 wide and starts at 5520, at height 2040 + 720 = 2760, and is named
        // Label5, which amountCaption later looks up.
        QLabel* label = addLabel(this, QString::fromLatin1(caption),
                                 {captionRight - width, 2040 + 360 * i, width, 255},
                                 LabelStyle::AlignRight, QStringLiteral("Label%1").arg(3 + i));
        boxes[i] = addControl<QLineEdit>(this, QString::fromLatin1(boxNames[i]),
                                         {7200, 1920 + 360 * i, 1695, 330});
        alignCaptionWith(label, boxes[i]);
    }
    // amountBoxes reads these members, so they must be set, and the bonus box made, before the
    // alignment loop below calls it.
    txtOneNumberWin = boxes[0];
    txtTwoNumberWin = boxes[1];
    txtThreeNumberWin = boxes[2];
    txtFourNumberWin = boxes[3];
    txtFiveNumberWin = boxes[4];
    txtSixNumberWin = boxes[5];
    QLabel* bonusCaption =
        addLabel(this, QStringLiteral("Five Numbers And The Bonus Ball:"), {5040, 4200, 1935, 495},
                 LabelStyle::AlignRight, QStringLiteral("Label9"));
    txtBonusNumberWin =
        addControl<QLineEdit>(this, QStringLiteral("txtBonusNumberWin"), {7200, 4320, 1695, 330});
    alignCaptionWith(bonusCaption, txtBonusNumberWin);
    // Figures line up on their right.
    for (QLineEdit* box : amountBoxes())
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdOptionsUpdate = addButton(this, QStringLiteral("cmdOptionsUpdate"),
                                 QStringLiteral("&Update"), {7440, 5040, 1335, 375});

    // toggled fires for changes made by loadOptions as well as by the user.
    connect(chkToolTips, &QCheckBox::toggled, this, [this](bool on) { context_.ShowHints = on; });
    connect(cmdOptionsUpdate, &QPushButton::clicked, this,
            [this] { guardedWrite(context_, [this] { saveOptions(); }); });
}

QList<HintRow> OptionsPage::hintRows() const {
    return {{cmdOptionsUpdate, QStringLiteral("Save the changes made to your personal options."),
             650, 3500}};
}

QPushButton* OptionsPage::mainButton() const {
    return cmdOptionsUpdate;
}

DrawDays OptionsPage::drawsChosen() const {
    // checkedId is -1 when no button is on.
    const int chosen = drawDays_->checkedId();
    return chosen > 0 ? DrawDays(chosen) : DrawDays::None;
}

// Index 6 is the bonus box, after the six match classes; amountCaption uses the same numbering.
std::array<QLineEdit*, 7> OptionsPage::amountBoxes() const {
    return {txtOneNumberWin,  txtTwoNumberWin, txtThreeNumberWin, txtFourNumberWin,
            txtFiveNumberWin, txtSixNumberWin, txtBonusNumberWin};
}

// Finds the label by the object name given in the constructor, so the two must change together.
// The result is empty if there is no such label.
QString OptionsPage::amountCaption(int i) const {
    // The six match classes' captions are Label3 to Label8, the bonus's Label9.
    const auto* caption = findChild<QLabel*>(QStringLiteral("Label%1").arg(i < 6 ? 3 + i : 9));
    return caption ? caption->text() : QString();
}

QWidget* OptionsPage::firstControl() const {
    // As Tab reaches a group of option buttons: on the one that is on.
    if (QAbstractButton* chosen = drawDays_->checkedButton())
        return chosen;
    return optSaturday;
}

void OptionsPage::loadOptions() {
    Recordset options = openOptions(context_.AppDatabase);

    // A stored value that names no button leaves all three off, which an exclusive group would
    // not allow.
    const qint64 draws = options.integer(OptionsDrawsField);
    drawDays_->setExclusive(false);
    for (QAbstractButton* button : drawDays_->buttons())
        button->setChecked(drawDays_->id(button) == draws);
    // Turned back on once the states are set, so that the user's next click switches the others
    // off.
    drawDays_->setExclusive(true);

    chkToolTips->setChecked(options.yesNo(OptionsToolTipsField));
    // toggled is not emitted when the box already had this state, so the context is set directly
    // too.
    context_.ShowHints = chkToolTips->isChecked();

    const auto boxes = amountBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(formatCurrency(options.money(optionsAmountFields()[i])));
    // keepStored reads the boxes, so it comes after they are filled.
    keepStored(draws);
    options.close();
}

void OptionsPage::saveOptions() {
    // Every box is read before anything is reformatted or written.
    ChosenOptions chosen;
    chosen.draws = drawsChosen();
    const auto boxes = amountBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        chosen.amounts[i] = prizeInBox(boxes[i], amountCaption(int(i)));
    chosen.toolTips = chkToolTips->isChecked();

    // Asks the database rather than stored_, and returns before the boxes are reformatted when
    // nothing differs.
    if (!optionsChanged(context_.AppDatabase, chosen)) {
        context_.services.dialogs.notice(QStringLiteral("Nothing Has Changed..."));
        return;
    }
    // Puts each amount back in the standard form, which keepStored then reads as the new stored
    // value.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(formatCurrency(chosen.amounts[i]));
    updateOptions(context_.AppDatabase, chosen);
    keepStored(chosen.draws == DrawDays::None ? qint64(DrawDays::Both) : qint64(chosen.draws));
    context_.services.dialogs.notice(QStringLiteral("Options And Win Amounts Updated..."));
}

// Before loadOptions has run there is nothing to compare with, so the answer is no.
bool OptionsPage::hasUnsavedWork() const {
    // What "Update" would find changed: the draw days or an amount that is not the one stored.
    if (!stored_)
        return false;
    bool unsaved = int(drawsChosen()) != stored_->draws;
    const auto boxes = amountBoxes();
    // Amounts are compared, not texts, so a different spelling of the same amount is no change.
    // Text that parseMoney cannot read gives no value and so differs from a stored amount. The
    // loop stops at the first difference.
    for (std::size_t i = 0; i < boxes.size() && !unsaved; ++i)
        unsaved = parseMoney(boxes[i]->text()) != stored_->amounts[i];
    return unsaved;
}

void OptionsPage::keepStored(qint64 draws) {
    // The boxes show the amounts as stored.
    Stored row;
    row.draws = draws;
    const auto boxes = amountBoxes();
    // Parsed from the text, by the same route as in hasUnsavedWork, so a value that formatting
    // shortened does not make a page just loaded look changed.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        row.amounts[i] = parseMoney(boxes[i]->text());
    stored_ = row;
}
