#pragma once

#include <QString>
#include <optional>

// The printer and the copies the user chooses in the print dialog for one document.
struct PrintChoice {
    QString printerName;
    int copies = 1;
};

// The system's print dialog, which a "Print..." command opens before anything is printed; no
// choice means the user cancelled.
class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    virtual std::optional<PrintChoice> choosePrinter(const QString& documentName) = 0;
};

class QtPrintDialog : public PrintDialog {
public:
    std::optional<PrintChoice> choosePrinter(const QString& documentName) override;
};
