#include "programmer/buffer_file.h"

#include "base/unique_fd.h"
#include "programmer/image_origin.h"
#include "programmer/memory_image.h"
#include "state/programmer_state.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A temporary file that is removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!kept_) {
            ::unlink(path_.c_str());
        }
    }

    const std::string& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

FileOutcome Failed(FileResult result, const std::string& path, int error) {
    return {result, path, std::strerror(error)};
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file a save writes: symbolic links followed to the end, so that each
// link stays. The end need not exist: a dangling link names the file to
// create. Gives an empty path, with errno set, on a loop of links.
std::string FollowedLinks(const std::string& path) {
    namespace fs = std::filesystem;
    constexpr int kMaxLinks = 40; // as the kernel allows in one path
    fs::path target = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return target.string();
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            return target.string();
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    errno = ELOOP;
    return {};
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the new file the owner and group of the one it replaces, as far as
// the system lets this user; gives back the mode it may keep. A file that
// changes hands loses its set-user-id and set-group-id bits, as chown takes
// them, so that a save never hands out a program running as someone else.
mode_t KeepOwner(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    struct stat now {};
    mode_t mode = old.st_mode & 07777;
    if (::fstat(fd, &now) != 0 || now.st_uid != old.st_uid) {
        mode &= ~(S_ISUID | S_ISGID);
    } else if (now.st_gid != old.st_gid) {
        mode &= ~S_ISGID;
    }
    return mode;
}

// Writes over the file behind fd: emptied, written, flushed to the disk.
FileOutcome WriteInPlace(const std::string& path, UniqueFd& fd,
                         std::span<const std::uint8_t> bytes) {
    if (::ftruncate(fd.get(), 0) != 0 || !WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 ||
        !fd.close()) {
        return Failed(FileResult::CannotWrite, path, errno);
    }
    return {FileResult::Done, path, {}};
}

void FlushFolder(const std::string& folder) {
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) {
        ::fsync(fd.get()); // the rename is durable; failing here loses nothing
    }
}

// A temporary file cannot stand beside the target (a folder the user may not
// write) or cannot take its place (another user's file in a sticky folder).
bool NoRoomBeside(int error) {
    return error == EACCES || error == EPERM;
}

// The bytes go to a temporary file beside the target, which takes the
// target's place once every byte is written and flushed. `old` describes the
// file replaced, null for a new one. Gives nullopt, having changed nothing,
// where the folder leaves no room for the temporary file.
std::optional<FileOutcome> Replace(const std::string& path, const std::string& target,
                                   const struct stat* old, std::span<const std::uint8_t> bytes) {
    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const std::string name = std::filesystem::path(target).filename().string();
    std::string pattern = (folder / ("." + name + ".XXXXXX")).string();
    UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd) {
        if (old != nullptr && NoRoomBeside(errno)) {
            return std::nullopt;
        }
        return Failed(FileResult::CannotWrite, path, errno);
    }
    TemporaryFile temporary(pattern);
    const mode_t mode = old != nullptr ? KeepOwner(fd.get(), *old) : NewFileMode();
    // The mode comes after the bytes: a write takes set-id bits away.
    if (!WriteAll(fd.get(), bytes) || ::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0 ||
        !fd.close()) {
        return Failed(FileResult::CannotWrite, path, errno);
    }
    if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
        if (old != nullptr && NoRoomBeside(errno)) {
            return std::nullopt;
        }
        return Failed(FileResult::CannotWrite, path, errno);
    }
    temporary.keep();
    FlushFolder(folder.string());
    return FileOutcome{FileResult::Done, path, {}};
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

FileOutcome WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string target = FollowedLinks(path);
    if (target.empty()) {
        return Failed(FileResult::CannotWrite, path, errno);
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            return Failed(FileResult::CannotWrite, path, errno);
        }
        // /dev/stdout of a pipe links to "pipe:[...]", no path, yet the
        // kernel finds the pipe behind it: that is refused below, not created.
        if (::stat(path.c_str(), &st) != 0) {
            return *Replace(path, target, nullptr, bytes);
        }
    }
    if (S_ISDIR(st.st_mode)) {
        return Failed(FileResult::CannotWrite, path, EISDIR);
    }
    if (!S_ISREG(st.st_mode)) {
        return {FileResult::CannotWrite, path, kNotRegularFile};
    }
    // Opening the file for writing asks the system whether this user may
    // write it, by every rule it has (mode, ACLs, read-only mounts); a file
    // the user may not write is not replaced either. O_NONBLOCK: should a
    // FIFO have taken the file's place meanwhile, the open must not hang.
    UniqueFd fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) {
        return Failed(FileResult::CannotWrite, path, errno);
    }
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return {FileResult::CannotWrite, path, kNotRegularFile};
    }
    // A file with other names keeps them only when written in place.
    if (st.st_nlink == 1) {
        if (std::optional<FileOutcome> replaced = Replace(path, target, &st, bytes)) {
            return *replaced;
        }
    }
    return WriteInPlace(path, fd, bytes);
}

FileOutcome ReadOpenImageFile(int fd, const std::string& name, FileFormat format,
                              std::vector<std::uint8_t>& bytes, std::size_t rawLimit,
                              std::vector<ByteRun>* runs) {
    if (runs != nullptr) {
        runs->clear();
    }
    if (format == FileFormat::Raw) {
        FileOutcome outcome = ReadOpenFileBytes(fd, name, bytes, rawLimit);
        if (runs != nullptr && !bytes.empty()) {
            runs->push_back({0, static_cast<int>(bytes.size())});
        }
        return outcome;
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
    if (runs != nullptr) {
        *runs = std::move(decoded.runs);
    }
    return outcome;
}

FileOutcome ReadImageFile(const std::string& path, FileFormat format,
                          std::vector<std::uint8_t>& bytes, std::size_t rawLimit,
                          std::vector<ByteRun>* runs) {
    bytes.clear();
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        return Failed(FileResult::CannotOpen, path, errno);
    }
    return ReadOpenImageFile(fd.get(), path, format, bytes, rawLimit, runs);
}

FileOutcome ReadImageFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    return ReadImageFile(path, FileFormatOfName(path), bytes);
}

FileOutcome ReadBufferFile(const std::string& path, ProgrammerState& state,
                           const RecordFormChoice& choose) {
    FileFormat format = FileFormatOfName(path);
    std::vector<std::uint8_t> bytes;
    std::vector<ByteRun> runs;
    FileOutcome outcome = ReadImageFile(path, format, bytes, kBufferFileMaxSize, &runs);
    if (!outcome.ok()) {
        return outcome;
    }
    if (format == FileFormat::Raw && choose) {
        if (const std::optional<FileFormat> form = RecordFormOf(bytes)) {
            const std::optional<FileFormat> chosen = choose(*form);
            if (!chosen) {
                return {FileResult::Cancelled, path, {}};
            }
            if (*chosen != FileFormat::Raw) {
                format = *chosen;
                ImageDecoding decoded = DecodeImageFile(format, bytes);
                bytes = std::move(*decoded.bytes);
                runs = std::move(decoded.runs);
            }
        }
    }
    if (format == FileFormat::Raw) {
        StoreInImage(bytes);
        state.eepCount = static_cast<std::int32_t>(bytes.size());
        TakeImageOrigin(ImageSource::BufferFile, path);
    } else {
        const bool anyDefined = AnyImageByteDefined();
        LayOverImage(runs, bytes);
        state.eepCount = std::max(state.eepCount, static_cast<std::int32_t>(bytes.size()));
        NoteRecordFileLaidOver(path, anyDefined);
    }
    state.bufferFileState = 7;
    return outcome;
}

FileOutcome WriteBufferFile(const std::string& path, ProgrammerState& state) {
    const int count = std::clamp(state.eepCount, 0, kBufferFileMaxSize);
    const FileFormat format = FileFormatOfName(path);
    std::vector<std::uint8_t> bytes = CopyFromImage(count);
    const std::vector<ByteRun> runs = DefinedRuns(0, count);
    const int gaps = count - BytesInRuns(runs);
    if (format == FileFormat::Raw && gaps > 0) {
        // A raw file has no gaps: what nothing defined reads as erased.
        std::vector<std::uint8_t> filled(bytes.size(), 0xFF);
        for (const ByteRun& run : runs) {
            std::copy_n(bytes.begin() + run.from, run.count, filled.begin() + run.from);
        }
        bytes = std::move(filled);
    }
    FileOutcome outcome = WriteFileBytes(path, EncodeImageRuns(format, bytes, runs));
    if (outcome.ok()) {
        outcome.gapBytes = format == FileFormat::Raw ? gaps : 0;
        state.bufferFileState = 7;
        TakeImageOrigin(ImageSource::BufferFile, path);
        NoteImageWrittenOut();
    }
    return outcome;
}
