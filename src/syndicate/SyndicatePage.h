#pragma once

#include "platform/TabPage.h"

#include <array>

class ClickableLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TicketPicture;

// The Syndicate page: the ticket grid, the line's name and the list of lines.
class SyndicatePage : public TabPage {
    Q_OBJECT
public:
    explicit SyndicatePage(AppContext& context, QWidget* parent = nullptr);

    void enter() override;

    // How many ticket numbers are chosen: the number of black labels.
    qint16 ChosenCount = 0;

    TicketPicture* Image2 = nullptr;
    std::array<ClickableLabel*, 49> lblTicket{};
    QLineEdit* txtName = nullptr;
    QListWidget* lstLines = nullptr;
    QPushButton* cmdRandom = nullptr;
    QPushButton* cmdAddLine = nullptr;
    QPushButton* cmdCancelLine = nullptr;
    QPushButton* cmdModifyLine = nullptr;
    QPushButton* cmdDeleteLine = nullptr;
};

// The colours that are a ticket number's state: red not chosen, black chosen.
inline const QColor NotChosen(255, 0, 0);
inline const QColor Chosen(0, 0, 0);
