#pragma once

#include <QWidget>
#include <functional>

struct AppContext;
class HistoryPage;
class MemberListPage;
class PaymentsPage;
class QKeyEvent;
class QPushButton;
class QTabWidget;
class RosterPage;

// The help topic of the Members window.
inline constexpr qint32 MembersHelpTopic = 600;

// The window Members: who is in the syndicate, each draw's roster sealed before the draw, and
// what each member has paid and owes.
class MembersWindow : public QWidget {
    Q_OBJECT
public:
    MembersWindow(AppContext& context, std::function<void()> showHelp, QWidget* parent = nullptr);

    // Every page read again from the data file.
    void refresh();

    QTabWidget* tabMembers = nullptr;
    MemberListPage* membersPage = nullptr;
    RosterPage* rostersPage = nullptr;
    PaymentsPage* paymentsPage = nullptr;
    HistoryPage* historyPage = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppContext& context_;
    std::function<void()> showHelp_;
};

// Whether the data file holds the members record, adding it to an older file when the user says
// Yes (after a backup copy beside it). A file with only part of it is reported damaged.
bool membersRecordReady(AppContext& context);
