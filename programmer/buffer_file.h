// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The buffer file ("*.EEP"): the raw bytes of the memory image, 0 to
// kImageSize (256 KiB) of them, no header; or, by the name's ending, the image
// as Intel HEX or S-records (image_file_format). Reading takes at most the
// first kImageSize bytes of a file; writing goes through WriteFileBytes
// (file_save.h), which never destroys the file that was there.

#include "programmer/file_outcome.h"
#include "programmer/file_save.h"
#include "programmer/image_file_format.h"
#include "programmer/memory_image.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct ProgrammerState;

// The largest buffer file that is read in full.
inline constexpr int kBufferFileMaxSize = kImageSize;
// The most of a text-form file that is read: far more than any 64 KB image
// takes as records.
inline constexpr std::size_t kRecordFileMaxSize = 16 << 20;

// The image bytes a buffer file holds, in the form its name asks for. An open
// or read error gives CannotOpen, a text form that is no sound record file
// Malformed; both leave `bytes` empty.
FileOutcome ReadImageFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// The same in the given form: raw bytes up to `rawLimit`, a text form read up
// to kRecordFileMaxSize and decoded. `runs`, when given, receives the runs of
// bytes the file defines (a record file's data; all of raw bytes).
FileOutcome ReadImageFile(const std::string& path, FileFormat format,
                          std::vector<std::uint8_t>& bytes,
                          std::size_t rawLimit = kBufferFileMaxSize,
                          std::vector<ByteRun>* runs = nullptr);

// The same from a descriptor that is open already (standard input, a pipe);
// `name` names it in the outcome.
FileOutcome ReadOpenImageFile(int fd, const std::string& name, FileFormat format,
                              std::vector<std::uint8_t>& bytes,
                              std::size_t rawLimit = kBufferFileMaxSize,
                              std::vector<ByteRun>* runs = nullptr);

// Asked when a file to be read as raw bytes holds nothing but sound records of
// `form`: the form to read it in (Raw or `form`), or nothing to leave it.
using RecordFormChoice = std::function<std::optional<FileFormat>(FileFormat form)>;

// "Otwórz bufor...": on success a raw file's bytes become image bytes 0..,
// the other image bytes keep theirs, every byte counts as defined, eepCount
// is the number read, and the file is the image's origin. A record file's
// data is laid over the image (every other byte keeps its contents and
// whether it was defined), eepCount grows to one past its highest address,
// and the file becomes the origin when no byte was defined before, else it
// joins the files laid over it. bufferFileState becomes FileUsed. A raw file that
// holds nothing but records is read in the form `choose` gives (without
// one, as raw bytes). On failure or Cancelled nothing changes.
FileOutcome ReadBufferFile(const std::string& path, ProgrammerState& state,
                           const RecordFormChoice& choose = {});

// "Zapisz bufor...": writes eepCount bytes of the image (at most kImageSize)
// in the form the name asks for: records for the defined bytes only, raw
// bytes with 0xFF for the bytes nothing defined (their number in gapBytes).
// On success bufferFileState becomes FileUsed and the file the image's origin; on
// failure nothing changes.
FileOutcome WriteBufferFile(const std::string& path, ProgrammerState& state);
