#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
struct ImportSurvey;

// The rows of each list of a survey, as the preview shows them.
struct ImportPreviewRows {
    QStringList taken;     // new draws, earlier and later, in date order
    QStringList same;      // recorded with the same numbers
    QStringList conflicts; // two rows each: the file's draw, then the recorded one
    QStringList future;    // after today
    QStringList gaps;      // "12-06-99 to 19-06-99 (3 draw days)"
    qsizetype earlier = 0;
    qsizetype later = 0;
    qsizetype conflictCount = 0;

    qsizetype rowCount() const {
        return taken.size() + same.size() + conflicts.size() + future.size() + gaps.size();
    }
};
ImportPreviewRows importPreviewRows(const ImportSurvey& survey);

// What a short file holds, as the text of one box, ending with the question to import.
QString importSummaryText(const QString& fileName, const ImportPreviewRows& rows);

// The window that shows what a file of draws holds before anything is written: the new draws,
// those recorded already, those recorded with other numbers, those after today and the draw
// days that neither has. "Import" accepts it, "Cancel" or Escape rejects it.
class ImportPreview : public QDialog {
    Q_OBJECT
public:
    ImportPreview(const QString& fileName, const ImportPreviewRows& rows, QWidget* parent);

    QListWidget* lstNewDraws = nullptr;
    QListWidget* lstSameDraws = nullptr;
    QListWidget* lstConflicts = nullptr;
    QListWidget* lstFutureDraws = nullptr;
    QListWidget* lstGaps = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdCancelImport = nullptr;
};
