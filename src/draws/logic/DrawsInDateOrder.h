#pragma once

class Database;

// Rewrites Draws in the order of its dates, draws of one date in the order they were added, so
// that the last row is the latest draw and the list shows the draws by date. The rows keep their
// fields exactly; nothing is done when they are in order already.
void putDrawsInDateOrder(Database& db);
