#include "cli/cli_output.h"

#include "cli/progress_line.h"

#include <cerrno>
#include <cstring>

int Fail(CliOutput& output, const std::string& message, int status) {
    output.progress.end();
    output.err << "tirvesk-cli: " << message << '\n';
    return status;
}

bool FlushOutput(CliOutput& output) {
    errno = 0;
    output.out.flush();
    if (output.out) {
        return true;
    }
    const int error = errno;
    if (output.outputFailed) {
        return false;
    }
    output.outputFailed = true;
    Fail(output, std::string("cannot write standard output") +
                     (error != 0 ? std::string(": ") + std::strerror(error) : ""));
    return false;
}
