/*
 * Opens the Options table on its row, creating that row when there is none, and names the seven
 * amount fields. The field list and the default amounts pair by index, so the order of one cannot
 * change without the other.
 */
#include "options/logic/OptionsRow.h"

#include "common/DrawDays.h"
#include "common/Money.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/WorkScope.h"

namespace {

// The amounts a new row starts with, in the order of optionsAmountFields().
constexpr std::array<qint64, 7> defaultAmounts = {0, 0, 10, 100, 1000, 9000000, 10000};

void writeDefaultRow(Recordset& options) {
    options.addNew();
    options.setValue(OptionsDrawsField, int(DrawDays::SaturdayOnly));
    // The index joins the two lists: at i = 5 the field is 6Nos and the amount 9000000 whole
    // units.
    for (std::size_t i = 0; i < defaultAmounts.size(); ++i)
        options.setValue(optionsAmountFields()[i],
                         QVariant::fromValue(*Money::fromWhole(defaultAmounts[i])));
    options.setValue(OptionsToolTipsField, true);
    options.update();
    // Puts the cursor on the row just added, so the caller can read it as it would an existing
    // one.
    options.moveFirst();
}

} // namespace

const std::array<QString, 7>& optionsAmountFields() {
    static const std::array<QString, 7> fields = {QStringLiteral("1Nos"), QStringLiteral("2Nos"),
                                                  QStringLiteral("3Nos"), QStringLiteral("4Nos"),
                                                  QStringLiteral("5Nos"), QStringLiteral("6Nos"),
                                                  QStringLiteral("Bonus")};
    return fields;
}

Recordset openOptions(Database& db) {
    Recordset options = db.openRecordset(tableName::Options);
    if (options.eof()) {
        WorkScope work(db);
        options = db.openRecordset(tableName::Options);
        if (options.eof())
            writeDefaultRow(options);
        work.commit();
    }
    return options;
}
