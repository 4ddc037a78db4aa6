#pragma once
// The buffer file ("*.EEP"): the raw bytes of the memory image, 0 to 65536 of
// them, no header. Reading takes at most the first 65536 bytes of a file;
// writing never destroys the file that was there: the bytes go to a temporary
// file in the same folder, which replaces the target only once every byte is
// written and flushed.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ProgrammerState;

enum class FileResult { Done, CannotOpen, CannotWrite };

struct FileOutcome {
    FileResult result = FileResult::Done;
    std::string path;
    std::string reason; // the system's words for what went wrong

    bool ok() const { return result == FileResult::Done; }
};

// The largest buffer file that is read in full.
inline constexpr int kBufferFileMaxSize = 65536;

// Reads the first (up to) 65536 bytes of the file into `bytes`. An open or read
// error gives CannotOpen and leaves `bytes` empty.
FileOutcome ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes);

// Replaces the file with `bytes`: temporary file, flush, rename. A target that
// is a device rather than a regular file is written in place. A failure
// leaves the target as it was and removes the temporary file.
FileOutcome WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);

// "Otwórz bufor...": on success the file's bytes become image bytes 0.., the
// other image bytes keep theirs, eepCount is the number read,
// bufferFileState 7 and the file the image's origin. On failure nothing
// changes.
FileOutcome ReadBufferFile(const std::string& path, ProgrammerState& state);

// "Zapisz bufor...": writes eepCount bytes of the image (at most 65536). On
// success bufferFileState becomes 7 and the file the image's origin; on
// failure nothing changes.
FileOutcome WriteBufferFile(const std::string& path, ProgrammerState& state);
