// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory image that holds the contents of a chip or of a buffer file:
// bytes 0..65534 live in eepBuffer, byte 65535 in eepLastByte, and the bytes
// from 65536 on that the 128 and 256 KiB chips add in eepUpperBuffer. Copies between
// the image and plain byte blocks let a transfer work on a scratch block and
// touch the image only once it has succeeded.
//
// Beside the bytes the image knows which of them are defined: put there by a
// chip load, a file or the user. A chip load or a raw file defines every
// byte; a record file only the bytes its records hold. Bytes that nothing
// defined are never written to a chip.

#include "bus/chip_types.h"
#include "programmer/byte_runs.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

inline constexpr int kEepBufferSize = 0xFFFF;
// The image holds the largest chip: every size limit of the image, its files
// and its views is this one.
inline constexpr int kImageSize = kLargestChipSize;
inline constexpr int kUpperImageStart = 0x10000;
inline constexpr int kBlockSize = 256;

// The image's storage comes cleared from the system (calloc): its pages are
// touched only when a byte is written, so a program that never loads a large
// chip never holds its quarter megabyte.
struct FreeImageStorage {
    void operator()(std::uint8_t* bytes) const;
};
using ImageStorage = std::unique_ptr<std::uint8_t[], FreeImageStorage>;

extern ImageStorage eepBuffer;
extern std::uint8_t eepLastByte;
extern ImageStorage eepUpperBuffer; // image bytes 65536 and up

// Allocates eepBuffer (65535 bytes) and eepUpperBuffer, cleared, if they are
// not there yet.
void AllocateEepBuffer();

// Byte n (0..kImageSize - 1) of the image; eepBuffer must be allocated.
std::uint8_t ImageByte(int n);
void SetImageByte(int n, std::uint8_t value);

// Image bytes 0 .. count - 1 (count 0..kImageSize); eepBuffer must be allocated.
std::vector<std::uint8_t> CopyFromImage(int count);

// Stores bytes as image bytes 0 .. bytes.size() - 1 (at most kImageSize); the
// image's other bytes keep their contents. Every byte of the image counts as
// defined then: a chip load or a raw file.
void StoreInImage(std::span<const std::uint8_t> bytes);

// Lays the runs of `bytes` (indexed by image address) over the image and
// marks them defined; every other byte keeps its contents and whether it was
// defined. What a record file does.
void LayOverImage(const std::vector<ByteRun>& runs, std::span<const std::uint8_t> bytes);

bool ImageByteDefined(int n);
void SetImageByteDefined(int n, bool defined);
bool AnyImageByteDefined();
// The runs of defined bytes among from .. from + count - 1.
std::vector<ByteRun> DefinedRuns(int from, int count);

// The whole image at one moment, to tell later which bytes changed since.
struct ImageSnapshot {
    std::vector<std::uint8_t> bytes;
    std::vector<bool> defined;
};
ImageSnapshot TakeImageSnapshot();
// Whether byte n differs from the snapshot: defined on one side only, or
// defined on both with other values. A null snapshot is an image with no
// byte defined.
bool ByteChangedSince(const ImageSnapshot* snapshot, int n);
// How many bytes differ so.
int BytesChangedSince(const ImageSnapshot* snapshot);

// Counts the times the image was replaced from a chip or a file
// (StoreInImage) and the times it was written out whole to a chip or a file
// (NoteImageWrittenOut), so that a view over it sees both.
std::uint64_t ImageReplacements();
std::uint64_t ImageWriteOuts();
void NoteImageWrittenOut();

// Puts eepLastByte, the defined bytes (none) and the image's origin back to their start-up values
// (tests run many cases in one process). eepBuffer keeps its storage and
// contents.
void ResetMemoryImage();
