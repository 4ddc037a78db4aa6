// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/memory_image.h"

#include "programmer/image_origin.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <new>

ImageStorage eepBuffer;
std::uint8_t eepLastByte = 0;
ImageStorage eepUpperBuffer;

void FreeImageStorage::operator()(std::uint8_t* bytes) const {
    std::free(bytes);
}

namespace {
std::uint64_t replacements = 0;
std::uint64_t writeOuts = 0;
std::vector<bool> definedBytes(static_cast<std::size_t>(kImageSize));

constexpr std::size_t kUpperSize = kImageSize - kUpperImageStart;

ImageStorage ClearedStorage(std::size_t size) {
    auto* bytes = static_cast<std::uint8_t*>(std::calloc(size, 1));
    if (bytes == nullptr) {
        throw std::bad_alloc();
    }
    return ImageStorage(bytes);
}

// Where image byte n lives.
std::uint8_t& Cell(int n) {
    assert(n >= 0 && n < kImageSize && eepBuffer && eepUpperBuffer);
    if (n < kEepBufferSize) {
        return eepBuffer[static_cast<std::size_t>(n)];
    }
    if (n < kUpperImageStart) {
        return eepLastByte;
    }
    return eepUpperBuffer[static_cast<std::size_t>(n - kUpperImageStart)];
}
} // namespace

void AllocateEepBuffer() {
    if (!eepBuffer) {
        eepBuffer = ClearedStorage(kEepBufferSize);
    }
    if (!eepUpperBuffer) {
        eepUpperBuffer = ClearedStorage(kUpperSize);
    }
}

std::uint8_t ImageByte(int n) {
    return Cell(n);
}

void SetImageByte(int n, std::uint8_t value) {
    Cell(n) = value;
}

std::vector<std::uint8_t> CopyFromImage(int count) {
    assert(count >= 0 && count <= kImageSize && eepBuffer && eepUpperBuffer);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    const int inBuffer = std::min(count, kEepBufferSize);
    std::copy_n(eepBuffer.get(), inBuffer, bytes.begin());
    if (count > kEepBufferSize) {
        bytes[kEepBufferSize] = eepLastByte;
    }
    if (count > kUpperImageStart) {
        std::copy_n(eepUpperBuffer.get(), count - kUpperImageStart,
                    bytes.begin() + kUpperImageStart);
    }
    return bytes;
}

void StoreInImage(std::span<const std::uint8_t> bytes) {
    assert(bytes.size() <= static_cast<std::size_t>(kImageSize) && eepBuffer && eepUpperBuffer);
    const std::size_t inBuffer = std::min(bytes.size(), static_cast<std::size_t>(kEepBufferSize));
    std::copy_n(bytes.begin(), inBuffer, eepBuffer.get());
    if (bytes.size() > static_cast<std::size_t>(kEepBufferSize)) {
        eepLastByte = bytes[kEepBufferSize];
    }
    if (bytes.size() > static_cast<std::size_t>(kUpperImageStart)) {
        std::copy(bytes.begin() + kUpperImageStart, bytes.end(), eepUpperBuffer.get());
    }
    definedBytes.assign(definedBytes.size(), true);
    ++replacements;
}

void LayOverImage(const std::vector<ByteRun>& runs, std::span<const std::uint8_t> bytes) {
    for (const ByteRun& run : runs) {
        assert(run.from >= 0 && static_cast<std::size_t>(run.end()) <= bytes.size());
        for (int n = run.from; n < run.end(); ++n) {
            SetImageByte(n, bytes[static_cast<std::size_t>(n)]);
            definedBytes[static_cast<std::size_t>(n)] = true;
        }
    }
    ++replacements;
}

bool ImageByteDefined(int n) {
    assert(n >= 0 && n < kImageSize);
    return definedBytes[static_cast<std::size_t>(n)];
}

void SetImageByteDefined(int n, bool defined) {
    assert(n >= 0 && n < kImageSize);
    definedBytes[static_cast<std::size_t>(n)] = defined;
}

bool AnyImageByteDefined() {
    return std::find(definedBytes.begin(), definedBytes.end(), true) != definedBytes.end();
}

std::vector<ByteRun> DefinedRuns(int from, int count) {
    return RunsOfFlags(definedBytes, from, count);
}

ImageSnapshot TakeImageSnapshot() {
    return {CopyFromImage(kImageSize), definedBytes};
}

bool ByteChangedSince(const ImageSnapshot* snapshot, int n) {
    const auto i = static_cast<std::size_t>(n);
    const bool wasDefined = snapshot != nullptr && snapshot->defined[i];
    if (definedBytes[i] != wasDefined) {
        return true;
    }
    return wasDefined && ImageByte(n) != snapshot->bytes[i];
}

int BytesChangedSince(const ImageSnapshot* snapshot) {
    int changed = 0;
    for (int n = 0; n < kImageSize; ++n) {
        changed += ByteChangedSince(snapshot, n) ? 1 : 0;
    }
    return changed;
}

std::uint64_t ImageReplacements() {
    return replacements;
}

std::uint64_t ImageWriteOuts() {
    return writeOuts;
}

void NoteImageWrittenOut() {
    ++writeOuts;
}

void ResetMemoryImage() {
    eepLastByte = 0;
    definedBytes.assign(definedBytes.size(), false);
    imageOrigin = {};
}
