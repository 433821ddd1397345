#pragma once

#include <QString>
#include <exception>
#include <string>

// The one failure type of the system: a number and a description, shown by the error report.
// The numbers are catalogued in Failures.h.
class Failure : public std::exception {
public:
    Failure(int number, QString description);

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString description_;
    std::string what_;
};
