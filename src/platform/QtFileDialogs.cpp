/*
 * Runs Qt's static file choosers over the active window and returns their answer unchanged, a null
 * string on cancel.
 */
#include "platform/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>

QString QtFileDialogs::openFileName(const QString& caption, const QString& folder,
                                    const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
}

QString QtFileDialogs::saveFileName(const QString& caption, const QString& suggestedPath,
                                    const QString& filter) {
    // The question before replacing a file comes from Qt's default options; passing
    // DontConfirmOverwrite would lose it.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggestedPath,
                                        filter);
}
