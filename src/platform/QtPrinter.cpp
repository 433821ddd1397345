#include "platform/QtPrinter.h"

#include "common/Failures.h"
#include "platform/PrintDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

const QMarginsF pageMargins(15, 15, 15, 15); // millimetres

// The face of the printed text where a document names none: the sans-serif face installed with
// the program, so that a line is as wide on every machine.
const QString documentFace = QStringLiteral("Liberation Sans");

// The paper of a document that no printer decides: Letter where the locale measures in US units.
QPageSize localPaper() {
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                : QPageSize::A4);
}

void setPageBreak(const QTextBlock& block, QTextFormat::PageBreakFlags policy) {
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(policy);
    QTextCursor(block).setBlockFormat(format);
}

// A line of text too long for the paper wraps, and the layout would break the page between its
// parts: such a line starts the next page instead. Each change is made on a finished layout, as
// one made while the layout is still under way loses the lines after it.
void keepWrappedLinesWhole(QTextDocument& document, qreal pageHeight) {
    // The breaks made for the last paper go first.
    document.pageCount();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_Auto)
            setPageBreak(block, QTextFormat::PageBreak_Auto);
    }
    document.pageCount();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (lines->lineCount() < 2)
            continue;
        const qreal top = document.documentLayout()->blockBoundingRect(block).top();
        const QTextLine first = lines->lineAt(0);
        const QTextLine last = lines->lineAt(lines->lineCount() - 1);
        const int firstPage = int((top + first.y()) / pageHeight);
        const int lastPage = int((top + last.y() + last.height() - 1) / pageHeight);
        if (firstPage != lastPage)
            setPageBreak(block, QTextFormat::PageBreak_AlwaysBefore);
    }
}

// Turns the paper on its side when the widest line would not fit across it upright, so that a
// line stays one line. Made before the device is begun, while its page layout may change.
void fitWidestLine(QTextDocument& document, QPagedPaintDevice& device) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    layout->setPaintDevice(&device);
    document.setPageSize(QSizeF());
    document.setTextWidth(-1);
    const qreal widest = document.idealWidth();
    const QPageLayout upright = device.pageLayout();
    QPageLayout onItsSide = upright;
    onItsSide.setOrientation(QPageLayout::Landscape);
    const int resolution = device.logicalDpiX();
    if (widest > upright.paintRectPixels(resolution).width() &&
        onItsSide.paintRectPixels(resolution).width() > upright.paintRectPixels(resolution).width())
        device.setPageOrientation(QPageLayout::Landscape);
}

// Lays the document out on the device's pages and paints them one after the other with painter,
// which the caller has begun on device. False when the device refuses a new page.
bool paintPages(QTextDocument& document, QPagedPaintDevice& device, QPainter& painter) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    layout->setPaintDevice(&device);
    const QSizeF page(device.width(), device.height());
    document.setPageSize(page);
    keepWrappedLinesWhole(document, page.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        const QRectF onPage(0, i * page.height(), page.width(), page.height());
        // Lines that only touch the page's edge belong to the page beside it: drawn here they
        // would be hidden by the clip, yet be found in the page's text.
        context.clip = onPage.adjusted(0, 1, 0, -1);
        painter.save();
        painter.translate(0, -onPage.top());
        painter.setClipRect(onPage);
        layout->draw(&painter, context);
        painter.restore();
    }
    return true;
}

} // namespace

QtPrinter::QtPrinter() = default;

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

void QtPrinter::setFixedPitch(bool on) {
    if (on) {
        // Liberation Mono is installed with the program's other faces; Courier New where it is not.
        format_.setFontFamilies(
            QStringList{QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
        format_.setFontStyleHint(QFont::TypeWriter);
        format_.setFontFixedPitch(true);
    } else {
        format_.clearProperty(QTextFormat::FontFamilies);
        format_.clearProperty(QTextFormat::FontStyleHint);
        format_.clearProperty(QTextFormat::FontFixedPitch);
    }
}

void QtPrinter::print(const QString& text) {
    textCursor().insertText(text, format_);
}

void QtPrinter::printLine(const QString& text) {
    textCursor().insertText(text, format_);
    lineEnded_ = true;
}

QString QtPrinter::endDocument() {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        takeDocument();
        throw failures::noPrinter();
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    sendTo(printer, defaultPrinter.printerName());
    return defaultPrinter.printerName();
}

void QtPrinter::printDocument(const PrintChoice& choice) {
    const QPrinterInfo chosen = QPrinterInfo::printerInfo(choice.printerName);
    if (chosen.isNull()) {
        takeDocument();
        throw failures::printFailed(choice.printerName);
    }
    QPrinter printer(chosen, QPrinter::HighResolution);
    printer.setCopyCount(choice.copies);
    sendTo(printer, choice.printerName);
}

void QtPrinter::sendTo(QPrinter& printer, const QString& printerName) {
    const std::unique_ptr<QTextDocument> document = takeDocument();
    printer.setDocName(QApplication::applicationName());
    printer.setPageMargins(pageMargins, QPageLayout::Millimeter);
    fitWidestLine(*document, printer);
    QPainter painter;
    if (!painter.begin(&printer))
        throw failures::printFailed(printerName);
    if (!paintPages(*document, printer, painter)) {
        // Part of a job never reaches the printer.
        printer.abort();
        throw failures::printFailed(printerName);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw failures::printFailed(printerName);
}

void QtPrinter::saveDocumentAsPdf(const QString& path) {
    const std::unique_ptr<QTextDocument> document = takeDocument();
    // Written beside the target and renamed over it once whole: a failure part-way leaves no
    // half-written file, and an old file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw failures::fileAccess(QStringLiteral("write"), path);
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setCreator(QApplication::applicationName());
        writer.setPageSize(localPaper());
        writer.setPageMargins(pageMargins, QPageLayout::Millimeter);
        fitWidestLine(*document, writer);
        QPainter painter;
        painted = painter.begin(&writer) && paintPages(*document, writer, painter) && painter.end();
    }
    if (!painted || !file.commit())
        throw failures::fileAccess(QStringLiteral("write"), path);
}

void QtPrinter::previewDocument() {
    const std::unique_ptr<QTextDocument> document = takeDocument();
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    QPrinter printer(QPrinter::HighResolution);
    if (defaultPrinter.isNull())
        printer.setPageSize(localPaper());
    else
        printer.setPrinterName(defaultPrinter.printerName());
    printer.setDocName(QApplication::applicationName());
    printer.setPageMargins(pageMargins, QPageLayout::Millimeter);
    fitWidestLine(*document, printer);
    QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document](QPrinter* target) {
                         QPainter painter;
                         if (painter.begin(target) && !paintPages(*document, *target, painter))
                             target->abort();
                     });
    preview.exec();
}

void QtPrinter::discardDocument() {
    takeDocument();
    format_ = QTextCharFormat();
}

QTextCursor& QtPrinter::textCursor() {
    if (!document_) {
        document_ = std::make_unique<QTextDocument>();
        document_->setDocumentMargin(0);
        document_->setDefaultFont(QFont(documentFace));
        cursor_ = std::make_unique<QTextCursor>(document_.get());
        cursor_->setBlockCharFormat(format_);
    } else if (lineEnded_) {
        // The new line takes the font in force, so an empty line is as high as its font.
        cursor_->insertBlock(QTextBlockFormat(), format_);
    }
    lineEnded_ = false;
    return *cursor_;
}

std::unique_ptr<QTextDocument> QtPrinter::takeDocument() {
    if (!document_)
        textCursor();
    cursor_.reset();
    lineEnded_ = false;
    return std::move(document_);
}
