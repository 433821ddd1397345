#include "app/BannerBox.h"
#include "app/StartupWindow.h"
#include "platform/Dialogs.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"
#include "widgets/LayoutFont.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class BoxesLookTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    // The copyright line is read whole in the layout's place, in the layout's face, as small
    // as it must be to fit.
    void theCopyrightLineShowsWhole_data() {
        QTest::addColumn<BannerBox::Kind>("kind");
        QTest::newRow("Splash") << BannerBox::Kind::Splash;
        QTest::newRow("About") << BannerBox::Kind::About;
    }
    void theCopyrightLineShowsWhole() {
        QFETCH(BannerBox::Kind, kind);
        BannerBox box(kind);
        const QLabel* line = box.CopyrightLabel;
        QCOMPARE(twipsRect(line), QRectF(120, 2400, 2655, 255));
        QCOMPARE(line->size(), QSize(2655, 255) / TwipsPerPixel);
        QVERIFY(line->text().endsWith(CopyrightNotice));
        const QFontMetrics metrics(line->font());
        QVERIFY2(metrics.horizontalAdvance(line->text()) <= line->contentsRect().width(),
                 qPrintable(QString::number(metrics.horizontalAdvance(line->text()))));
        QVERIFY(metrics.height() <= line->height());
        QCOMPARE(line->font().family(), timesFont(8.25).family());
        QVERIFY(line->font().italic());
        QVERIFY(line->font().pointSizeF() <= 8.25 && line->font().pointSizeF() >= 6);
        if (box.cmdOK) {
            QCOMPARE(box.cmdOK->font().family(), timesFont(9.75).family());
            QCOMPARE(box.cmdOK->font().pointSizeF(), 9.75);
        }
    }

    // After the error report, the start-up box tells what comes next and what to do, in the
    // window's face, every word of it inside the box.
    void theStartupBoxSaysWhatComesNext() {
        StartupWindow box;
        const QLabel* text = box.lblNoData;
        QCOMPARE(text->text(), NoDataText);
        QVERIFY(text->text().contains(QStringLiteral("backup")));
        QVERIFY(text->text().contains(QStringLiteral("Repair And Compact")));
        QCOMPARE(text->font().family(), windowFont().family());
        QVERIFY(text->wordWrap());
        QVERIFY2(text->heightForWidth(text->width()) <= text->height(),
                 qPrintable(QString::number(text->heightForWidth(text->width()))));
        QVERIFY(box.rect().contains(text->geometry()));
        QVERIFY(box.rect().contains(box.cmdOK->geometry()));
        QVERIFY(!text->geometry().intersects(box.cmdOK->geometry()));
    }

    // A notice shorter than its title is still as wide as a title bar that shows the title
    // whole, and speaks in the face of the window it belongs to.
    void aShortNoticeIsWideEnoughForItsTitle() {
        QWidget window;
        window.setFont(windowFont());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QtDialogs dialogs;
        int width = 0;
        int titleWidth = 0;
        QFont face;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QFont bold = box->font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            width = box->width();
            face = box->font();
            box->button(QMessageBox::Ok)->click();
        });
        dialogs.notice(QStringLiteral("Saved..."));
        QVERIFY(titleWidth > 0);
        // Room for the title, the window's icon and three title-bar buttons at the least.
        QVERIFY2(width >= titleWidth + 4 * 16,
                 qPrintable(QStringLiteral("%1 for a title of %2").arg(width).arg(titleWidth)));
        QCOMPARE(face.family(), windowFont().family());
        QCOMPARE(face.pointSizeF(), windowFont().pointSizeF());
    }
};

DRAWKEEP_TEST(BoxesLookTest)
#include "BoxesLookTest.moc"
