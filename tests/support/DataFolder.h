#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

// A program folder of the test's own, holding a new data file unless told otherwise.
class DataFolder {
public:
    enum class Content { NewDataFile, Empty };
    explicit DataFolder(Content content = Content::NewDataFile);

    QString path() const { return dir_.path(); }
    QString dataPath() const;

    // Plain SQL on the data file, beside the program's own connection, for setting up and for
    // checking what was stored. Values are bound to the ? placeholders.
    void sql(const QString& statement, const QVariantList& values = {}) const;
    // Each row as its columns joined by "|", in the order the query gives.
    QStringList query(const QString& statement, const QVariantList& values = {}) const;

private:
    QTemporaryDir dir_;
};
