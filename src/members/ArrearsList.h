#pragma once

#include <QDate>
#include <vector>

class Printer;
struct Balance;

// The members in arrears, each with what they paid, what their rosters staked and what they owe,
// and the total owed, dated today.
void writeArrearsList(Printer& printer, const std::vector<Balance>& owing, QDate today);
