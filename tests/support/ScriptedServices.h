#pragma once

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/HelpViewer.h"
#include "platform/Pointer.h"
#include "platform/PrintDialog.h"
#include "platform/Printer.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"

#include <QDate>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>

// Message boxes answered from a queue. Every box is recorded; a box with no answer queued, or of
// another kind than the answer, fails the running test at once.
class ScriptedDialogs : public Dialogs {
public:
    // Dismiss: Escape or the title bar on a question, which answers neither Yes nor No.
    enum class Answer { Ok, Yes, No, Choice, Dismiss };
    struct Box {
        QString title;
        QString text;
        QStringList buttons;
        bool isError = false;
        bool isChoice = false;
        // The button Return presses.
        QString defaultButton = QStringLiteral("OK");
    };

    void expect(Answer answer) { answers_.enqueue(answer); }
    // A box of choices, answered by pressing the button of that caption ("" for Escape).
    void expectChoice(const QString& button) {
        answers_.enqueue(Answer::Choice);
        choices_.enqueue(button);
    }
    void expectOk(int count = 1) {
        for (int i = 0; i < count; ++i)
            expect(Answer::Ok);
    }
    qsizetype pending() const { return answers_.size(); }

    void notice(const QString& text) override;
    bool confirm(const QString& text, DefaultAnswer answer = DefaultAnswer::Yes) override;
    void error(const QString& text) override;
    int choose(const QString& text, const QStringList& choices, int escapeChoice) override;

    QList<Box> boxes;
    QStringList texts() const;
    // Called as each box arrives, before it is answered: what is true while the box is up.
    std::function<void(const Box&)> onBox;

private:
    Answer take(const Box& box);
    QQueue<Answer> answers_;
    QQueue<QString> choices_;
};

// Keeps what would be printed, one entry per operation, so a test reads it back exactly. With
// forwardTo set, every operation also goes to that printer (a real one, to write a real PDF).
class ScriptedPrinter : public Printer {
public:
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

    bool failOnEnd = false; // as a machine without a default printer does
    QString defaultPrinter = QStringLiteral("Office Laser");
    Printer* forwardTo = nullptr;
    // "size 10", "bold on", "fixed on", "print ...", "line ...", "end", "print to NAME xCOPIES",
    // "pdf PATH", "preview", "discard"
    QStringList operations;
    QStringList lines; // the printed lines, as they end
    int documents = 0; // documents that reached a destination

private:
    QString pendingLine_;
};

// Records the help calls: "contents FILE", "topic FILE 550", "quit FILE".
class ScriptedHelp : public HelpViewer {
public:
    void showContents(QWidget* owner, const QString& helpFile) override;
    void showTopic(QWidget* owner, const QString& helpFile, qint32 context) override;
    void quit(QWidget* owner, const QString& helpFile) override;

    QStringList calls;
    QWidget* lastOwner = nullptr;
};

class FixedClock : public Clock {
public:
    QDate today() override { return date; }
    QDateTime now() override { return QDateTime(date, time); }
    QDate date{1999, 6, 7};
    QTime time{18, 30};
};

// Returns queued values; seedFromClock counts the reseeds.
class ScriptedRandom : public RandomSource {
public:
    void seedFromClock() override { ++seeds; }
    double next() override;

    QQueue<double> values;
    int seeds = 0;
};

class RecordingPointer : public Pointer {
public:
    void busy() override;
    void normal() override;

    bool isBusy = false;
    QStringList changes; // "busy", "normal"
    std::function<void()> onBusy;
};

// File choosers answered from a queue of names (an empty one cancels); every call is recorded as
// "open CAPTION|FOLDER|FILTER" or "save CAPTION|SUGGESTED|FILTER". A chooser with no answer
// queued fails the running test and cancels.
class ScriptedFileDialogs : public FileDialogs {
public:
    QString openFileName(const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& suggestedPath,
                         const QString& filter) override;

    QQueue<QString> answers;
    QStringList calls;

private:
    QString take(const QString& call);
};

// The print dialog answered from a queue of choices (an empty one cancels); every call is recorded
// with the document's name. A dialog with no answer queued fails the running test and cancels.
class ScriptedPrintDialog : public PrintDialog {
public:
    std::optional<PrintChoice> choosePrinter(const QString& documentName) override;

    QQueue<std::optional<PrintChoice>> answers;
    QStringList calls;
};

// The scripted services of one test, handed to the system as its Services.
struct ScriptedServices {
    ScriptedDialogs dialogs;
    ScriptedPrinter printer;
    ScriptedHelp help;
    FixedClock clock;
    ScriptedRandom random;
    RecordingPointer pointer;
    ScriptedFileDialogs files;
    ScriptedPrintDialog printDialog;

    Services services() {
        return {dialogs, printer, help, clock, random, pointer, files, printDialog};
    }
};
