#pragma once

#include <QValidator>

// Keeps a text box's characters whole: its length limit counts UTF-16 units and may cut a
// character outside the basic plane in two; the half left behind is dropped.
class WholeCharacterValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};
