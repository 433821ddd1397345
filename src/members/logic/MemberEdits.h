#pragma once

#include "members/logic/Member.h"

#include <QLocale>
#include <vector>

class Database;

// Every member, by name.
std::vector<Member> readMembers(Database& db);

// The entry read and checked against the other members: refused with MembersRefusal for an empty,
// too long or duplicate name, shares that are not a whole number 1 to 99 (empty is 1), a date that
// is not one, or a left-on date before the joined-on date. An empty joined-on date is today.
Member checkedMember(const std::vector<Member>& members, const MemberEntry& entry, qint64 id,
                     QDate today, const QLocale& locale = QLocale());

// Adds the entry as a new member and returns its key.
qint64 addMember(Database& db, const MemberEntry& entry, QDate today,
                 const QLocale& locale = QLocale());
// Writes the entry over the member with that key.
void changeMember(Database& db, qint64 id, const MemberEntry& entry, QDate today,
                  const QLocale& locale = QLocale());
// Marks the member as left on that date, and frees the lines they played. A member is never
// deleted: their rosters and payments keep them.
void markMemberLeft(Database& db, qint64 id, QDate leftOn);
