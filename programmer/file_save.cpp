// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/file_save.h"

#include "base/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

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

FileOutcome Failed(const std::string& path, int error) {
    FileOutcome outcome{FileResult::CannotWrite, path, std::strerror(error)};
    outcome.error = error;
    return outcome;
}

// A refusal of our own, in our words, with the errno closest to it.
FileOutcome Refused(const std::string& path, const char* reason, int error) {
    FileOutcome outcome{FileResult::CannotWrite, path, reason};
    outcome.error = error;
    return outcome;
}

FileOutcome Saved(const std::string& path) {
    return {FileResult::Done, path, {}};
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

std::string FolderOf(const fs::path& path) {
    const fs::path folder = path.parent_path();
    return folder.empty() ? "." : folder.string();
}

// A folder that everyone may write into and only owners may remove from
// (/tmp, /var/tmp): whatever stands in it may have been put there by anyone.
bool SharedSticky(const struct stat& folder) {
    return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

// Whether something of `owner`'s in `folder` may have been planted there by
// anyone: the folder is shared and sticky, and neither the user nor the
// folder's owner owns it (the kernel's rule for links and FIFOs there).
bool MayBePlanted(uid_t owner, const struct stat& folder) {
    return SharedSticky(folder) && owner != ::geteuid() && owner != folder.st_uid;
}

// Follows the symbolic links of the name's last part to their end, so that
// each link stays and its target is written; the end need not exist (a
// dangling link names the file to create). A link in a shared sticky folder
// is followed only when the user or the folder's owner owns it, as the kernel
// follows links there.
FileOutcome FollowLinks(const std::string& path, std::string& end) {
    constexpr int kMaxLinks = 40; // as the kernel allows in one path
    fs::path target = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat link {};
        if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            end = target.string();
            return Saved(path);
        }
        struct stat folder {};
        if (::stat(FolderOf(target).c_str(), &folder) != 0) {
            return Failed(path, errno);
        }
        if (MayBePlanted(link.st_uid, folder)) {
            return Refused(path, kUntrustedLink, EACCES); // as the kernel refuses such links
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            end = target.string();
            return Saved(path);
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return Failed(path, ELOOP);
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A temporary file cannot stand beside the target (a folder the user may not
// write) or cannot take its place (another user's file in a sticky folder).
bool NoRoomBeside(int error) {
    return error == EACCES || error == EPERM;
}

// The bytes go to a temporary file beside the target, which takes the
// target's place once every byte is written and flushed. `old` describes the
// file replaced, null for a new one: the new file gets its owner, group and
// mode. Gives nullopt, having changed nothing, where the folder leaves no
// room for the temporary file or the new file cannot have the old one's owner
// and group (the system lets only root give files away, and only into the
// groups the user is in).
std::optional<FileOutcome> Replace(const std::string& path, const std::string& target,
                                   const struct stat* old, std::span<const std::uint8_t> bytes) {
    const fs::path folder = FolderOf(target);
    const std::string name = fs::path(target).filename().string();
    std::string pattern = (folder / ("." + name + ".XXXXXX")).string();
    UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd) {
        if (old != nullptr && NoRoomBeside(errno)) {
            return std::nullopt;
        }
        return Failed(path, errno);
    }
    TemporaryFile temporary(pattern);
    if (old != nullptr && ::fchown(fd.get(), old->st_uid, old->st_gid) != 0) {
        return std::nullopt;
    }
    const mode_t mode = old != nullptr ? old->st_mode & 07777 : NewFileMode();
    // The mode comes after the bytes: a write takes set-id bits away.
    if (!WriteAll(fd.get(), bytes) || ::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0 ||
        !fd.close()) {
        return Failed(path, errno);
    }
    if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
        if (old != nullptr && NoRoomBeside(errno)) {
            return std::nullopt;
        }
        return Failed(path, errno);
    }
    temporary.keep();
    if (UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir) {
        ::fsync(dir.get()); // the rename is durable; failing here loses nothing
    }
    return Saved(path);
}

// Writes over the file behind fd. The room for the new bytes is taken before
// anything changes, so that a full disk refuses the save with the old bytes
// intact; the new bytes then go over the old ones, which keeps that room the
// file's all along, and the file is cut to the new length and flushed.
FileOutcome WriteInPlace(const std::string& path, UniqueFd& fd,
                         std::span<const std::uint8_t> bytes) {
    const auto size = static_cast<off_t>(bytes.size());
    if (size > 0 && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        errno != EOPNOTSUPP) {
        return Failed(path, errno); // a file system that cannot reserve still gets the bytes
    }
    if (!WriteAll(fd.get(), bytes) || ::ftruncate(fd.get(), size) != 0 || ::fsync(fd.get()) != 0 ||
        !fd.close()) {
        return Failed(path, errno);
    }
    return Saved(path);
}

// A FIFO or character device: the bytes are written into it as a stream. The
// kernel follows the name's links (/dev/stdout, /dev/fd/63) by its own rules.
FileOutcome WriteStream(const std::string& path, std::span<const std::uint8_t> bytes) {
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!fd) {
        return Failed(path, errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return Failed(path, errno);
    }
    if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) {
        return Refused(path, kChangedMeanwhile, EAGAIN);
    }
    if (!WriteAll(fd.get(), bytes) || !fd.close()) {
        return Failed(path, errno);
    }
    return Saved(path);
}

} // namespace

FileOutcome WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                           StreamTarget streams) {
    std::string target;
    if (FileOutcome followed = FollowLinks(path, target); !followed.ok()) {
        return followed;
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            return Failed(path, errno);
        }
        // /dev/stdout of a pipe links to "pipe:[...]", no path, yet the
        // kernel finds the pipe behind it: that is a stream, not a new file.
        if (::stat(path.c_str(), &st) != 0) {
            return *Replace(path, target, nullptr, bytes);
        }
    }
    if (S_ISDIR(st.st_mode)) {
        return Failed(path, EISDIR);
    }
    if (!S_ISREG(st.st_mode)) {
        const bool stream = S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode);
        if (!stream || streams != StreamTarget::Written) {
            return Refused(path, kNotRegularFile, EINVAL);
        }
        // Another user's FIFO in /tmp would hand the bytes to whoever reads it.
        struct stat folder {};
        if (S_ISFIFO(st.st_mode) && ::stat(FolderOf(target).c_str(), &folder) == 0 &&
            MayBePlanted(st.st_uid, folder)) {
            return Refused(path, kUntrustedFifo, EACCES);
        }
        return WriteStream(path, bytes);
    }
    // Opening the file for writing asks the system whether this user may
    // write it, by every rule it has (mode, ACLs, read-only mounts); a file
    // the user may not write is not replaced either. O_NONBLOCK: should a
    // FIFO have taken the file's place meanwhile, the open must not hang.
    UniqueFd fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) {
        return Failed(path, errno);
    }
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return Refused(path, kNotRegularFile, EINVAL);
    }
    if (st.st_nlink > 1) {
        struct stat folder {};
        if (::stat(FolderOf(target).c_str(), &folder) != 0) {
            return Failed(path, errno);
        }
        if (!SharedSticky(folder)) {
            return WriteInPlace(path, fd, bytes); // its other names see the new bytes
        }
        if (st.st_uid != ::geteuid()) {
            return Refused(path, kUntrustedHardLink, EACCES);
        }
        // The user's own file, but any of its names may have been planted:
        // the name saved to gets a file of its own.
        std::optional<FileOutcome> replaced = Replace(path, target, &st, bytes);
        return replaced ? *replaced : Failed(path, EACCES);
    }
    if (std::optional<FileOutcome> replaced = Replace(path, target, &st, bytes)) {
        return *replaced;
    }
    return WriteInPlace(path, fd, bytes);
}
