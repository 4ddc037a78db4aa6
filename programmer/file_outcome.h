#pragma once
// How reading or writing a buffer file ended: done, or what failed, with the
// file and the system's words for why.

#include "programmer/image_file_format.h"

#include <string>

enum class FileResult { Done, CannotOpen, CannotWrite, Malformed };

struct FileOutcome {
    FileResult result = FileResult::Done;
    std::string path;
    std::string reason; // the system's words for what went wrong
    // Malformed: the line of the file that is no sound record, and why.
    int line = 0;
    RecordFault fault = RecordFault::BadRecord;

    bool ok() const { return result == FileResult::Done; }
};
