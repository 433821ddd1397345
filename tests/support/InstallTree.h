#pragma once

#include <QString>
#include <QTemporaryDir>

// An installed program of the test's own: an empty bin folder, the share folder beside it
// holding the pristine data file, and a home whose data folder is not made yet.
class InstallTree {
public:
    InstallTree();

    QString binFolder() const { return root_.filePath(QStringLiteral("usr/bin")); }
    QString sharedFolder() const;
    QString pristinePath() const;
    QString homeFolder() const { return root_.filePath(QStringLiteral("home")); }
    QString userDataFolder() const;

private:
    QTemporaryDir root_;
};
