// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The FILE of read, write, verify and dump: raw bytes, Intel HEX or
// S-records, or standard input and output for "-". Raw bytes carry no
// addresses: they go from the start of the chip or of --range. Records carry
// their own: their bytes go where the records say.

#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "programmer/image_file_format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class EmptyFile { Refused, Allowed };
// Whether raw input that holds nothing but sound records (text meant as
// records, e.g. Intel HEX saved as .eep) is refused: it is, where it would go
// into a chip as its text, unless --format says raw.
enum class RecordText { Refused, Allowed };

// The form of FILE: --format, else the name's ending; "-" is raw unless
// --format names another form.
FileFormat FileFormatOf(const CliOptions& options);

// A file's bytes and the chip address the first of them belongs at, and the
// runs of chip addresses the file defines: all its bytes for raw contents,
// the records' data for a record file (its gaps are not the file's).
struct InputImage {
    std::vector<std::uint8_t> bytes;
    int at = 0;
    std::vector<ByteRun> runs;
};

// The runs' bytes of `image` (image.bytes from image.at on) at their chip
// addresses: the block the run functions take.
std::vector<std::uint8_t> AtChipAddresses(const InputImage& image);

// Reads FILE (standard input for "-") to its end and decodes it. Raw bytes
// start at room.from; a record file's bytes at the lowest address its records
// write, up to the highest (gaps between records are 0xff and in no run). Bytes that do not
// fit within `room` are refused (of raw bytes, one byte past it is read to
// know), and so is a file without bytes unless `empty` allows it; `roomText`
// names the room in the message.
std::optional<InputImage> ReadImageInput(const CliOptions& options, const ByteRange& room,
                                         const std::string& roomText, EmptyFile empty,
                                         CliOutput& output,
                                         RecordText recordText = RecordText::Allowed);

// Whether FILE is the program's standard output: "-", or a name for the same
// file or pipe (/dev/stdout, /proc/self/fd/1).
bool IsStandardOutput(const std::string& file);

// Writes the bytes of chip addresses origin.. in FILE's form into FILE, or
// onto `out` for "-". A FIFO or character device (a pipe into a program,
// /dev/stdout) is written as a stream; a regular file is replaced.
bool WriteImageOutput(const CliOptions& options, std::span<const std::uint8_t> bytes, int origin,
                      CliOutput& output);
