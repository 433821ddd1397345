#include "syndicate/logic/ListedLine.h"

#include "common/ListRows.h"
#include "common/NumericValue.h"
#include "store/Recordset.h"

namespace {

// Every value is bound, the name too, so no name can change what the search does.
const QString lineCondition =
    QStringLiteral("\"Ball1\" = ? AND \"Ball2\" = ? AND \"Ball3\" = ? AND \"Ball4\" = ? AND "
                   "\"Ball5\" = ? AND \"Ball6\" = ? AND \"Name\" = ?");

} // namespace

bool findListedLine(Recordset& lines, const QString& row) {
    const LineRowFields fields = readLineRow(row);
    QVariantList values;
    for (const QString& ball : fields.balls)
        values << wholeValue(ball);
    values << fields.name;
    lines.findFirst(lineCondition, values);
    return !lines.noMatch();
}
