#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <atomic>
#include <sys/types.h>

// The writer the killed-writer test kills: the program in a process of its own, running its
// writing handlers in a loop, and what it tells the test through a file both map.

// What the child is doing. The handlers are the writing ones a user starts.
enum Step : int {
    StartingUp,
    BetweenHandlers,
    AddLine,
    ModifyLine,
    SaveDraw,
    ModifyDraw,
    UpdateOptions,
    UpdateAmount,
    ImportDraws,
    Repair,
    BackUp,
    Restore,
    StepCount
};
inline constexpr int FirstHandler = AddLine;
inline constexpr int HandlerCount = StepCount - FirstHandler;
inline constexpr const char* stepNames[StepCount] = {
    "start-up",     "between handlers",   "Add Line",       "Modify Line",
    "Save Draw",    "Modify Draw",        "Update options", "Update amount",
    "Import Draws", "Repair And Compact", "Back Up",        "Restore"};

// Every draw the child makes wins on this line, which it never changes: a draw without its
// winnings shows at once.
inline constexpr std::array<int, 6> anchorBalls{5, 12, 19, 26, 33, 40};
inline const QString anchorName = QStringLiteral("Anchor");

static_assert(std::atomic<qint64>::is_always_lock_free);

// What the child tells the parent, in memory both processes share: the step under way, what it
// would add, what the program has confirmed (its notices come once the work is committed), and
// how long each handler took in the last full round.
struct ChildReport {
    std::atomic<int> step{StartingUp};
    std::atomic<int> firstHandler{FirstHandler};
    std::atomic<bool> oneRound{false};
    std::atomic<qint64> pendingDraws{0};
    std::atomic<qint64> pendingLines{0};
    std::atomic<qint64> pendingThree{0};
    std::atomic<qint64> confirmedDraws{0};
    std::atomic<qint64> confirmedLines{0};
    std::atomic<qint64> confirmedThree{0};
    std::array<std::atomic<qint64>, StepCount> nanos{};
    char error[1024]{};
};

// The ChildReport in a file both processes map, created by the parent, which the child then opens.
class SharedReport {
public:
    enum class Open { Create, Existing };
    SharedReport(const QString& path, Open how);
    ~SharedReport();
    SharedReport(const SharedReport&) = delete;
    SharedReport& operator=(const SharedReport&) = delete;

    ChildReport* get() const { return report_; }

private:
    ChildReport* report_ = nullptr;
};

// The test executable started again as a writer on folder. work is the folder of its report
// (made there first), of its output and of the files it imports; it starts from the report's
// firstHandler, for one round when oneRound is set.
pid_t spawnWriter(const QString& folder, const QString& work, quint32 seed);
QString reportPath(const QString& work);
QString logPath(const QString& work);
