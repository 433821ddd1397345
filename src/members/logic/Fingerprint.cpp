/*
 * Computes the fingerprint of a roster and checks the stored seals against their rows. The same
 * hash is fed in two ways: rosterFingerprint goes through RosterRow values, while brokenSeals
 * streams the stored columns straight from the database. Both must give the same bytes in the same
 * order, so a change to the fields, their text or the row order in one has to be made in the
 * other, and it would make existing seals fail.
 */
#include "members/logic/Fingerprint.h"

#include "common/Dates.h"
#include "members/logic/Query.h"

#include <QHash>
#include <algorithm>

namespace {

// Field and row ends that no typed text holds, so no two rosters read the same.
constexpr char FieldEnd = '\x1f';
constexpr char RowEnd = '\x1e';

struct StoredSeal {
    QDate drawDate;
    Seal seal;
};

} // namespace

// The seal's own fingerprint and its reason are not hashed, so brokenSeals need not read the
// reason. Taking in the previous fingerprint ties each seal to the one before it.
FingerprintHash::FingerprintHash(QDate drawDate, const Seal& seal) {
    for (const QString& field : {drawDate.toString(Qt::ISODate), storedTime(seal.sealedAt),
                                 QString::number(seal.stakePerLine.units()), seal.previous})
        addField(field.toUtf8());
}

void FingerprintHash::addField(QByteArrayView utf8) {
    hash_.addData(utf8);
    hash_.addData(QByteArrayView(&FieldEnd, 1));
}

void FingerprintHash::endRow() {
    hash_.addData(QByteArrayView(&RowEnd, 1));
}

// These seven fields stand in the order of columns 1 to 7 of the RosterRows query in brokenSeals.
void FingerprintHash::addRow(const RosterRow& row) {
    for (const QString& field :
         {QString::number(row.memberId), row.memberName, QString::number(row.in ? 1 : 0),
          QString::number(row.paid ? 1 : 0), QString::number(row.coveredBy),
          QString::number(row.linesPlayed.size()), row.linesPlayed.join(u'\n')})
        addField(field.toUtf8());
    endRow();
}

QString FingerprintHash::result() const {
    return QString::fromLatin1(hash_.result().toHex());
}

// Takes the rows by value because it sorts them; the order must be that of the query's ORDER BY
// MemberId.
QString rosterFingerprint(QDate drawDate, const Seal& seal, std::vector<RosterRow> rows) {
    std::sort(rows.begin(), rows.end(),
              [](const RosterRow& a, const RosterRow& b) { return a.memberId < b.memberId; });
    FingerprintHash hash(drawDate, seal);
    for (const RosterRow& row : rows)
        hash.addRow(row);
    return hash.result();
}

std::vector<QDate> brokenSeals(Database& db) {
    std::vector<StoredSeal> seals;
    QHash<QDate, std::size_t> byDate;
    {
        Query query(db, QStringLiteral("SELECT DrawDate, SealedAt, StakePerLine, Previous, "
                                       "Fingerprint FROM Seals ORDER BY SealId"));
        while (query.next()) {
            StoredSeal stored{query.date(0),
                              {query.time(1),
                               {},
                               Money::fromUnits(query.integer(2)),
                               query.text(3),
                               query.text(4)}};
            byDate.insert(stored.drawDate, seals.size());
            seals.push_back(stored);
        }
    }
    std::vector<QString> computed(seals.size());
    std::vector<bool> rowsSeen(seals.size(), false);
    {
        // One pass over the rows in the order of their index, a roster's rows together.
        Query rows(db, QStringLiteral("SELECT DrawDate, MemberId, MemberName, IsIn, Paid, "
                                      "coalesce(CoveredBy, 0), LineCount, LinesPlayed FROM "
                                      "RosterRows ORDER BY DrawDate, MemberId"));
        std::optional<FingerprintHash> hash;
        std::size_t current = 0;
        QByteArray currentDate;
        const auto finish = [&] {
            if (hash)
                computed[current] = hash->result();
            hash.reset();
        };
        while (rows.next()) {
            // The stored text is compared, so the date is parsed and looked up once per roster and
            // not once per row.
            if (rows.utf8(0) != currentDate) {
                finish();
                currentDate = rows.utf8(0).toByteArray();
                const auto found = byDate.constFind(rows.date(0));
                // Rows of a date that has no seal leave hash empty and are passed over.
                if (found != byDate.cend()) {
                    current = *found;
                    rowsSeen[current] = true;
                    hash.emplace(seals[current].drawDate, seals[current].seal);
                }
            }
            if (hash) {
                for (int c = 1; c < 8; ++c)
                    hash->addField(rows.utf8(c));
                hash->endRow();
            }
        }
        // No further date follows the last roster to close it, so it is finished here.
        finish();
    }
    std::vector<QDate> broken;
    QString previous;
    for (std::size_t i = 0; i < seals.size(); ++i) {
        const Seal& seal = seals[i].seal;
        // A seal without rows never started a hash in the pass; it gets that of its seal fields
        // alone, as rosterFingerprint gives for an empty roster.
        if (!rowsSeen[i])
            computed[i] = FingerprintHash(seals[i].drawDate, seal).result();
        if (computed[i] != seal.fingerprint || seal.previous != previous)
            broken.push_back(seals[i].drawDate);
        // The stored fingerprint is carried on, not the computed one. If only the second roster's
        // rows were altered, the second alone is reported; if the second seal were removed, the
        // third is, as its previous no longer fits.
        previous = seal.fingerprint;
    }
    return broken;
}

QString verifyText(const std::vector<QDate>& broken) {
    if (broken.empty())
        return QStringLiteral("Every sealed roster is as it was sealed.");
    QStringList dates;
    for (const QDate date : broken)
        dates << listDateText(date);
    if (broken.size() == 1)
        return QStringLiteral("The roster of the draw of %1 no longer matches its seal.")
            .arg(dates.first());
    return QStringLiteral("The rosters of the draws of %1 no longer match their seals.")
        .arg(dates.join(QStringLiteral(", ")));
}
