// SPDX-License-Identifier: GPL-3.0-or-later
// tirvesk: the program. Its file carries the version information the About
// box shows.

#include "app/program_entry.h"
#include "res/version_block.h"

TIRVESK_DEFINE_VERSION_SECTION();

int main(int argc, char** argv) {
    return ProgramMain(argc, argv);
}
