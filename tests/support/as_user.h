// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a piece of a test as an ordinary user: in a child process that takes
// the user's ids for good (real and effective, with its groups), so that the
// system treats it as that user in every respect, root's rights gone. Needs
// root to start with.

#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct UserIds {
    uid_t uid = 65534;
    gid_t gid = 65534;
    std::vector<gid_t> groups; // supplementary groups besides gid
};

// Takes the user's ids for good in a child process; false when it could not.
inline bool BecomeUser(const UserIds& ids) {
    std::vector<gid_t> groups{ids.gid};
    groups.insert(groups.end(), ids.groups.begin(), ids.groups.end());
    return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(ids.gid) == 0 &&
           ::setuid(ids.uid) == 0;
}

// What `work` gave back, or nullopt when the ids could not be taken (not
// root) or the child did not end normally.
inline std::optional<std::string> RunAsUser(const UserIds& ids,
                                            const std::function<std::string()>& work) {
    int ends[2] = {-1, -1};
    if (::geteuid() != 0 || ::pipe(ends) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        if (!BecomeUser(ids)) {
            ::_exit(3);
        }
        const std::string answer = work();
        for (std::size_t done = 0; done < answer.size();) {
            const ssize_t n = ::write(ends[1], answer.data() + done, answer.size() - done);
            if (n <= 0) {
                ::_exit(4);
            }
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return answer;
}
