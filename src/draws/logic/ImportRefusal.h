#pragma once

#include <QString>
#include <exception>

// Why a file of draws is not imported: the fault, and the line of the file it is on (0 when it
// is the whole file's).
class ImportRefusal : public std::exception {
public:
    ImportRefusal(qint64 line, QString fault) : line_(line), fault_(std::move(fault)) {}

    qint64 line() const { return line_; }
    const QString& fault() const { return fault_; }
    // "Line 7: ..." or the fault alone.
    QString text() const {
        return line_ > 0 ? QStringLiteral("Line %1: %2").arg(line_).arg(fault_) : fault_;
    }
    const char* what() const noexcept override { return "import refused"; }

private:
    qint64 line_;
    QString fault_;
};
