#include "platform/QtPrinter.h"

#include "common/Failures.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTextCursor>

QtPrinter::QtPrinter(QString pdfPath) : pdfPath_(std::move(pdfPath)) {}

QtPrinter::~QtPrinter() = default;

void QtPrinter::setFontSize(double points) {
    format_.setFontPointSize(points);
}

void QtPrinter::setBold(bool on) {
    format_.setFontWeight(on ? QFont::Bold : QFont::Normal);
}

void QtPrinter::setItalic(bool on) {
    format_.setFontItalic(on);
}

void QtPrinter::setUnderline(bool on) {
    format_.setFontUnderline(on);
}

void QtPrinter::print(const QString& text) {
    ensureDocument();
    cursor_->insertText(text, format_);
}

void QtPrinter::printLine(const QString& text) {
    print(text);
    cursor_->insertBlock();
}

void QtPrinter::endDocument() {
    ensureDocument();
    QPrinter printer(QPrinter::HighResolution);
    if (pdfPath_.isEmpty()) {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) {
            document_.reset();
            throw failures::noPrinter();
        }
        printer.setPrinterName(defaultPrinter.printerName());
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath_);
    }
    document_->print(&printer);
    cursor_.reset();
    document_.reset();
}

void QtPrinter::ensureDocument() {
    if (document_)
        return;
    document_ = std::make_unique<QTextDocument>();
    cursor_ = std::make_unique<QTextCursor>(document_.get());
}
