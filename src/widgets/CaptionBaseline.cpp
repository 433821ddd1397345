/*
 * Works out in pixels where the box's line of text and the caption's last line of text start, and
 * gives the caption the difference as a nudge. This happens once on creation and again from an
 * event filter on the caption. Both places are read from the twips layout, not from where the
 * widgets stand, so repeated runs do not add up.
 */
#include "widgets/CaptionBaseline.h"

#include "widgets/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <cmath>

namespace {

// Where the box's line of text starts, below its top, as the box centres it.
int boxTextTop(const QLineEdit* box) {
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = box->contentsRect();
    frame.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &frame, box)
                               .marginsRemoved(box->textMargins());
    // The + 1 rounds an odd leftover up: a height of 20 and a font height of 15 give (20 - 15 + 1)
    // / 2 = 3.
    return contents.y() + (contents.height() - box->fontMetrics().height() + 1) / 2;
}

// How far below the caption's first line of text its last line starts, wrapped as it is drawn.
double lastLineOffset(const QLabel* caption, int width) {
    if (!caption->wordWrap())
        return 0;
    QTextLayout layout(caption->text(), caption->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(caption->font()).leading();
    double top = 0;
    double lastTop = 0;
    layout.beginLayout();
    // top runs ahead to where the next line would start, so lastTop ends as the start of the last
    // line: three lines of height 14 without leading give 28.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lastTop = top;
        top += leading + line.height();
    }
    layout.endLayout();
    return lastTop;
}

class CaptionBaseline : public QObject {
public:
    CaptionBaseline(QLabel* caption, QLineEdit* box)
        : QObject(caption), caption_(caption), box_(box) {
        caption->installEventFilter(this);
        align();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange ||
            event->type() == QEvent::StyleChange)
            align();
        // False lets the event go on to the caption, which still has to handle it.
        return false;
    }

private:
    void align() {
        const QRect text = caption_->contentsRect().marginsRemoved(QMargins(
            caption_->margin(), caption_->margin(), caption_->margin(), caption_->margin()));
        const QRectF captionPlace = twipsRect(caption_);
        const QRectF boxPlace = twipsRect(box_);
        const long boxLine = std::lround(boxPlace.top() / TwipsPerPixel) + boxTextTop(box_);
        const long captionLine = std::lround(captionPlace.top() / TwipsPerPixel) + text.top() +
                                 std::lround(lastLineOffset(caption_, text.width()));
        // A box line at 43 and a caption line at 40 give 3, which is downwards in Qt's
        // coordinates.
        setPixelNudge(caption_, QPoint(0, int(boxLine - captionLine)));
    }

    QLabel* caption_;
    QLineEdit* box_;
};

} // namespace

void alignCaptionWith(QLabel* caption, QLineEdit* box) {
    // The caption is its QObject parent and deletes it, so no pointer is kept here.
    new CaptionBaseline(caption, box);
}
