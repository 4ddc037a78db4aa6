#include "cli/cli_files.h"

#include "cli/cli_messages.h"
#include "programmer/buffer_file.h"

#include <unistd.h>

using Bytes = std::vector<std::uint8_t>;

FileFormat FileFormatOf(const CliOptions& options) {
    if (options.format) {
        return *options.format;
    }
    return options.file == kStandardStream ? FileFormat::Raw : FileFormatOfName(options.file);
}

std::optional<InputImage> ReadImageInput(const CliOptions& options, const ByteRange& room,
                                         const std::string& roomText, EmptyFile empty,
                                         CliOutput& output) {
    const std::string name = InputName(options.file);
    const FileFormat format = FileFormatOf(options);
    const auto limit = static_cast<std::size_t>(room.count);
    InputImage image;
    std::size_t first = 0;
    // One byte past the limit tells a larger file, also from a pipe.
    const FileOutcome read =
        options.file == kStandardStream
            ? ReadOpenImageFile(STDIN_FILENO, name, format, image.bytes, limit + 1, &first)
            : ReadImageFile(options.file, format, image.bytes, limit + 1, &first);
    if (!read.ok()) {
        Fail(output, FileFailureText(read, format));
        return std::nullopt;
    }
    if (format == FileFormat::Raw) {
        image.at = room.from;
        if (image.bytes.size() > limit) {
            Fail(output, name + " is larger than " + roomText + ": nothing done");
            return std::nullopt;
        }
    } else {
        image.bytes.erase(image.bytes.begin(),
                          image.bytes.begin() + static_cast<std::ptrdiff_t>(first));
        image.at = static_cast<int>(first);
        const bool inside =
            image.at >= room.from &&
            image.at + image.bytes.size() <= static_cast<std::size_t>(room.from) + limit;
        if (!image.bytes.empty() && !inside) {
            Fail(output, name + " holds bytes at " + SpanText(image.at, image.bytes.size()) +
                             ", outside " + roomText + ": nothing done");
            return std::nullopt;
        }
    }
    if (image.bytes.empty() && empty == EmptyFile::Refused) {
        Fail(output, name + (format == FileFormat::Raw ? " is empty" : " holds no data") +
                         ": nothing done");
        return std::nullopt;
    }
    return image;
}

bool WriteImageOutput(const CliOptions& options, std::span<const std::uint8_t> bytes, int origin,
                      CliOutput& output) {
    const FileFormat format = FileFormatOf(options);
    const Bytes contents = EncodeImageFile(format, bytes, static_cast<std::size_t>(origin));
    if (options.file == kStandardStream) {
        output.out.write(reinterpret_cast<const char*>(contents.data()),
                         static_cast<std::streamsize>(contents.size()));
        return FlushOutput(output);
    }
    if (const FileOutcome written = WriteFileBytes(options.file, contents, StreamTarget::Written);
        !written.ok()) {
        Fail(output, FileFailureText(written, format));
        return false;
    }
    return true;
}
