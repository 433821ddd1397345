#include "store/RowAppender.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/FieldConversion.h"
#include "store/Schema.h"

RowAppender::RowAppender(Database& db, const QString& table, const QStringList& fields) : db_(db) {
    db_.handle();
    const TableDef* def = findTable(table);
    if (!def)
        throw failures::unknownTable(table);
    if (def->isView())
        throw failures::readOnly(def->name);
    QStringList names;
    for (const QString& field : fields) {
        const FieldDef* f = def->field(field);
        if (!f)
            throw failures::unknownField(field, def->name);
        fields_.push_back(f);
        names << quoted(f->name);
    }
    sql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(quoted(def->name), names.join(QStringLiteral(", ")),
                    QStringList(names.size(), QStringLiteral("?")).join(u','));
}

void RowAppender::append(const QVariantList& values) {
    if (values.size() != qsizetype(fields_.size()))
        throw failures::internal(
            QStringLiteral("%1 values for %2 fields").arg(values.size()).arg(fields_.size()));
    QVariantList stored;
    stored.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        stored << toStorage(*fields_[i], values.at(i));
    db_.execute(sql_, stored);
}
