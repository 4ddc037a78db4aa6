// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/borrowed_rights.h"

#include <cstdlib>
#include <iostream>
#include <unistd.h>

ProcessIds CurrentProcessIds() {
    return {::getuid(), ::geteuid(), ::getgid(), ::getegid()};
}

std::string BorrowedRightsRefusal(std::string_view program, const ProcessIds& ids) {
    std::string differing;
    if (ids.realUser != ids.effectiveUser) {
        differing = "real user " + std::to_string(ids.realUser) + ", effective user " +
                    std::to_string(ids.effectiveUser);
    }
    if (ids.realGroup != ids.effectiveGroup) {
        differing += (differing.empty() ? "" : "; ") + std::string("real group ") +
                     std::to_string(ids.realGroup) + ", effective group " +
                     std::to_string(ids.effectiveGroup);
    }
    if (differing.empty()) {
        return {};
    }
    return std::string(program) + ": refusing to run set-user-id or set-group-id (" + differing +
           "): run it with your own rights; the lp group gives access to the port";
}

void EndIfRightsAreBorrowed(std::string_view program) {
    if (const std::string refusal = BorrowedRightsRefusal(program, CurrentProcessIds());
        !refusal.empty()) {
        std::cerr << refusal << std::endl;
        std::_Exit(1);
    }
}
