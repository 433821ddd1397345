#pragma once

#include "common/Money.h"

#include <QDate>
#include <QStringList>

class Printer;
struct Roster;

// The roster sheet of a draw: its date, the time sealed or NOT SEALED in large letters, each
// member In or Out with Paid or who covered them, their lines' numbers (a line since deleted
// from the syndicate marked so), the stake due, and the seal's fingerprint. stakePerLine is the
// settings' stake, used while the roster is not sealed; currentLines are the rows of Lines now.
void writeRosterSheet(Printer& printer, const Roster& roster, Money stakePerLine,
                      const QStringList& currentLines, QDate today);
