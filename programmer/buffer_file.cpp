#include "programmer/buffer_file.h"

#include "base/unique_fd.h"
#include "programmer/image_origin.h"
#include "programmer/memory_image.h"
#include "state/programmer_state.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

FileOutcome Failed(FileResult result, const std::string& path, int error) {
    return {result, path, std::strerror(error)};
}

// Reads from a descriptor that is open already to its end or `limit` bytes;
// `name` names it in the outcome. A read error leaves `bytes` empty.
FileOutcome ReadOpenFileBytes(int fd, const std::string& name, std::vector<std::uint8_t>& bytes,
                              std::size_t limit) {
    bytes.clear();
    // The buffer grows by 64 KB as the file goes on, up to the limit.
    std::vector<std::uint8_t> read;
    std::size_t done = 0;
    while (done < limit) {
        if (done == read.size()) {
            read.resize(std::min(limit, done + static_cast<std::size_t>(kBufferFileMaxSize)));
        }
        const ssize_t n = ::read(fd, read.data() + done, read.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Failed(FileResult::CannotOpen, name, errno);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    read.resize(done);
    bytes = std::move(read);
    return {FileResult::Done, name, {}};
}

} // namespace

FileOutcome ReadOpenImageFile(int fd, const std::string& name, FileFormat format,
                              std::vector<std::uint8_t>& bytes, std::size_t rawLimit,
                              std::size_t* first) {
    if (first != nullptr) {
        *first = 0;
    }
    if (format == FileFormat::Raw) {
        return ReadOpenFileBytes(fd, name, bytes, rawLimit);
    }
    bytes.clear();
    std::vector<std::uint8_t> contents;
    FileOutcome outcome = ReadOpenFileBytes(fd, name, contents, kRecordFileMaxSize);
    if (!outcome.ok()) {
        return outcome;
    }
    ImageDecoding decoded = DecodeImageFile(format, contents);
    if (!decoded.bytes) {
        outcome.result = FileResult::Malformed;
        outcome.line = decoded.line;
        outcome.fault = decoded.fault;
        return outcome;
    }
    bytes = std::move(*decoded.bytes);
    if (first != nullptr) {
        *first = decoded.first;
    }
    return outcome;
}

FileOutcome ReadImageFile(const std::string& path, FileFormat format,
                          std::vector<std::uint8_t>& bytes, std::size_t rawLimit,
                          std::size_t* first) {
    bytes.clear();
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        return Failed(FileResult::CannotOpen, path, errno);
    }
    return ReadOpenImageFile(fd.get(), path, format, bytes, rawLimit, first);
}

FileOutcome ReadImageFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    return ReadImageFile(path, FileFormatOfName(path), bytes);
}

FileOutcome ReadBufferFile(const std::string& path, ProgrammerState& state) {
    std::vector<std::uint8_t> bytes;
    FileOutcome outcome = ReadImageFile(path, bytes);
    if (outcome.ok()) {
        StoreInImage(bytes);
        state.eepCount = static_cast<std::int32_t>(bytes.size());
        state.bufferFileState = 7;
        imageOrigin = {ImageSource::BufferFile, path};
    }
    return outcome;
}

FileOutcome WriteBufferFile(const std::string& path, ProgrammerState& state) {
    const int count = std::clamp(state.eepCount, 0, kBufferFileMaxSize);
    FileOutcome outcome =
        WriteFileBytes(path, EncodeImageFile(FileFormatOfName(path), CopyFromImage(count)));
    if (outcome.ok()) {
        state.bufferFileState = 7;
        imageOrigin = {ImageSource::BufferFile, path};
        NoteImageWrittenOut();
    }
    return outcome;
}
