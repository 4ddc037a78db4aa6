#include "cli/cli_files.h"

#include "cli/cli_messages.h"
#include "programmer/buffer_file.h"

#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The file's contents, at most `limit` + 1 bytes of them.
std::optional<Bytes> ReadContents(const std::string& file, std::size_t limit, CliOutput& output) {
    Bytes contents;
    const FileOutcome read =
        file == kStandardStream
            ? ReadOpenFileBytes(STDIN_FILENO, InputName(file), contents, limit + 1)
            : ReadFileBytes(file, contents, limit + 1);
    if (!read.ok()) {
        Fail(output, FileFailureText(read));
        return std::nullopt;
    }
    return contents;
}

} // namespace

FileFormat FileFormatOf(const CliOptions& options) {
    if (options.format) {
        return *options.format;
    }
    return options.file == kStandardStream ? FileFormat::Raw : FileFormatOfName(options.file);
}

std::optional<Bytes> ReadImageInput(const CliOptions& options, std::size_t limit,
                                    const std::string& room, EmptyFile empty, CliOutput& output) {
    const std::string name = InputName(options.file);
    const FileFormat format = FileFormatOf(options);
    const bool raw = format == FileFormat::Raw;
    std::optional<Bytes> bytes =
        ReadContents(options.file, raw ? limit : kRecordFileMaxSize, output);
    if (!bytes) {
        return std::nullopt;
    }
    if (!raw) {
        if (bytes->size() > kRecordFileMaxSize) {
            Fail(output, name + " is larger than any " + FormatName(format) + " file of a chip (" +
                             std::to_string(kRecordFileMaxSize) + " bytes): nothing done");
            return std::nullopt;
        }
        ImageDecoding decoded = DecodeImageFile(format, *bytes);
        if (!decoded.bytes) {
            Fail(output, RecordFaultText(name, format, decoded) + ": nothing done");
            return std::nullopt;
        }
        bytes = std::move(decoded.bytes);
    }
    if (bytes->size() > limit) {
        Fail(output,
             name +
                 (raw ? ""
                      : " holds an image of " + std::to_string(bytes->size()) + " bytes, which") +
                 " is larger than " + room + ": nothing done");
        return std::nullopt;
    }
    if (bytes->empty() && empty == EmptyFile::Refused) {
        Fail(output, name + (raw ? " is empty" : " holds no data") + ": nothing done");
        return std::nullopt;
    }
    return bytes;
}

bool WriteImageOutput(const CliOptions& options, std::span<const std::uint8_t> bytes,
                      CliOutput& output) {
    const Bytes contents = EncodeImageFile(FileFormatOf(options), bytes);
    if (options.file == kStandardStream) {
        output.out.write(reinterpret_cast<const char*>(contents.data()),
                         static_cast<std::streamsize>(contents.size()));
        return FlushOutput(output);
    }
    if (const FileOutcome written = WriteFileBytes(options.file, contents); !written.ok()) {
        Fail(output, FileFailureText(written));
        return false;
    }
    return true;
}
