#pragma once

#include "common/Money.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <vector>

class Database;

struct Payment {
    qint64 id = 0;
    QDate paidOn;
    qint64 memberId = 0;
    QString memberName;
    Money amount;
    QString note;
};

// What a member has paid and owes: payments made less the stake of every sealed roster they were
// In for (charged to the member who covered them, when one did).
struct Balance {
    qint64 memberId = 0;
    QString memberName;
    bool hasLeft = false;
    Money paid;
    Money staked;
    Money balance() const { return Money::fromUnits(paid.units() - staked.units()); }
    bool inArrears() const { return paid < staked; }
    Money owed() const { return Money::fromUnits(staked.units() - paid.units()); }
};

// Every payment, oldest first.
std::vector<Payment> readPayments(Database& db);

// Adds a payment. Refused with MembersRefusal for no amount, an amount that is not money or is
// not more than nothing, no such member, or a date that is not one.
void addPayment(Database& db, qint64 memberId, QDate paidOn, const QString& amount,
                const QString& note, const QLocale& locale = QLocale());

// Every member's balance, by name.
std::vector<Balance> balances(Database& db);

// The members in arrears, by name.
std::vector<Balance> arrears(Database& db);
