// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/image_origin.h"

ImageOrigin imageOrigin;

void TakeImageOrigin(ImageSource source, std::string file, std::uint8_t fillValue) {
    imageOrigin = {source,
                   std::move(file),
                   fillValue,
                   {},
                   std::make_shared<const ImageSnapshot>(TakeImageSnapshot())};
}

void NoteRecordFileLaidOver(const std::string& file, bool anyDefinedBefore) {
    if (!anyDefinedBefore) {
        TakeImageOrigin(ImageSource::BufferFile, file);
        return;
    }
    imageOrigin.laidOver.push_back(file);
}

int BytesChangedSinceOrigin() {
    return BytesChangedSince(imageOrigin.snapshot.get());
}
