#include "programmer/memory_image.h"

#include "programmer/image_origin.h"

#include <algorithm>
#include <cassert>

std::unique_ptr<std::uint8_t[]> eepBuffer;
std::uint8_t eepLastByte = 0;

namespace {
std::uint64_t replacements = 0;
std::uint64_t writeOuts = 0;
} // namespace

void AllocateEepBuffer() {
    if (!eepBuffer) {
        eepBuffer = std::make_unique<std::uint8_t[]>(kEepBufferSize);
    }
}

std::uint8_t ImageByte(int n) {
    assert(n >= 0 && n < kImageSize && eepBuffer);
    return n < kEepBufferSize ? eepBuffer[static_cast<std::size_t>(n)] : eepLastByte;
}

void SetImageByte(int n, std::uint8_t value) {
    assert(n >= 0 && n < kImageSize && eepBuffer);
    if (n < kEepBufferSize) {
        eepBuffer[static_cast<std::size_t>(n)] = value;
    } else {
        eepLastByte = value;
    }
}

std::vector<std::uint8_t> CopyFromImage(int count) {
    assert(count >= 0 && count <= kImageSize && eepBuffer);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    const int inBuffer = std::min(count, kEepBufferSize);
    std::copy_n(eepBuffer.get(), inBuffer, bytes.begin());
    if (count > kEepBufferSize) {
        bytes[kEepBufferSize] = eepLastByte;
    }
    return bytes;
}

void StoreInImage(std::span<const std::uint8_t> bytes) {
    assert(bytes.size() <= static_cast<std::size_t>(kImageSize) && eepBuffer);
    const std::size_t inBuffer = std::min(bytes.size(), static_cast<std::size_t>(kEepBufferSize));
    std::copy_n(bytes.begin(), inBuffer, eepBuffer.get());
    if (bytes.size() > static_cast<std::size_t>(kEepBufferSize)) {
        eepLastByte = bytes[kEepBufferSize];
    }
    ++replacements;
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
    imageOrigin = {};
}
