#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct FieldDef;
struct TableDef;

// The statement that reads named fields of every row of a table, in the order the rows were
// added, and the fields it reads. An unknown table or field is its failure.
struct FieldsQuery {
    const TableDef* table = nullptr;
    std::vector<const FieldDef*> fields;
    QString sql; // OrderKey first when the key was asked for, then the fields as named
};

FieldsQuery fieldsQuery(const QString& table, const QStringList& fields, bool withKey);
