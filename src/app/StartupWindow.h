#pragma once

#include <QDialog>

class QPushButton;

// The object the program starts with. Seen only when the data file cannot be opened: a plain
// box whose OK carries the start-up on without a data file.
class StartupWindow : public QDialog {
    Q_OBJECT
public:
    explicit StartupWindow(QWidget* parent = nullptr);

    QPushButton* cmdOK = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};
