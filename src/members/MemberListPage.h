#pragma once

#include "members/logic/Member.h"
#include "members/logic/SyndicateLine.h"

#include <QWidget>
#include <vector>

struct AppContext;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableWidget;

// The Members page: the members with their shares, dates and notes, the boxes to add or change
// one, and the syndicate's lines with a tick on those the chosen member plays.
class MemberListPage : public QWidget {
    Q_OBJECT
public:
    explicit MemberListPage(AppContext& context, QWidget* parent = nullptr);

    // Reads the members and the lines again, keeping the chosen member.
    void refresh();

    QTableWidget* tblMembers = nullptr;
    QLineEdit* txtMemberName = nullptr;
    QLineEdit* txtShares = nullptr;
    QLineEdit* txtJoinedOn = nullptr;
    QLineEdit* txtLeftOn = nullptr;
    QLineEdit* txtMemberNote = nullptr;
    QListWidget* lstMemberLines = nullptr;
    QPushButton* cmdAddMember = nullptr;
    QPushButton* cmdChangeMember = nullptr;
    QPushButton* cmdMemberLeft = nullptr;

Q_SIGNALS:
    // The members or their lines have changed: the other pages read them again.
    void changed();

private:
    MemberEntry entry() const;
    const Member* chosen() const;
    void showChosen();
    void showLines();
    void lineTicked(QListWidgetItem* item);
    void cmdAddMember_Click();
    void cmdChangeMember_Click();
    void cmdMemberLeft_Click();

    AppContext& context_;
    std::vector<Member> members_;
    std::vector<SyndicateLine> lines_;
};
