// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parameterised tests over a table name each case by its row's `name`.

#include <gtest/gtest.h>
#include <string>

struct ByRowName {
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};
