#pragma once

#include <QString>

struct PrintChoice;

// The system printer as a text document: text that stays on the line or ends it, in a font size
// and styles that stay in force until changed. Nothing leaves the program before the document is
// ended into one of its destinations; each of them leaves the printer ready for a new document.
// A printed line too long for the paper wraps, and is never split across two pages.
class Printer {
public:
    virtual ~Printer() = default;
    virtual void setFontSize(double points) = 0;
    virtual void setBold(bool on) = 0;
    virtual void setItalic(bool on) = 0;
    virtual void setUnderline(bool on) = 0;
    // A face whose characters are all as wide, so that text padded with blanks stands in columns.
    virtual void setFixedPitch(bool on) = 0;
    virtual void print(const QString& text) = 0;
    virtual void printLine(const QString& text = {}) = 0;
    // Sends the document to the default printer and gives its name; throws the printer failure
    // when there is none or the printer refuses it.
    virtual QString endDocument() = 0;
    // Sends the document to the printer the user chose in the print dialog, as endDocument.
    virtual void printDocument(const PrintChoice& choice) = 0;
    // Writes the document to a PDF file, whole or not at all: a file that cannot be written
    // throws the file failure and leaves whatever was there before.
    virtual void saveDocumentAsPdf(const QString& path) = 0;
    // Shows the document in a print preview, from which the user may print it.
    virtual void previewDocument() = 0;
    // Drops the document built so far, and the fonts with it: a failure never prints half a
    // document, and never leaves it to be sent with the next one.
    virtual void discardDocument() = 0;
};
