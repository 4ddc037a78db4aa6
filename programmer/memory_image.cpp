#include "programmer/memory_image.h"

#include "programmer/image_origin.h"

#include <algorithm>
#include <cassert>

std::unique_ptr<std::uint8_t[]> eepBuffer;
std::uint8_t eepLastByte = 0;
std::unique_ptr<std::uint8_t[]> eepUpperBuffer;

namespace {
std::uint64_t replacements = 0;
std::uint64_t writeOuts = 0;

constexpr std::size_t kUpperSize = kImageSize - kUpperImageStart;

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
        eepBuffer = std::make_unique<std::uint8_t[]>(kEepBufferSize);
    }
    if (!eepUpperBuffer) {
        eepUpperBuffer = std::make_unique<std::uint8_t[]>(kUpperSize);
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
