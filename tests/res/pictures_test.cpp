// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/resource_format.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>

using namespace res;

namespace {

// Checks the toolbar bitmaps and the program icon, which are stored as rows of text with one
// character per pixel, a lower-case hex digit naming one of sixteen colours. Size and alphabet are
// checked first, then the colours are counted to see that a picture shows what it should. The icon
// also has a mask of the same size, compared with the image pixel by pixel.
bool IsPaletteChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// A colour that does not occur gets no entry, so the callers must allow for missing keys.
std::map<char, int> CountColours(const Bitmap16& bitmap) {
    std::map<char, int> counts;
    for (const char* row : bitmap.rows) {
        for (const char* p = row; *p != '\0'; ++p) {
            ++counts[*p];
        }
    }
    return counts;
}

void ExpectGrid(const Bitmap16& bitmap, int width, int height) {
    EXPECT_EQ(bitmap.width, width);
    EXPECT_EQ(bitmap.height, height);
    // The ASSERTs here leave only this helper; the calling test goes on.
    ASSERT_EQ(bitmap.rows.size(), static_cast<std::size_t>(height));
    for (const char* row : bitmap.rows) {
        ASSERT_EQ(std::strlen(row), static_cast<std::size_t>(width)) << row;
        for (const char* p = row; *p != '\0'; ++p) {
            EXPECT_TRUE(IsPaletteChar(*p)) << row;
        }
    }
}

} // namespace

TEST(ToolbarBitmaps, TwentySquareOnLightGreyWithTheirColours) {
    const struct {
        int id;
        const char* colours; // what the picture must show besides the ground
    } rows[] = {
        {30241, "098c2"}, // drive, red lamp, arrow, green-and-blue page
        {30242, "098c2"},
        {24322, "2"}, // green letters
        {24354, "2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const Bitmap16* bitmap = FindBitmap(row.id);
        ASSERT_NE(bitmap, nullptr);
        ExpectGrid(*bitmap, 20, 20);
        // Not const, because operator[] below inserts a zero for a missing colour, which then
        // fails the check instead of throwing.
        auto counts = CountColours(*bitmap);
        const int ground = counts['7'];
        for (const auto& [colour, count] : counts) {
            EXPECT_LE(count, ground) << "light grey is the ground";
        }
        for (const char* c = row.colours; *c != '\0'; ++c) {
            EXPECT_GT(counts[*c], 0) << *c;
        }
    }
    EXPECT_EQ(FindBitmap(1001), nullptr);
}

TEST(ProgramIcon, ImageAndMaskAgree) {
    const IconResource* icon = FindIcon(1001);
    ASSERT_NE(icon, nullptr);
    ExpectGrid(icon->image, 32, 32);
    ASSERT_EQ(icon->mask.size(), 32u);
    int opaque = 0;
    for (std::size_t y = 0; y < 32; ++y) {
        ASSERT_EQ(std::strlen(icon->mask[y]), 32u);
        for (std::size_t x = 0; x < 32; ++x) {
            const char m = icon->mask[y][x];
            ASSERT_TRUE(m == '0' || m == '1');
            if (m == '1') {
                // Windows combines the image with the background by XOR where the mask is 1, so
                // only black leaves the background unchanged.
                EXPECT_EQ(icon->image.rows[y][x], '0') << "transparent pixels are black";
            } else {
                ++opaque;
            }
        }
    }
    // A mask made only of ones would pass the loop if the image were all black; this rules it out.
    EXPECT_GT(opaque, 0);
    const auto counts = CountColours(icon->image);
    EXPECT_GT(counts.at('9'), 0) << "red letters";
    EXPECT_GT(counts.at('c'), 0) << "blue connector";
    EXPECT_TRUE(counts.contains('5') || counts.contains('d')) << "violet pins";
    EXPECT_EQ(FindIcon(1), nullptr);
}
