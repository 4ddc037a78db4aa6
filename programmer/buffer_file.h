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
// to kRecordFileMaxSize and decoded. `first`, when given, receives the address
// where the file's data begins (a record file's lowest address; 0 for raw).
FileOutcome ReadImageFile(const std::string& path, FileFormat format,
                          std::vector<std::uint8_t>& bytes,
                          std::size_t rawLimit = kBufferFileMaxSize, std::size_t* first = nullptr);

// The same from a descriptor that is open already (standard input, a pipe);
// `name` names it in the outcome.
FileOutcome ReadOpenImageFile(int fd, const std::string& name, FileFormat format,
                              std::vector<std::uint8_t>& bytes,
                              std::size_t rawLimit = kBufferFileMaxSize,
                              std::size_t* first = nullptr);

// "Otwórz bufor...": on success the file's bytes become image bytes 0.., the
// other image bytes keep theirs, eepCount is the number read (for a record
// file, one past its highest address), bufferFileState 7 and the file the
// image's origin. On failure nothing changes.
FileOutcome ReadBufferFile(const std::string& path, ProgrammerState& state);

// "Zapisz bufor...": writes eepCount bytes of the image (at most kImageSize) in the
// form the name asks for. On success bufferFileState becomes 7 and the file
// the image's origin; on failure nothing changes.
FileOutcome WriteBufferFile(const std::string& path, ProgrammerState& state);
