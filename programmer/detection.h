#pragma once
// Finding the devices that answer on the bus and guessing the 24Cxx type from
// how many addresses answered: a 24C02 answers at one address, a 24C04 at two,
// a 24C08 at four, a 24C16 at eight (its block bits travel in the device byte).

#include <string>
#include <vector>

class IIC_line;
struct ProgrammerState;

struct ScanResult {
    std::vector<std::string> addresses; // eight-digit texts, in rising order
    int answered = 0;
};

// Idle -> idle. A STOP first, then for every even address byte 0x10..0xEE a
// START, the byte and a STOP; the bytes acknowledged are listed.
ScanResult ScanBus(IIC_line& line);

// eepPages for a number of answering addresses: 1, 2, 4 or 8, and 0 for any
// other count.
int DetectedPages(int answered);

// The type text for a detection result: the chip's name, "ERROR" for 0.
const char* DetectedTypeName(int pages);

struct Detection {
    ScanResult scan;
    int pages = 0;
    const char* typeName = "";
};

// Scans the bus and records the guess: eepPages and eepCount (pages x 256).
// activeAddress and largeTypePages are left alone.
Detection Detect(IIC_line& line, ProgrammerState& state);
