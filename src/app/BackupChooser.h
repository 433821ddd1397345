#pragma once

#include <QDialog>

struct AppContext;
class QListWidget;
class QPushButton;

// The choice of a copy to restore: the program's own copies, the newest first, or any file.
class BackupChooser : public QDialog {
    Q_OBJECT
public:
    BackupChooser(AppContext& context, QWidget* parent = nullptr);

    // The copy chosen once the box is accepted.
    QString chosenPath() const { return chosen_; }

    QListWidget* lstBackupCopies = nullptr;
    QPushButton* cmdRestoreCopy = nullptr;
    QPushButton* cmdOtherFile = nullptr;
    QPushButton* cmdCancelRestore = nullptr;

private:
    void chooseListed();
    void chooseOtherFile();

    AppContext& context_;
    QString chosen_;
};
