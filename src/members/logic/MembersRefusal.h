#pragma once

#include <QString>
#include <exception>

// Why an entry on the Members window is not taken: the message shown, with nothing written.
class MembersRefusal : public std::exception {
public:
    explicit MembersRefusal(QString text) : text_(std::move(text)) {}
    const QString& text() const { return text_; }
    const char* what() const noexcept override { return "members entry refused"; }

private:
    QString text_;
};
