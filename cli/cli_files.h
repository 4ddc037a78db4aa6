#pragma once
// The FILE of read, write, verify and dump: raw bytes, Intel HEX or
// S-records, or standard input and output for "-".

#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "programmer/image_file_format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class EmptyFile { Refused, Allowed };

// The form of FILE: --format, else the name's ending; "-" is raw unless
// --format names another form.
FileFormat FileFormatOf(const CliOptions& options);

// Reads FILE (standard input for "-") to its end and decodes it. An image of
// more than `limit` bytes is refused (of raw bytes, one byte past the limit
// is read to know), and so is an empty one unless `empty` allows it; `room`
// says in the message what the bytes must fit.
std::optional<std::vector<std::uint8_t>> ReadImageInput(const CliOptions& options,
                                                        std::size_t limit, const std::string& room,
                                                        EmptyFile empty, CliOutput& output);

// Writes the bytes in FILE's form into FILE, or onto `out` for "-".
bool WriteImageOutput(const CliOptions& options, std::span<const std::uint8_t> bytes,
                      CliOutput& output);
