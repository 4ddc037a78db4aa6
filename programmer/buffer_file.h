#pragma once
// The buffer file ("*.EEP"): the raw bytes of the memory image, 0 to 65536 of
// them, no header; or, by the name's ending, the image as Intel HEX or
// S-records (image_file_format). Reading takes at most the first 65536 bytes of a file;
// writing never destroys the file that was there: the bytes go to a temporary
// file in the same folder, which replaces the target only once every byte is
// written and flushed.

#include "programmer/image_file_format.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ProgrammerState;

enum class FileResult { Done, CannotOpen, CannotWrite, Malformed };

struct FileOutcome {
    FileResult result = FileResult::Done;
    std::string path;
    std::string reason; // the system's words for what went wrong
    // Malformed: the line of the file that is no sound record, and why.
    int line = 0;
    RecordFault fault = RecordFault::BadRecord;

    bool ok() const { return result == FileResult::Done; }
};

// The largest buffer file that is read in full.
inline constexpr int kBufferFileMaxSize = 65536;
// The most of a text-form file that is read: far more than any 64 KB image
// takes as records.
inline constexpr std::size_t kRecordFileMaxSize = 16 << 20;

// Reads the first (up to) `limit` bytes of the file into `bytes`. An open or
// read error gives CannotOpen and leaves `bytes` empty.
FileOutcome ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes,
                          std::size_t limit = kBufferFileMaxSize);

// Replaces the file with `bytes`: temporary file, flush, rename. A target that
// is a device rather than a regular file is written in place. A failure
// leaves the target as it was and removes the temporary file.
FileOutcome WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);

// The image bytes a buffer file holds, in the form its name asks for; a text
// form that is no sound record file gives Malformed and leaves `bytes` empty.
FileOutcome ReadImageFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// "Otwórz bufor...": on success the file's bytes become image bytes 0.., the
// other image bytes keep theirs, eepCount is the number read (for a record
// file, one past its highest address), bufferFileState 7 and the file the
// image's origin. On failure nothing changes.
FileOutcome ReadBufferFile(const std::string& path, ProgrammerState& state);

// "Zapisz bufor...": writes eepCount bytes of the image (at most 65536) in the
// form the name asks for. On success bufferFileState becomes 7 and the file
// the image's origin; on failure nothing changes.
FileOutcome WriteBufferFile(const std::string& path, ProgrammerState& state);
