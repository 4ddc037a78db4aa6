// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the memory image's contents came from and what happened to them
// since, so that the user can be told what a chip write is about to put into
// the chip: the source (a chip load, a file, a fill of the whole image), the
// record files laid over it, and how many bytes differ from what the source
// left.

#include "programmer/memory_image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class ImageSource {
    StartUp,    // nothing loaded, opened or filled since the program started
    ChipLoad,   // the last "Ładuj"
    BufferFile, // a buffer file opened or saved
    Fill,       // the whole image filled from its start with one value
};

struct ImageOrigin {
    ImageSource source = ImageSource::StartUp;
    std::string file;           // BufferFile: its name as the user chose it
    std::uint8_t fillValue = 0; // Fill: the value
    // Record files opened over the source since, in order.
    std::vector<std::string> laidOver;
    // The image as the source left it; null: no byte defined (start-up).
    std::shared_ptr<const ImageSnapshot> snapshot;
};

extern ImageOrigin imageOrigin;

// The image as it is now is what `source` put there: the changes are counted
// from here on.
void TakeImageOrigin(ImageSource source, std::string file = {}, std::uint8_t fillValue = 0);

// A record file was laid over the image: it becomes the source when no byte
// was defined before, else it joins the files laid over the source.
void NoteRecordFileLaidOver(const std::string& file, bool anyDefinedBefore);

// The bytes that differ from what the source left (typed, filled, laid over).
int BytesChangedSinceOrigin();
