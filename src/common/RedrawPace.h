#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

// Lets a long piece of work redraw its progress no more often than the eye follows it: every
// redraw also lets the window's events through, which costs more than the step it shows.
class RedrawPace {
public:
    static constexpr qint64 perSecond = 30;

    // now gives a steady time in nanoseconds; by default the system's steady clock.
    explicit RedrawPace(std::function<qint64()> now = {});

    // True at the first call, then once a thirtieth of a second has passed since the last true.
    bool due();

private:
    std::function<qint64()> now_;
    std::optional<qint64> last_;
};
