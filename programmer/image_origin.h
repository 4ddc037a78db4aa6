// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the memory image's contents came from, so that the user can be told
// what a chip write is about to put into the chip.

#include <string>

enum class ImageSource {
    StartUp,    // nothing loaded or opened since the program started: all zeros
    ChipLoad,   // the last "Ładuj"
    BufferFile, // a buffer file opened or saved
};

struct ImageOrigin {
    ImageSource source = ImageSource::StartUp;
    std::string file; // BufferFile: its name as the user chose it
};

extern ImageOrigin imageOrigin;
