#pragma once

#include "platform/Printer.h"

#include <QTextCharFormat>
#include <memory>

class QPrinter;
class QTextCursor;
class QTextDocument;

// Builds the document as one QTextDocument, then lays it out on the pages of its destination: the
// default printer (through CUPS on Linux), a PDF file, or Qt's print preview.
class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;

    void setFontSize(double points) override;
    void setBold(bool on) override;
    void setItalic(bool on) override;
    void setUnderline(bool on) override;
    void setFixedPitch(bool on) override;
    void print(const QString& text) override;
    void printLine(const QString& text = {}) override;
    QString endDocument() override;
    void printDocument(const PrintChoice& choice) override;
    void saveDocumentAsPdf(const QString& path) override;
    void previewDocument() override;
    void discardDocument() override;

private:
    // The cursor where the next text goes: on a new line when the last one was ended.
    QTextCursor& textCursor();
    // Lays the document out on printer's pages and sends it there; printerName names it in a
    // failure.
    void sendTo(QPrinter& printer, const QString& printerName);
    // The document built so far, taken: the printer is ready for a new one.
    std::unique_ptr<QTextDocument> takeDocument();

    QTextCharFormat format_;
    std::unique_ptr<QTextDocument> document_;
    std::unique_ptr<QTextCursor> cursor_;
    bool lineEnded_ = false;
};
