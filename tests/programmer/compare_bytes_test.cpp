// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/compare_bytes.h"
#include "tests/support/test_bytes.h"

#include <gtest/gtest.h>

namespace {

// The addresses come in rising order and stop at the limit. Where one block is shorter, each
// address past its end counts as differing: two bytes against four give 2 and 3.
TEST(CompareBytes, ListsTheFirstDifferingAddresses) {
    const struct {
        const char* name;
        Bytes a, b;
        std::size_t limit;
        std::vector<int> found;
    } rows[] = {
        {"same", {1, 2, 3}, {1, 2, 3}, 8, {}},
        {"two bytes differ", {1, 2, 3, 4}, {1, 9, 3, 9}, 8, {1, 3}},
        {"limit reached", {1, 2, 3, 4}, {0, 0, 0, 0}, 2, {0, 1}},
        {"shorter block", {1, 2}, {1, 2, 3, 4}, 8, {2, 3}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DifferingAddresses(row.a, row.b, row.limit), row.found) << row.name;
    }
}

} // namespace
