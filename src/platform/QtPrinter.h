#pragma once

#include "platform/Printer.h"

#include <QTextCharFormat>
#include <QTextDocument>
#include <memory>

class QTextCursor;

// Builds the document with QTextDocument and prints it on the default printer, or, when
// pdfPath is set, writes it to that PDF file instead.
class QtPrinter : public Printer {
public:
    explicit QtPrinter(QString pdfPath = {});
    ~QtPrinter() override;

    void setFontSize(double points) override;
    void setBold(bool on) override;
    void setItalic(bool on) override;
    void setUnderline(bool on) override;
    void print(const QString& text) override;
    void printLine(const QString& text = {}) override;
    void endDocument() override;

private:
    void ensureDocument();

    QString pdfPath_;
    QTextCharFormat format_;
    std::unique_ptr<QTextDocument> document_;
    std::unique_ptr<QTextCursor> cursor_;
};
