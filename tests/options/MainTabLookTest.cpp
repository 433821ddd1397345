#include "app/TabControl.h"
#include "options/OptionsPage.h"
#include "support/DataFolder.h"
#include "support/Rendering.h"
#include "support/RunningApp.h"
#include "support/TestRegistry.h"
#include "widgets/LayoutFont.h"
#include "widgets/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// Each amount box beside its caption.
const std::pair<const char*, const char*> captionsAndBoxes[] = {
    {"Label3", "txtOneNumberWin"},  {"Label4", "txtTwoNumberWin"},  {"Label5", "txtThreeNumberWin"},
    {"Label6", "txtFourNumberWin"}, {"Label7", "txtFiveNumberWin"}, {"Label8", "txtSixNumberWin"},
    {"Label9", "txtBonusNumberWin"}};

} // namespace

class MainTabLookTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    // The text of each caption stands on the same line as the amount in its box, and the
    // amounts end at the right of their boxes, as figures do.
    void captionsShareTheirAmountsBaseline() {
        DataFolder folder;
        RunningApp run(folder.path());
        QVERIFY(run.start());
        OptionsPage* page = run.main()->optionsPage;
        // No caret in the boxes, and figures without descenders to measure by.
        run.main()->SSTab1->tabBar()->setFocus();
        for (const auto& [caption, box] : captionsAndBoxes)
            run.find<QLineEdit>(QString::fromLatin1(box))->setText(QStringLiteral("£100"));
        const QImage shown = rendering::picture(page);
        for (const auto& [captionName, boxName] : captionsAndBoxes) {
            const QLabel* caption = run.find<QLabel>(QString::fromLatin1(captionName));
            const QLineEdit* box = run.find<QLineEdit>(QString::fromLatin1(boxName));
            const QRect inside = box->geometry().adjusted(3, 3, -3, -3);
            const int captionLine = rendering::inkBottom(shown, caption->geometry());
            const int boxLine = rendering::inkBottom(shown, inside);
            QVERIFY2(captionLine > 0 && boxLine > 0, captionName);
            QVERIFY2(captionLine == boxLine, qPrintable(QStringLiteral("%1 on %2, its box on %3")
                                                            .arg(QLatin1String(captionName))
                                                            .arg(captionLine)
                                                            .arg(boxLine)));
            QVERIFY2(rendering::inkRight(shown, inside) > inside.right() - 6, boxName);
            // The caption keeps the layout's place; only its pixels moved.
            QCOMPARE(caption->geometry().height(),
                     int(twipsRect(caption).height() / TwipsPerPixel));
        }
        QVERIFY(run.exit());
    }

    // The layout gives the Main tab no face of its own: its button is in the window's.
    void theUpdateButtonIsInTheWindowsFace() {
        DataFolder folder;
        RunningApp run(folder.path());
        QVERIFY(run.start());
        const QFont face = run.main()->optionsPage->cmdOptionsUpdate->font();
        QCOMPARE(face.family(), windowFont().family());
        QCOMPARE(face.pointSizeF(), windowFont().pointSizeF());
        QVERIFY(run.exit());
    }
};

DRAWKEEP_TEST(MainTabLookTest)
#include "MainTabLookTest.moc"
