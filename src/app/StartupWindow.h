#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The object the program starts with. Seen only when the data file cannot be opened, after the
// error report: a plain box that says what comes next, whose OK carries the start-up on without
// a data file. Escape does what OK does, since there is no other way on.
class StartupWindow : public QDialog {
    Q_OBJECT
public:
    explicit StartupWindow(QWidget* parent = nullptr);

    QLabel* lblNoData = nullptr;
    QPushButton* cmdOK = nullptr;

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

inline const QString NoDataText = QStringLiteral(
    "Drawkeep will now start without its data, so nothing can be shown or saved. To get your "
    "records back, close Drawkeep and put a backup copy of DRAWKEEP.DAT in its place, or choose "
    "Repair And Compact from the Database menu.");
