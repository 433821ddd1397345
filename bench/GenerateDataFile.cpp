// Writes a generated data file of a given size, for trying the program on realistic data:
//   drawkeep_gendata PATH DRAWS LINES WINNINGS
#include "GeneratedData.h"
#include "common/Failure.h"

#include <QCoreApplication>
#include <QLocale>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    if (argc != 5) {
        std::fprintf(stderr, "usage: drawkeep_gendata PATH DRAWS LINES WINNINGS\n");
        return 2;
    }
    try {
        writeGeneratedDataFile(QString::fromLocal8Bit(argv[1]),
                               {std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])});
    } catch (const Failure& failure) {
        std::fprintf(stderr, "drawkeep_gendata: %s\n", failure.what());
        return 1;
    }
    return 0;
}
