// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving a file without ever losing the one that was there. The new bytes go
// to a temporary file beside the target, which takes its place once every
// byte is written and flushed; where that would change the file's owner,
// group or other names, the file is written in place instead, but only once
// the room for every new byte is reserved. Links in folders that everyone may
// write are followed by the kernel's own rules for them, so that nobody can
// steer a save by planting a link in /tmp.

#include "programmer/file_outcome.h"

#include <cstdint>
#include <span>
#include <string>

// What a save does with a FIFO or a character device as its target (a pipe
// into a program, /dev/stdout, /dev/null).
enum class StreamTarget {
    Refused, // the window: a buffer file is a regular file
    Written, // the command line: the bytes are written into it as they are
};

// The reason given when the target is a FIFO, a device or any other file that
// is not a regular one, where such targets are refused.
inline constexpr const char* kNotRegularFile = "Not a regular file";
// A symbolic link in a sticky folder that everyone may write (/tmp), owned by
// neither the user nor the folder's owner: anyone may have planted it there.
inline constexpr const char* kUntrustedLink =
    "Symbolic link in a shared sticky folder, owned by neither the user nor the folder's owner";
// A file of another user with further names, in such a folder: the name may
// be a hard link that anyone planted there.
inline constexpr const char* kUntrustedHardLink =
    "File with further names in a shared sticky folder, owned by another user";
// Another user's FIFO in such a folder, not its owner's: whoever made it
// would read the bytes (the kernel's protected_fifos rule).
inline constexpr const char* kUntrustedFifo =
    "FIFO in a shared sticky folder, owned by neither the user nor the folder's owner";
// A stream that turned into another kind of file while it was being opened.
inline constexpr const char* kChangedMeanwhile = "The file changed while it was being saved";

// Writes `bytes` as the file's new contents.
// - A file the user may not write is refused with the system's reason.
// - A symbolic link is followed to its end, which is written or created;
//   a link in a sticky folder that everyone may write is followed only when
//   the user or the folder's owner owns it (the kernel's protected_symlinks
//   rule), else the save is refused.
// - A new file, or a regular file with one name in a folder the user may
//   write, is replaced atomically: temporary file, flush, rename; the new
//   file keeps the old one's mode, owner and group.
// - Written in place: a file with further (hard) links, one in a folder that
//   has no room for a temporary file, and one whose owner or group the user
//   cannot give a new file (another user's file, a group the user is not
//   in). The room for the new bytes is reserved first; where the disk has
//   none, the save is refused and the file is as it was. The bytes then go
//   over the old ones, the file is cut to the new length and flushed.
// - In a sticky folder that everyone may write, a file with further names is
//   refused when another user owns it (the protected_hardlinks rule), and
//   replaced, never written through, when the user owns it.
// - A folder, a block device and a socket are refused; a FIFO or character
//   device is refused or written as `streams` says, but never another
//   user's FIFO in a sticky folder that everyone may write.
// A refused or failed save creates nothing and leaves the target as it was
// (a failure while writing in place excepted, once the room was had).
FileOutcome WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                           StreamTarget streams = StreamTarget::Refused);
