// Build step: writes a new data file at the given path unless one is there already.
#include "common/Failure.h"
#include "store/NewDataFile.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_datafile PATH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(path))
        return 0;
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        createDataFile(path);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "make_datafile: %s\n", failure.what());
        return 1;
    }
    return 0;
}
