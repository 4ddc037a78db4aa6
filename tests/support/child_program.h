// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program of ours started as a user starts it, left running while the test
// does something to it (a signal), then waited for: standard input from
// /dev/null, standard output and error into files, optionally as another
// user.

#include "tests/support/as_user.h"

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// How the program ended: its exit status, or the signal that ended it.
struct ProgramEnd {
    int exitStatus = -1; // -1: it did not exit
    int signal = 0;      // 0: no signal ended it
};

class ChildProgram {
public:
    ChildProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::string& outPath, const std::string& errPath,
                 const std::optional<UserIds>& user = {}) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int in = ::open("/dev/null", O_RDONLY);
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
                ::dup2(err, 2) < 0 || (user && !BecomeUser(*user))) {
                ::_exit(126);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;
    ~ChildProgram() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    void signal(int number) const { ::kill(pid_, number); }

    ProgramEnd wait() {
        ProgramEnd end;
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
            ended_ = true;
            if (WIFEXITED(status)) {
                end.exitStatus = WEXITSTATUS(status);
            } else if (WIFSIGNALED(status)) {
                end.signal = WTERMSIG(status);
            }
        }
        return end;
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};
