#pragma once

#include "pagebase/TabPage.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The Winnings page: every winnings row, their total, the amount editor and the report button.
class WinningsPage : public TabPage {
    Q_OBJECT
public:
    explicit WinningsPage(AppContext& context, QWidget* parent = nullptr);

    void enter() override;
    QList<HintRow> hintRows() const override;

    QListWidget* lstWinnings = nullptr;
    QLabel* lblTotalWin = nullptr;
    QLabel* lblWinAmount = nullptr;
    QLineEdit* txtAmount = nullptr;
    QPushButton* cmdUpdateAmount = nullptr;
    QPushButton* cmdCancelUpdate = nullptr;
    QPushButton* CmdPrintWinnings = nullptr;
};
