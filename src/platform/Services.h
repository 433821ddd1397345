#pragma once

class Clock;
class Dialogs;
class FileDialogs;
class HelpViewer;
class Pointer;
class PrintDialog;
class Printer;
class RandomSource;

// The platform services, handed in at start-up: the real ones in the program, scripted ones in
// tests.
struct Services {
    Dialogs& dialogs;
    Printer& printer;
    HelpViewer& help;
    Clock& clock;
    RandomSource& random;
    Pointer& pointer;
    FileDialogs& files;
    PrintDialog& printDialog;
};
