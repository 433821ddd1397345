/*
 * Compares the page's choices with the Options row and writes them to it, with a history entry of
 * the values before and after. Both functions read or write the amounts by their index in
 * optionsAmountFields(), so ChosenOptions must keep that order.
 */
#include "options/logic/OptionsUpdate.h"

#include "options/logic/OptionsRow.h"
#include "store/ChangeNote.h"
#include "store/Database.h"
#include "store/Schema.h"

namespace {

// The Options row as its history entry holds it.
QJsonObject optionsValues(const Recordset& options) {
    QJsonObject values{{OptionsDrawsField, options.integer(OptionsDrawsField)},
                       {OptionsToolTipsField, options.yesNo(OptionsToolTipsField)}};
    for (const QString& field : optionsAmountFields())
        values[field] = moneyValue(options.money(field));
    return values;
}

} // namespace

bool optionsChanged(Database& db, const ChosenOptions& chosen) {
    Recordset options = db.openRecordset(tableName::Options);
    options.moveFirst();
    const int draws = int(chosen.draws);
    // A draws value of 0 or less counts as a change whatever the row holds, since updateOptions
    // stores None as Both.
    bool unchanged = draws > 0 && draws == options.integer(OptionsDrawsField) &&
                     chosen.toolTips == options.yesNo(OptionsToolTipsField);
    for (std::size_t i = 0; i < chosen.amounts.size(); ++i)
        unchanged = unchanged && chosen.amounts[i] == options.money(optionsAmountFields()[i]);
    options.close();
    return !unchanged;
}

void updateOptions(Database& db, const ChosenOptions& chosen) {
    Recordset options = db.openRecordset(tableName::Options);
    options.moveFirst();
    ChangeNote note(db, changeKind::Options, QStringLiteral("Options updated"));
    // Taken before edit() and the setValue calls, while the recordset still holds the old values.
    note.before() = optionsValues(options);
    options.edit();
    options.setValue(OptionsDrawsField,
                     chosen.draws == DrawDays::None ? int(DrawDays::Both) : int(chosen.draws));
    for (std::size_t i = 0; i < chosen.amounts.size(); ++i)
        options.setValue(optionsAmountFields()[i], formatCurrency(chosen.amounts[i]));
    options.setValue(OptionsToolTipsField, chosen.toolTips);
    options.update();
    // Read back from the recordset rather than from chosen, so the entry shows None as Both and
    // the amounts as formatted.
    note.after() = optionsValues(options);
    options.close();
    note.done();
}
