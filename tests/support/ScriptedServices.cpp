/*
 * Stands in for the program's boxes, printer, help viewer, random source, file choosers and
 * pointer. Apart from the random draws, calls leave a record for the test to read. Calls that need
 * a reply take the next one from a queue, first in, first out, so a test queues replies in the
 * order the program will ask. QTest::qFail records a failure and returns, so the code after it
 * must still give the caller a result or throw. The printer repeats its calls on forwardTo when
 * that is set, unless failOnEnd makes it throw first.
 */
#include "support/ScriptedServices.h"

#include "common/Failures.h"
#include "common/Program.h"

#include <QTest>

namespace {

// No leaves the switch and shares the final return, so there is a result on every path. Without a
// default case the compiler can warn about an Answer that has no name here.
const char* answerName(ScriptedDialogs::Answer a) {
    switch (a) {
    case ScriptedDialogs::Answer::Ok:
        return "OK";
    case ScriptedDialogs::Answer::Yes:
        return "Yes";
    case ScriptedDialogs::Answer::Dismiss:
        return "Escape";
    case ScriptedDialogs::Answer::Choice:
        return "a choice";
    case ScriptedDialogs::Answer::No:
        break;
    }
    return "No";
}

} // namespace

// The box is recorded and onBox called before the queue is looked at, so the hook finds its box
// last in boxes and can still queue the answer to it.
ScriptedDialogs::Answer ScriptedDialogs::take(const Box& box) {
    boxes << box;
    if (onBox)
        onBox(box);
    // The kind is told by the buttons: confirm() passes two, notice() and error() pass one. A
    // choice box may also have two, so isChoice is tested first.
    const bool question = !box.isChoice && box.buttons.size() == 2;
    if (answers_.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected message box: \"%1\"").arg(box.text)),
                     __FILE__, __LINE__);
        // The test has failed by now, but the program still needs an answer that fits the box. A
        // question gets No, and for Choice choose() returns escapeChoice when no caption is
        // queued.
        return box.isChoice ? Answer::Choice : question ? Answer::No : Answer::Ok;
    }
    const Answer answer = answers_.dequeue();
    // Fails when answer and box differ in kind. On a question, Ok makes both sides true and fails,
    // while Yes, No and Dismiss pass. On a plain notice question is false, so Yes gives false ==
    // false and fails, and only Ok passes. A choice box accepts nothing but Choice. The answer is
    // returned even after a mismatch.
    if (box.isChoice != (answer == Answer::Choice) ||
        (!box.isChoice && question == (answer == Answer::Ok))) {
        QTest::qFail(qPrintable(QStringLiteral("box \"%1\" answered %2")
                                    .arg(box.text, QLatin1String(answerName(answer)))),
                     __FILE__, __LINE__);
    }
    return answer;
}

void ScriptedDialogs::notice(const QString& text) {
    take({ProgramTitle, text, {QStringLiteral("OK")}, false});
}

bool ScriptedDialogs::confirm(const QString& text, DefaultAnswer answer) {
    const Answer given =
        take({ProgramTitle,
              text,
              {QStringLiteral("Yes"), QStringLiteral("No")},
              false,
              false,
              answer == DefaultAnswer::Yes ? QStringLiteral("Yes") : QStringLiteral("No")});
    // Escape is neither true nor false, so it leaves as an exception and the caller gets no answer
    // to act on.
    if (given == Answer::Dismiss)
        throw QuestionDismissed{};
    return given == Answer::Yes;
}

void ScriptedDialogs::error(const QString& text) {
    take({ProgramTitle, text, {QStringLiteral("OK")}, true});
}

int ScriptedDialogs::choose(const QString& text, const QStringList& choices, int escapeChoice) {
    // A caption is taken only once the answer was Choice, since expectChoice() queues the two
    // together. A different answer leaves the caption in its queue.
    if (take({ProgramTitle, text, choices, false, true}) != Answer::Choice || choices_.isEmpty())
        return escapeChoice;
    const QString button = choices_.dequeue();
    if (button.isEmpty())
        return escapeChoice;
    // The result is the button's position: "B" among "A" and "B" gives 1. An unknown caption gives
    // -1, which fails the test and is then treated as Escape.
    const int chosen = int(choices.indexOf(button));
    if (chosen < 0)
        QTest::qFail(
            qPrintable(QStringLiteral("box \"%1\" has no button \"%2\"").arg(text, button)),
            __FILE__, __LINE__);
    return chosen < 0 ? escapeChoice : chosen;
}

QStringList ScriptedDialogs::texts() const {
    QStringList all;
    for (const Box& box : boxes)
        all << box.text;
    return all;
}

void ScriptedPrinter::setFontSize(double points) {
    operations << QStringLiteral("size %1").arg(points);
    if (forwardTo)
        forwardTo->setFontSize(points);
}

void ScriptedPrinter::setBold(bool on) {
    operations << (on ? QStringLiteral("bold on") : QStringLiteral("bold off"));
    if (forwardTo)
        forwardTo->setBold(on);
}

void ScriptedPrinter::setItalic(bool on) {
    operations << (on ? QStringLiteral("italic on") : QStringLiteral("italic off"));
    if (forwardTo)
        forwardTo->setItalic(on);
}

void ScriptedPrinter::setUnderline(bool on) {
    operations << (on ? QStringLiteral("underline on") : QStringLiteral("underline off"));
    if (forwardTo)
        forwardTo->setUnderline(on);
}

void ScriptedPrinter::setFixedPitch(bool on) {
    operations << (on ? QStringLiteral("fixed on") : QStringLiteral("fixed off"));
    if (forwardTo)
        forwardTo->setFixedPitch(on);
}

void ScriptedPrinter::print(const QString& text) {
    operations << QStringLiteral("print ") + text;
    pendingLine_ += text;
    if (forwardTo)
        forwardTo->print(text);
}

void ScriptedPrinter::printLine(const QString& text) {
    operations << QStringLiteral("line ") + text;
    // Text from print() is held until a line ends: print("Total ") and then printLine("5") make
    // two operations but the single line "Total 5".
    lines << pendingLine_ + text;
    pendingLine_.clear();
    if (forwardTo)
        forwardTo->printLine(text);
}

QString ScriptedPrinter::endDocument() {
    operations << QStringLiteral("end");
    // The attempt is already in operations when this throws, but it is neither forwarded nor
    // counted in documents.
    if (failOnEnd)
        throw failures::noPrinter();
    if (forwardTo)
        forwardTo->endDocument();
    ++documents;
    // The name is the scripted one even when the document was forwarded; what the other printer
    // returns is ignored.
    return defaultPrinter;
}

void ScriptedPrinter::printDocument(const PrintChoice& choice) {
    operations << QStringLiteral("print to %1 x%2").arg(choice.printerName).arg(choice.copies);
    if (failOnEnd)
        throw failures::noPrinter();
    if (forwardTo)
        forwardTo->printDocument(choice);
    ++documents;
}

std::optional<PrintChoice> ScriptedPrintDialog::choosePrinter(const QString& documentName) {
    calls << documentName;
    if (answers.isEmpty()) {
        QTest::qFail("unexpected print dialog", __FILE__, __LINE__);
        return std::nullopt;
    }
    return answers.dequeue();
}

// failOnEnd plays no part in a PDF or a preview; only endDocument() and printDocument() look at
// it.
void ScriptedPrinter::saveDocumentAsPdf(const QString& path) {
    operations << QStringLiteral("pdf ") + path;
    if (forwardTo)
        forwardTo->saveDocumentAsPdf(path);
    ++documents;
}

void ScriptedPrinter::previewDocument() {
    operations << QStringLiteral("preview");
    if (forwardTo)
        forwardTo->previewDocument();
    ++documents;
}

void ScriptedPrinter::discardDocument() {
    operations << QStringLiteral("discard");
    // Unfinished text must not run into the first line of the next document. Lines already ended
    // stay recorded, and documents is not raised.
    pendingLine_.clear();
    if (forwardTo)
        forwardTo->discardDocument();
}

void ScriptedHelp::showContents(QWidget* owner, const QString& helpFile) {
    lastOwner = owner;
    calls << QStringLiteral("contents ") + helpFile;
}

void ScriptedHelp::showTopic(QWidget* owner, const QString& helpFile, qint32 context) {
    lastOwner = owner;
    calls << QStringLiteral("topic %1 %2").arg(helpFile).arg(context);
}

void ScriptedHelp::quit(QWidget* owner, const QString& helpFile) {
    lastOwner = owner;
    calls << QStringLiteral("quit ") + helpFile;
}

double ScriptedRandom::next() {
    if (values.isEmpty()) {
        // Stops a caller that draws until it has what it needs, instead of hanging the test.
        QTest::qFail("the random source ran out of scripted values", __FILE__, __LINE__);
        throw failures::internal(QStringLiteral("no scripted random value left"));
    }
    return values.dequeue();
}

QString ScriptedFileDialogs::openFileName(const QString& caption, const QString& folder,
                                          const QString& filter) {
    return take(QStringLiteral("open %1|%2|%3").arg(caption, folder, filter));
}

QString ScriptedFileDialogs::saveFileName(const QString& caption, const QString& suggestedPath,
                                          const QString& filter) {
    return take(QStringLiteral("save %1|%2|%3").arg(caption, suggestedPath, filter));
}

QString ScriptedFileDialogs::take(const QString& call) {
    calls << call;
    if (answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected file chooser: %1").arg(call)), __FILE__,
                     __LINE__);
        return {};
    }
    return answers.dequeue();
}

void RecordingPointer::busy() {
    // The state and the record are set first, so onBusy sees the pointer already busy.
    isBusy = true;
    changes << QStringLiteral("busy");
    if (onBusy)
        onBusy();
}

void RecordingPointer::normal() {
    isBusy = false;
    changes << QStringLiteral("normal");
}
