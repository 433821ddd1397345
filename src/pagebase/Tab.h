#pragma once

// The pages of the main window's tab control, by their index.
enum class Tab { Main = 0, Draws = 1, Syndicate = 2, Winnings = 3, Analysis = 4 };

inline constexpr int TabCount = 5;

constexpr int indexOf(Tab tab) {
    return static_cast<int>(tab);
}
