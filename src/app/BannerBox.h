#pragma once

#include "common/Program.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The face shared by the splash and about boxes: name, version, copyright and picture on white.
// The about box adds an OK button.
class BannerBox : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Splash, About };
    explicit BannerBox(Kind kind, QWidget* parent = nullptr);

    // Tells the user which data file is in use, beneath the version.
    void showDataFile(const QString& path);

    QLabel* ApplicationLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* CopyrightLabel = nullptr;
    QLabel* DataFileLabel = nullptr;
    QPushButton* cmdOK = nullptr;

    // Whether the box has been painted since it was made.
    bool isDrawn() const { return drawn_; }

Q_SIGNALS:
    // The box has received the focus (the splash box's cue to hand over to the main window).
    void focused();
    // The box itself has been painted for the first time; its controls follow in the same pass.
    void drawn();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool drawn_ = false;
};

inline const QString CopyrightNotice = QStringLiteral("Drawkeep developers. All rights reserved.");
