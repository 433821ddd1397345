#pragma once

#include "pagebase/TabPage.h"
#include "winnings/logic/AmountCorrection.h"

#include <optional>

class QLabel;
class QLineEdit;
class ListBox;
class QPushButton;
class TableRows;

// The Winnings page: every winnings row, their total, the amount editor and the report button.
class WinningsPage : public TabPage {
    Q_OBJECT
public:
    explicit WinningsPage(AppContext& context, QWidget* parent = nullptr);

    void enter() override;
    QList<HintRow> hintRows() const override;
    bool hasUnsavedWork() const override;
    QPushButton* mainButton() const override;
    QPushButton* cancelButton() const override;

    // The report as a PDF file chosen by the user, and in the print preview: the printed
    // report's document, sent elsewhere.
    void saveReportAsPdf();
    void previewReport();

    ListBox* lstWinnings = nullptr;
    QLabel* lblTotalWin = nullptr;
    QLabel* lblWinAmount = nullptr;
    QLineEdit* txtAmount = nullptr;
    QPushButton* cmdUpdateAmount = nullptr;
    QPushButton* cmdCancelUpdate = nullptr;
    QPushButton* CmdPrintWinnings = nullptr;

private:
    void lstWinnings_DblClick();
    void cmdUpdateAmount_Click();
    void CmdPrintWinnings_Click();

    void showViewing();
    void showEditing();

    // The row being corrected, from the double-click that found it until Update stores it or
    // the page is entered again; none when the double-click found none.
    std::optional<ChosenWinning> chosen_;
    TableRows* rows_ = nullptr;
    // The total of the rows listed, kept with them while the file is unchanged.
    std::optional<Money> listedTotal_ = Money();
};
