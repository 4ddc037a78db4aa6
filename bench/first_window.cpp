// SPDX-License-Identifier: GPL-3.0-or-later
// Times a windowed program's start as its user sees it: from just before it
// is executed to the moment the X server maps its first top-level window,
// and reads its resident memory (VmRSS) at that moment; then ends it. Runs it
// RUNS times and prints the medians. Run it on a display of its own, e.g.
//   xvfb-run -a build/default/bench/first_window 20 build/default/app/tirvesk
// beside the same for build/default/bench/bare_window.

#include <X11/Xlib.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Start {
    double ms = 0;
    long rssKib = 0;
};

long ResidentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// Waits up to `seconds` for the next map of a top-level window; false on
// timeout.
bool AwaitMap(Display* display, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                return true;
            }
        }
        const auto left = end - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) {
            return false;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval wait{static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
        select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &wait);
    }
}

bool RunOnce(Display* display, char** argv, Start& start) {
    XSync(display, True); // nothing left over from the run before
    const auto before = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        std::perror(argv[0]);
        std::_Exit(127);
    }
    if (pid < 0) {
        std::perror("fork");
        return false;
    }
    const bool mapped = AwaitMap(display, 30);
    const auto at = std::chrono::steady_clock::now();
    start.rssKib = ResidentKib(pid);
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    start.ms = std::chrono::duration<double, std::milli>(at - before).count();
    return mapped;
}

template <class T> T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: first_window RUNS PROGRAM [ARG]...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_window: no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    std::vector<double> ms;
    std::vector<long> rss;
    for (int i = 0; i < std::atoi(argv[1]); ++i) {
        Start start;
        if (!RunOnce(display, argv + 2, start)) {
            std::fprintf(stderr, "first_window: %s showed no window\n", argv[2]);
            return 1;
        }
        ms.push_back(start.ms);
        rss.push_back(start.rssKib);
    }
    std::printf("%s: exec to first window %.1f ms, resident %ld KiB (medians of %zu)\n", argv[2],
                Median(ms), Median(rss), ms.size());
    XCloseDisplay(display);
    return 0;
}
