// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/buffer_file.h"
#include "programmer/image_model.h"
#include "programmer/image_rows.h"
#include "programmer/memory_image.h"
#include "state/programmer_state.h"
#include "tests/programmer/patterned_image.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// A 256-byte image of the pattern, and the model over it.
struct PatternedImage {
    // The reset has to come first: it sets eepCount to 0 and clears eepLastByte, which holds byte
    // 65535 of the image, so a reset after the fill would spoil both the pattern and the count.
    PatternedImage() {
        ResetProgrammerState();
        FillImageWithPattern();
        programmerState.eepCount = 256;
    }
    ~PatternedImage() { ResetProgrammerState(); }
};

class ImageModelTest : public testing::Test {
protected:
    // Declared before the model, so the state is already filled when the model is built over it,
    // and the model is gone before this member's destructor resets the state.
    PatternedImage image;
    ImageModel model{programmerState};
};

// Sizes are counted in 256-byte pages: 8 pages choose 2048 bytes, a large type of 256 pages
// chooses 65536. What is shown is the larger of the chosen size and the count, so 1000 loaded
// bytes win over a 256-byte chip, while a count of 10 loses to 65536.
TEST(ImageSizes, ShownBytesCoverTheCountAndTheChosenType) {
    struct Case {
        const char* name;
        std::int16_t pages, largeType;
        std::int32_t count;
        int chosen, shown;
    } cases[] = {
        {"nothing", 0, 0, 0, 0, 0},
        {"a loaded 24C02", 1, 0, 256, 256, 256},
        {"a file longer than the chip", 1, 0, 1000, 256, 1000},
        {"a chosen large type counts as applied", 1, 256, 10, 65536, 65536},
        {"a small large-type value is no type", 8, 8, 0, 2048, 2048},
    };
    for (const Case& c : cases) {
        ProgrammerState state;
        state.eepPages = c.pages;
        state.largeTypePages = c.largeType;
        state.eepCount = c.count;
        EXPECT_EQ(ChosenTypeBytes(state), c.chosen) << c.name;
        EXPECT_EQ(ShownBytes(state), c.shown) << c.name;
        EXPECT_EQ(state.eepPages, c.pages) << c.name << ": the state stays as it was";
    }
}

TEST_F(ImageModelTest, EditsAreMarkedAndUndoneAndRedoneWithTheCount) {
    const std::uint8_t before = ImageByte(10);
    // The XOR makes the new value differ from the old one whatever the pattern holds there, so the
    // edit cannot be a change to the same value.
    model.SetByte(10, static_cast<std::uint8_t>(before ^ 0xFF));
    model.SetByte(300, 0x42); // beyond eepCount: the count grows to include it
    EXPECT_TRUE(model.IsEdited(10));
    EXPECT_TRUE(model.IsEdited(300));
    EXPECT_FALSE(model.IsEdited(11));
    EXPECT_EQ(programmerState.eepCount, 301);

    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(programmerState.eepCount, 256);
    // Byte 300 lies outside the restored count of 256, yet its contents must come back too: undo
    // restores the byte and the count together.
    EXPECT_EQ(ImageByte(300), kImageBefore()[300]);
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(ImageByte(10), before);
    EXPECT_FALSE(model.IsEdited(10));
    // Both steps are taken back, so a further undo reports false and changes nothing.
    EXPECT_FALSE(model.Undo());
    EXPECT_TRUE(ImageUntouched());

    EXPECT_TRUE(model.Redo());
    EXPECT_TRUE(model.Redo());
    EXPECT_FALSE(model.Redo());
    EXPECT_EQ(ImageByte(300), 0x42);
    EXPECT_EQ(programmerState.eepCount, 301);
}

TEST_F(ImageModelTest, ANewEditEndsTheRedoChain) {
    model.SetByte(1, 0x11);
    model.SetByte(2, 0x22);
    model.Undo();
    // The edit of byte 2 has been undone and could still be redone; this edit discards it. The
    // steps left are bytes 1 and 3, which is why two undos bring back the pattern.
    model.SetByte(3, 0x33);
    EXPECT_FALSE(model.CanRedo());
    model.Undo();
    model.Undo();
    EXPECT_TRUE(ImageUntouched());
}

TEST_F(ImageModelTest, TheSecondDigitJoinsTheFirstInOneStep) {
    model.SetByte(5, 0xA0);
    // With the third argument true, an edit of the same byte as the step before is merged into
    // that step: 0xA0 and then 0xAB become one change from the pattern to 0xAB.
    model.SetByte(5, 0xAB, true);
    model.SetByte(6, 0xC0, true); // another byte: a step of its own
    EXPECT_EQ(ImageByte(5), 0xAB);
    model.Undo();
    EXPECT_EQ(ImageByte(6), kImageBefore()[6]);
    EXPECT_EQ(ImageByte(5), 0xAB);
    // Both digits go at once: byte 5 returns to the pattern, not to the intermediate 0xA0.
    model.Undo();
    EXPECT_TRUE(ImageUntouched());
}

TEST_F(ImageModelTest, AFillIsOneStepAndMayReachTheLastByte) {
    // The end address is inclusive, so the fill reaches byte 65535, which is stored outside
    // eepBuffer, and the count becomes 65535 + 1 = 65536. One undo has to restore that separate
    // byte as well.
    model.Fill(65000, 65535, 0xFF);
    EXPECT_EQ(ImageByte(65535), 0xFF);
    EXPECT_EQ(ImageByte(65000), 0xFF);
    EXPECT_EQ(ImageByte(64999), kImageBefore()[64999]);
    EXPECT_EQ(programmerState.eepCount, 65536);
    model.Undo();
    EXPECT_TRUE(ImageUntouched());
    EXPECT_EQ(programmerState.eepCount, 256);
}

TEST_F(ImageModelTest, AFillInsideTheCountKeepsIt) {
    model.Fill(0, 15, 0x00);
    EXPECT_EQ(programmerState.eepCount, 256);
}

TEST_F(ImageModelTest, CompareCountsAndMarksTheDifferences) {
    Bytes other = CopyFromImage(256);
    // Flipping one bit guarantees a difference at 7 and at 200, whatever the pattern holds.
    other[7] ^= 1;
    other[200] ^= 1;
    const ImageComparison found = model.Compare(256, other);
    EXPECT_EQ(found.count, 2);
    EXPECT_EQ(found.first, 7);
    EXPECT_EQ(found.addresses, (std::vector<int>{7, 200}));
    EXPECT_TRUE(model.Differs(7));
    EXPECT_FALSE(model.Differs(8));

    EXPECT_TRUE(model.Compare(256, CopyFromImage(256)).same());
    EXPECT_FALSE(model.Differs(7)) << "a new comparison replaces the marks";
}

TEST(ImageComparison, ABytePresentOnOneSideOnlyDiffers) {
    FillImageWithPattern();
    const Bytes shorter = CopyFromImage(10);
    // The count says 12 bytes and the file holds 10, so addresses 10 and 11 exist on the image's
    // side alone. The next check turns this round: with a count of 8 the file is the longer one
    // and the first difference is 8. With nothing on either side, first is -1.
    const ImageComparison found = CompareImage(12, shorter);
    EXPECT_EQ(found.addresses, (std::vector<int>{10, 11}));
    EXPECT_EQ(CompareImage(8, shorter).first, 8);
    EXPECT_EQ(CompareImage(0, {}).first, -1);
}

// An image defined at 0..7 and 248..255 (a record file opened over a gap)
// against a file differing everywhere: only what both sides hold differs.
TEST(ImageComparison, AFileIsComparedWhereBothSidesHoldBytes) {
    PatternedImage image;
    for (int n = 8; n < 248; ++n) {
        SetImageByteDefined(n, false);
    }
    Bytes flipped = CopyFromImage(256);
    for (std::uint8_t& byte : flipped) {
        byte ^= 0xFF;
    }
    // Each run is a start and a length. {4, 2} covers 4 and 5, {100, 20} falls wholly into the
    // undefined gap, and {250, 10} would reach 259 but is cut at the count of 256, leaving 250 to
    // 255.
    const std::vector<ByteRun> records = {{4, 2}, {100, 20}, {250, 10}};
    const struct {
        const char* name;
        std::size_t fileBytes;
        // A null pointer means a raw file, whose bytes cover the addresses from 0 up to its
        // length: 250 bytes meet the defined image at 0..7 and again at 248 and 249.
        const std::vector<ByteRun>* runs;
        std::vector<int> differing;
    } rows[] = {
        {"a raw file ending in the gap", 100, nullptr, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"a raw file ending inside the last run", 250, nullptr, {0, 1, 2, 3, 4, 5, 6, 7, 248, 249}},
        {"records, one in the gap, one past the count",
         256,
         &records,
         {4, 5, 250, 251, 252, 253, 254, 255}},
        {"an empty raw file", 0, nullptr, {}},
    };
    for (const auto& row : rows) {
        const Bytes file(flipped.begin(), flipped.begin() + static_cast<long>(row.fileBytes));
        const ImageComparison found = CompareImage(256, FileBytesToCompare(256, file, row.runs));
        EXPECT_EQ(found.addresses, row.differing) << row.name;
    }
}

TEST_F(ImageModelTest, AReplacedImageDropsHistoryAndMarks) {
    model.SetByte(1, static_cast<std::uint8_t>(~ImageByte(1)));
    model.Compare(2, Bytes{0, 0});
    const std::uint64_t revision = model.Revision();
    // The model's own edits and comparisons do not count as an outside change, so Sync has nothing
    // to drop here.
    EXPECT_FALSE(model.Sync()) << "nothing happened behind the model's back";

    StoreInImage(Pattern(300, 5)); // what a load or a file open does
    EXPECT_TRUE(model.Sync());
    // The revision must grow when the image is replaced, so that a holder of the older number can
    // tell that the contents changed.
    EXPECT_GT(model.Revision(), revision);
    EXPECT_FALSE(model.IsEdited(1));
    EXPECT_FALSE(model.Differs(0));
    EXPECT_FALSE(model.CanUndo());
}

TEST_F(ImageModelTest, SavingClearsTheMarksButKeepsTheHistory) {
    TempFolder folder;
    model.SetByte(3, static_cast<std::uint8_t>(~ImageByte(3)));
    model.Compare(2, Bytes{0, 0});
    // A precondition of the test: without a mark set at this point, the check after the save that
    // the marks are gone would prove nothing.
    ASSERT_TRUE(model.Differs(0) || model.Differs(1));
    ASSERT_TRUE(WriteBufferFile(folder.path("a.eep"), programmerState).ok());
    EXPECT_TRUE(model.Sync());
    EXPECT_FALSE(model.Differs(0) || model.Differs(1)) << "what was written matches the image";
    EXPECT_FALSE(model.IsEdited(3));
    EXPECT_FALSE(model.HasEdits());
    // The history survives the save, but edits are now measured against what was saved. Undoing
    // the change to byte 3 therefore marks it as edited, although it holds its original value
    // again.
    model.Undo();
    EXPECT_TRUE(model.IsEdited(3)) << "the undone byte differs from the saved file";
}

TEST(ImageRows, AddressHexAndTextOfFixedLength) {
    const Bytes full = {'A', 'b', 0x00, 0x7F, 0x20, 0xFF, '~', '0', 1, 2, 3, 4, 5, 6, 7, 8};
    // Bytes without a printable character, such as 0x00, 0x7F and 0xFF, appear as dots in the text
    // column, while 0x20 stays a space.
    EXPECT_EQ(ImageRowText(0xFFF0, full),
              "fff0  41 62 00 7f 20 ff 7e 30 01 02 03 04 05 06 07 08  Ab.. .~0........");
    const std::string shortRow = ImageRowText(0x10, Bytes{'x', 'y'});
    EXPECT_EQ(shortRow.size(), static_cast<std::size_t>(kRowTextLength));
    EXPECT_EQ(shortRow.substr(0, 14), "0010  78 79   ");
    // The text column starts at 55 in short rows too: 4 address digits and 2 spaces, then 47
    // characters for sixteen hex pairs with their separators, then 2 spaces. Missing bytes are
    // padded with spaces to keep the columns aligned.
    EXPECT_EQ(shortRow.substr(55, 3), "xy ");
    EXPECT_EQ(RowsFor(0), 0);
    // A started row counts in full: 17 bytes need one row of 16 and another for the last byte.
    EXPECT_EQ(RowsFor(17), 2);
    EXPECT_EQ(RowsFor(65536), 4096);
}

} // namespace
