/*
 * Draws one frameless white box in two forms, as a splash screen or as an about dialog with an OK
 * button. The constructor lays out the labels and the picture, fills in the texts and centres the
 * box; showDataFile adds the data file's line later, if it is called. While the box lives it tells
 * its owner two things by signal: each time it gets the focus, and once that it has been painted.
 */
#include "app/BannerBox.h"

#include "app/CentreForm.h"
#include "common/Program.h"
#include "widgets/ClickableLabel.h"
#include "widgets/FitText.h"
#include "widgets/LayoutFont.h"
#include "widgets/PageControls.h"
#include "widgets/ProgramPicture.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

BannerBox::BannerBox(Kind kind, QWidget* parent)
    : QDialog(parent,
              (kind == Kind::Splash ? Qt::SplashScreen : Qt::Dialog) | Qt::FramelessWindowHint) {
    setObjectName(kind == Kind::Splash ? QStringLiteral("Splash") : QStringLiteral("About"));
    setWindowTitle(ProgramTitle);
    // The layout is given in twips, so the box's size is turned into pixels here.
    setFixedSize(6075 / TwipsPerPixel, 2760 / TwipsPerPixel);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    ApplicationLabel = addLabel(this, {}, {240, 240, 3855, 495}, LabelStyle::Plain,
                                QStringLiteral("ApplicationLabel"));
    ApplicationLabel->setFont(timesFont(21.75, FontStyle::Italic));
    setTextColour(ApplicationLabel, Qt::black);
    VersionLabel = addLabel(this, {}, {120, 840, 2415, 495}, LabelStyle::Plain,
                            QStringLiteral("VersionLabel"));
    VersionLabel->setFont(timesFont(18, FontStyle::Italic));
    CopyrightLabel = addLabel(this, {}, {120, 2400, 2655, 255}, LabelStyle::Plain,
                              QStringLiteral("CopyrightLabel"));
    CopyrightLabel->setFont(timesFont(8.25, FontStyle::Italic));
    CopyrightLabel->setWordWrap(false);
    addControl<ProgramPicture>(this, QStringLiteral("Image1"), {4440, 120, 1335, 1455});
    if (kind == Kind::About) {
        cmdOK = addButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"),
                          {4560, 2160, 1095, 375}, timesFont(9.75));
        cmdOK->setDefault(true);
        connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    }

    ApplicationLabel->setText(ProgramTitle);
    VersionLabel->setText(ProgramVersion);
    CopyrightLabel->setText(QChar(0x00A9) + QStringLiteral(" ") + CopyrightNotice);
    // Comes after the text and the font are set, since the fit depends on both.
    shrinkToFit(CopyrightLabel);
    // The size is already fixed and the box not yet shown, so CentreForm reckons with the bare
    // size.
    CentreForm(this);
}

void BannerBox::showDataFile(const QString& path) {
    // The label is made here and not in the constructor, so DataFileLabel stays null until this
    // call.
    DataFileLabel = addLabel(this, {}, {120, 1620, 4320, 540}, LabelStyle::Plain,
                             QStringLiteral("DataFileLabel"));
    DataFileLabel->setFont(timesFont(8.25, FontStyle::Italic));
    DataFileLabel->setWordWrap(true);
    // A long folder breaks at its separators rather than running off the box.
    QString breakable = path;
    // A zero-width space after each slash gives the word wrap a place to break. The label's text
    // is therefore no longer the exact path and must not be read back as one.
    breakable.replace(u'/', QStringLiteral("/\u200B"));
    DataFileLabel->setText(QStringLiteral("Your data file: ") + breakable);
}

bool BannerBox::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // Both events can come for one activation and come again later, so a receiver of focused must
    // bear repeats.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::FocusIn)
        Q_EMIT focused();
    return handled;
}

void BannerBox::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::darkGray);
    // A one-pixel outline reaches one pixel past the rectangle's width and height: at 100 pixels
    // wide, a width of 99 puts the right edge on pixel 99, the last one visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!drawn_) {
        // Set before the signal, so a repaint caused by a receiver does not emit drawn again.
        drawn_ = true;
        Q_EMIT drawn();
    }
}
