#pragma once

#include "members/logic/Roster.h"
#include "pagebase/PrintedDocument.h"

#include <QWidget>

struct AppContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The Rosters page: a draw's roster with its ticks, its seal, amending it with a reason, its
// sheet, and the check of every seal.
class RosterPage : public QWidget {
    Q_OBJECT
public:
    explicit RosterPage(AppContext& context, QWidget* parent = nullptr);

    // The dates offered and the roster shown read again; the date chosen stays when it is there.
    void refresh();
    bool amending() const { return amending_; }
    void cancelAmendment();

    QComboBox* cboRosterDate = nullptr;
    QTableWidget* tblRoster = nullptr;
    QComboBox* cboCoveredBy = nullptr;
    QLabel* lblRosterSeal = nullptr;
    QPushButton* cmdSealRoster = nullptr;
    QPushButton* cmdAmendRoster = nullptr;
    QPushButton* cmdPrintRoster = nullptr;
    QPushButton* cmdRosterPdf = nullptr;
    QPushButton* cmdVerifyRosters = nullptr;
    QLineEdit* txtAmendReason = nullptr;
    QPushButton* cmdKeepAmendment = nullptr;
    QPushButton* cmdCancelAmendment = nullptr;

Q_SIGNALS:
    // A roster was sealed or amended: balances follow.
    void changed();

private:
    QDate chosenDate() const;
    void showRoster();
    void showMode();
    void showCover();
    void tickChanged(QTableWidgetItem* item);
    void coverChosen();
    std::vector<RosterRow> rowsShown() const;
    void cmdSealRoster_Click();
    void cmdAmendRoster_Click();
    void cmdKeepAmendment_Click();
    void cmdVerifyRosters_Click();
    void produceSheet(const DocumentDestination& destination);

    AppContext& context_;
    Roster roster_;
    Money stakePerLine_;
    bool amending_ = false;
};
