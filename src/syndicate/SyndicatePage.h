#pragma once

#include "pagebase/TabPage.h"
#include "syndicate/TicketNumber.h"
#include "syndicate/logic/ChosenNumbers.h"

#include <array>

class KeyboardBoard;
class QLineEdit;
class ListBox;
class QPushButton;
class TableRows;
class TicketPicture;

// The Syndicate page: the ticket grid, the line's name and the list of lines.
class SyndicatePage : public TabPage {
    Q_OBJECT
    // The numbers chosen on the ticket; the labels are drawn from it.
    ChosenNumbers chosen_;

public:
    explicit SyndicatePage(AppContext& context, QWidget* parent = nullptr);

    void enter() override;
    QList<HintRow> hintRows() const override;
    bool hasUnsavedWork() const override;
    QList<QWidget*> hintHidingSurfaces() const override;
    QPushButton* mainButton() const override;
    QPushButton* cancelButton() const override;

    // How many ticket numbers are chosen, as the black labels show.
    const qint16& ChosenCount = chosen_.ChosenCount();

    TicketPicture* Image2 = nullptr;
    std::array<TicketNumber*, 49> lblTicket{};
    // The ticket's stop in the Tab order, for choosing numbers from the keyboard.
    KeyboardBoard* ticketKeys = nullptr;
    QLineEdit* txtName = nullptr;
    ListBox* lstLines = nullptr;
    QPushButton* cmdRandom = nullptr;
    QPushButton* cmdAddLine = nullptr;
    QPushButton* cmdCancelLine = nullptr;
    QPushButton* cmdModifyLine = nullptr;
    QPushButton* cmdDeleteLine = nullptr;

private:
    void lblTicket_Click(int index);
    void cmdRandom_Click();
    void lstLines_DblClick();
    void cmdAddLine_Click();
    void cmdModifyLine_Click();
    void cmdDeleteLine_Click();

    void showAddingMode();
    void showModifyingMode();
    void resetTicket();
    // Colours every label of the ticket from the chosen numbers.
    void drawTicket();
    // Shows why the line in the grid and the name box cannot be stored, if it cannot.
    bool lineIsComplete();

    TableRows* rows_ = nullptr;
};
