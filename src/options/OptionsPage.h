#pragma once

#include "common/DrawDays.h"
#include "common/Money.h"
#include "pagebase/TabPage.h"

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The Main page: the draw days, the default win amounts and the hints switch, kept in the one
// row of Options.
class OptionsPage : public TabPage {
    Q_OBJECT
public:
    explicit OptionsPage(AppContext& context, QWidget* parent = nullptr);

    // Entering the page does not reload it: unsaved changes stay in the boxes.
    void enter() override {}
    QList<HintRow> hintRows() const override;
    bool hasUnsavedWork() const override;
    QPushButton* mainButton() const override;

    // Fills the page and ShowHints from the Options row, writing the default row first when the
    // table is empty. Throws on failure, leaving the page as far as it was filled.
    void loadOptions();

    // "Update": stores the page in the Options row, unless nothing has changed.
    void saveOptions();

    // Where the focus starts when the window opens.
    QWidget* firstControl() const;

    // The draw days the option buttons show, saved or not: the Draws page offers dates by them.
    DrawDays drawsChosen() const;

    QRadioButton* optSaturday = nullptr;
    QRadioButton* optWednesday = nullptr;
    QRadioButton* optBoth = nullptr;
    QCheckBox* chkToolTips = nullptr;
    QLineEdit* txtOneNumberWin = nullptr;
    QLineEdit* txtTwoNumberWin = nullptr;
    QLineEdit* txtThreeNumberWin = nullptr;
    QLineEdit* txtFourNumberWin = nullptr;
    QLineEdit* txtFiveNumberWin = nullptr;
    QLineEdit* txtSixNumberWin = nullptr;
    QLineEdit* txtBonusNumberWin = nullptr;
    QPushButton* cmdOptionsUpdate = nullptr;

private:
    // The seven amount boxes beside the Options fields they hold, 1Nos to 6Nos then Bonus.
    std::array<QLineEdit*, 7> amountBoxes() const;
    // The caption beside amount box i of amountBoxes() ("Five Numbers:").
    QString amountCaption(int i) const;

    // The Options row as last read or written, which unsaved work differs from.
    struct Stored {
        qint64 draws = 0;
        std::array<std::optional<Money>, 7> amounts{};
    };
    void keepStored(qint64 draws);

    QButtonGroup* drawDays_ = nullptr;
    std::optional<Stored> stored_;
};
