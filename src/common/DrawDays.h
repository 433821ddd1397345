#pragma once

// The weekly draws that are played, as the Options row's Draws field holds them.
enum class DrawDays { None = 0, SaturdayOnly = 1, WednesdayOnly = 2, Both = 3 };
