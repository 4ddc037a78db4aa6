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

std::optional<Bytes> ReadImageInput(const CliOptions& options, std::size_t limit,
                                    const std::string& room, EmptyFile empty, CliOutput& output) {
    const std::string name = InputName(options.file);
    const FileFormat format = FileFormatOf(options);
    Bytes bytes;
    // One byte past the limit tells a larger file, also from a pipe.
    const FileOutcome read = options.file == kStandardStream
                                 ? ReadOpenImageFile(STDIN_FILENO, name, format, bytes, limit + 1)
                                 : ReadImageFile(options.file, format, bytes, limit + 1);
    if (read.result == FileResult::Malformed) {
        Fail(output, RecordFaultText(name, format, read.line, read.fault) + ": nothing done");
        return std::nullopt;
    }
    if (!read.ok()) {
        Fail(output, FileFailureText(read));
        return std::nullopt;
    }
    const bool raw = format == FileFormat::Raw;
    if (bytes.size() > limit) {
        Fail(output,
             name +
                 (raw ? ""
                      : " holds an image of " + std::to_string(bytes.size()) + " bytes, which") +
                 " is larger than " + room + ": nothing done");
        return std::nullopt;
    }
    if (bytes.empty() && empty == EmptyFile::Refused) {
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
