#pragma once

#include <QString>

// What a generated data file holds: draws on Wednesdays and Saturdays going back from a fixed
// Saturday, lines with six different numbers, winnings rows of the true match classes of the
// earliest draws against the lines, and the occurrence counts that agree with the draws.
struct DataSize {
    int draws = 0;
    int lines = 0;
    int winnings = 0;
};

// Writes a new data file at path through the store. The same size always gives the same file.
void writeGeneratedDataFile(const QString& path, DataSize size);

// A generated data file of that size in a folder of its own for the life of the process, made on
// first use: folder/DRAWKEEP.DAT. Returns the folder.
QString generatedDataFolder(DataSize size);

// A copy of that generated data file in a new folder of its own, for one case: the file is made
// once per run, and no case sees another's writes. Returns the folder.
QString generatedDataCopy(DataSize size);
