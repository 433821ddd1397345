#pragma once

#include <QString>

// The system printer as a text document: text that stays on the line or ends it, in a font size
// and styles that stay in force until changed. Nothing reaches the paper before endDocument().
class Printer {
public:
    virtual ~Printer() = default;
    virtual void setFontSize(double points) = 0;
    virtual void setBold(bool on) = 0;
    virtual void setItalic(bool on) = 0;
    virtual void setUnderline(bool on) = 0;
    virtual void print(const QString& text) = 0;
    virtual void printLine(const QString& text = {}) = 0;
    // Sends the document to the default printer; throws the printer failure when there is none.
    virtual void endDocument() = 0;
};
