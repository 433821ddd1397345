#pragma once

#include <QDialog>

struct AppContext;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// mnuBackups: where the backup copies are, which there are, and the switch of the daily copy.
class BackupsWindow : public QDialog {
    Q_OBJECT
public:
    BackupsWindow(AppContext& context, QWidget* parent = nullptr);

    QLabel* lblBackupFolder = nullptr;
    QListWidget* lstBackupCopies = nullptr;
    QCheckBox* chkDailyBackup = nullptr;
    QPushButton* cmdCloseBackups = nullptr;

private:
    void switchDailyCopy(bool on);

    AppContext& context_;
};
