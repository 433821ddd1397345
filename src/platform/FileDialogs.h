#pragma once

#include <QString>

// The system's file choosers. An empty name means the user cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // A file to read; filter as Qt writes it ("CSV files (*.csv)").
    virtual QString openFileName(const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // A file to write, suggestedPath offered first; the chooser asks before replacing a file.
    virtual QString saveFileName(const QString& caption, const QString& suggestedPath,
                                 const QString& filter) = 0;
};

class QtFileDialogs : public FileDialogs {
public:
    QString openFileName(const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& suggestedPath,
                         const QString& filter) override;
};
