#include "programmer/buffer_file.h"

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
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An open file descriptor, closed when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, so that a late write error reported by close is seen.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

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

// The file a save really replaces: the target of a symbolic link, so that
// the link stays.
std::string ResolvedTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string resolved(real);
            std::free(real);
            return resolved;
        }
    }
    return path;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A device or other special file cannot be replaced; it is written in place.
FileOutcome WriteInPlace(const std::string& path, std::span<const std::uint8_t> bytes) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!fd.valid() || !WriteAll(fd.get(), bytes) || !fd.close()) {
        return Failed(FileResult::CannotWrite, path, errno);
    }
    return {FileResult::Done, path, {}};
}

void FlushFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) {
        ::fsync(fd.get()); // the rename is durable; failing here loses nothing
    }
}

} // namespace

FileOutcome ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        return Failed(FileResult::CannotOpen, path, errno);
    }
    std::vector<std::uint8_t> read(kBufferFileMaxSize);
    std::size_t done = 0;
    while (done < read.size()) {
        const ssize_t n = ::read(fd.get(), read.data() + done, read.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Failed(FileResult::CannotOpen, path, errno);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    read.resize(done);
    bytes = std::move(read);
    return {FileResult::Done, path, {}};
}

FileOutcome WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string target = ResolvedTarget(path);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        return Failed(FileResult::CannotWrite, path, EISDIR);
    }
    if (exists && !S_ISREG(st.st_mode)) {
        return WriteInPlace(target, bytes);
    }

    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const std::string name = std::filesystem::path(target).filename().string();
    std::string pattern = (folder / ("." + name + ".XXXXXX")).string();
    FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd.valid()) {
        return Failed(FileResult::CannotWrite, path, errno);
    }
    TemporaryFile temporary(pattern);
    const mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();
    if (::fchmod(fd.get(), mode) != 0 || !WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 ||
        !fd.close() || ::rename(temporary.path().c_str(), target.c_str()) != 0) {
        return Failed(FileResult::CannotWrite, path, errno);
    }
    temporary.keep();
    FlushFolder(folder.string());
    return {FileResult::Done, path, {}};
}

FileOutcome ReadBufferFile(const std::string& path, ProgrammerState& state) {
    std::vector<std::uint8_t> bytes;
    FileOutcome outcome = ReadFileBytes(path, bytes);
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
    FileOutcome outcome = WriteFileBytes(path, CopyFromImage(count));
    if (outcome.ok()) {
        state.bufferFileState = 7;
        imageOrigin = {ImageSource::BufferFile, path};
    }
    return outcome;
}
