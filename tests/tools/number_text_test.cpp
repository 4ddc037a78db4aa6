#include "tools/number_text.h"

#include <gtest/gtest.h>

TEST(ReadSignedDecimal, ReadsLikeTheUserExpects) {
    const struct {
        const char* text;
        std::int32_t value;
    } rows[] = {{"250", 250},
                {"", 0},
                {"abc", 0},
                {"12ab", 12},
                {" 15", 15},
                {"-5", -5},
                {"+7", 7},
                {"- 5", 0},
                {"9999999", 9999999},
                {"-999999", -999999},
                {"0", 0},
                {"99999999999", 2147483647},
                {"-99999999999", -2147483647 - 1}};
    for (const auto& row : rows) {
        EXPECT_EQ(ReadSignedDecimal(row.text), row.value) << '"' << row.text << '"';
    }
}
