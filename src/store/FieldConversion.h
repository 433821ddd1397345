#pragma once

#include "store/Schema.h"

#include <QVariant>

// A value handed to a field, converted to the field's storage form: text by the locale's rules,
// other values by their type. Throws the type-mismatch, overflow or too-small failure.
QVariant toStorage(const FieldDef& field, const QVariant& value);

// A stored value as the field's kind: qlonglong, QString, QDate, Money or bool; null stays null.
// Throws the type-mismatch failure for a date that is none, the overflow failure for a real
// beyond the whole numbers where a number is kept.
QVariant fromStorage(const FieldDef& field, const QVariant& stored);

// A stored value read as a record set's integer() and text() read it: null is the
// invalid-use-of-Null failure naming the field, and a value of another kind converts or fails as
// fromStorage does.
qint64 wholeNumberOf(const FieldDef& field, const QVariant& stored);
QString textOf(const FieldDef& field, const QVariant& stored);
