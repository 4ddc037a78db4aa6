// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Neither program lends its rights to whoever starts it. Installed set-user-id
// or set-group-id, a program runs with its file owner's rights for any user,
// and these programs read and write any file named on their command line and
// reach I/O ports: so they refuse to run at all when the real and effective
// ids differ, before they touch any file or port. The port is reached through
// the lp group (ppdev) instead.

#include <string>
#include <string_view>
#include <sys/types.h>

struct ProcessIds {
    uid_t realUser = 0;
    uid_t effectiveUser = 0;
    gid_t realGroup = 0;
    gid_t effectiveGroup = 0;
};

ProcessIds CurrentProcessIds();

// The one line the program ends with (exit status 1) when the ids differ,
// "tirvesk-cli: refusing to run set-user-id ...", naming the ids that
// differ; empty when they agree.
std::string BorrowedRightsRefusal(std::string_view program, const ProcessIds& ids);

// What both programs do first: with differing ids, that line on standard
// error and an end at once with status 1 (no exit handler runs with the
// borrowed rights); otherwise nothing.
void EndIfRightsAreBorrowed(std::string_view program);
