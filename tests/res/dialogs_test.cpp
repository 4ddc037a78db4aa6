// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/resource_format.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace res;

namespace {

// Compares the dialog templates that FindDialog returns with values written out here: captions,
// styles, geometry, ids, radio groups, special controls and Polish texts. The first test has its
// own table of nine dialogs and is the one that asserts that each of them exists. Three later
// tests loop over this id list and dereference the result of FindDialog directly, so an id may
// stand here only if its template exists. The helpers below search a dialog's controls by id, read
// the button kind out of the style bits and sort radio buttons into groups.
const int kDialogIds[] = {30007, 30209, 22000, 30239, 30036, 30073, 30080, 30085, 30093};

// Returns the first match in template order, or null when no control has the id. The pointer leads
// into dialog.controls and is good only as long as that list. Id -1 can stand on several controls,
// so this lookup cannot tell those apart.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& c : dialog.controls) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

// The kind of a button is a number in the low style bits, not a set of flags. BS_AUTORADIOBUTTON
// is 9 and BS_DEFPUSHBUTTON is 1, so testing a single bit would confuse them; the masked value has
// to be compared as a whole.
std::uint32_t ButtonType(const ControlTemplate& c) {
    return c.style & BS_TYPEMASK;
}

// The class must be checked as well, because other classes use the same low bits for other things:
// ES_MULTILINE on an edit field is 4, the same value as BS_RADIOBUTTON.
bool IsRadio(const ControlTemplate& c) {
    return c.cls == ControlClass::Button &&
           (ButtonType(c) == BS_RADIOBUTTON || ButtonType(c) == BS_AUTORADIOBUTTON);
}

// The radio buttons of each group, where a group runs from a control marked
// WS_GROUP up to the next such mark (the dialog manager's rule).
std::vector<std::set<int>> RadioGroups(const DialogTemplate& dialog) {
    // Starting with one empty group keeps back() valid and gives a home to radio buttons that come
    // before the first WS_GROUP mark.
    std::vector<std::set<int>> groups(1);
    for (const ControlTemplate& c : dialog.controls) {
        // This runs before the insertion, so a radio button that carries WS_GROUP itself lands in
        // the new group. Marks that follow each other without a radio button between them reuse
        // the same empty set.
        if ((c.style & WS_GROUP) != 0 && !groups.back().empty()) {
            groups.emplace_back();
        }
        if (IsRadio(c)) {
            groups.back().insert(c.id);
        }
    }
    // Only the last set can still be empty here. Removing it makes a dialog without radio buttons
    // yield an empty vector.
    std::erase_if(groups, [](const std::set<int>& g) { return g.empty(); });
    return groups;
}

} // namespace

TEST(DialogTemplates, CaptionStyleAndControlCount) {
    const struct {
        int id;
        const char* caption;
        std::uint32_t style;
        std::size_t controls;
    } rows[] = {
        {30007, "Podaj adres portu drukarki", 0x90C40040, 6},
        {30209, "Informacje systemowe", 0x90C800C0, 7},
        {22000, "O programie", 0x80CC00C0, 7},
        {30239, "Informacja o licencji programu", 0x90CC00C0, 2},
        {30036, "Operacje IIC", 0x90CC00C0, 25},
        {30073, "Adresy IIC", 0x80C000C0, 15},
        {30080, "Zamiana liczb", 0x90C40040, 6},
        {30085, "Operacje pakietowe", 0x90C000C0, 14},
        {30093, "Operacje pakietowe z listami", 0x90C000C0, 31},
    };
    for (const auto& row : rows) {
        const DialogTemplate* dialog = FindDialog(row.id);
        // ASSERT rather than EXPECT, since the following checks dereference the pointer.
        ASSERT_NE(dialog, nullptr) << row.id;
        EXPECT_STREQ(dialog->caption, row.caption) << row.id;
        EXPECT_EQ(dialog->style, row.style) << row.id;
        EXPECT_EQ(dialog->controls.size(), row.controls) << row.id;
        EXPECT_EQ(dialog->fontPoints, 8) << row.id;
        EXPECT_STREQ(dialog->fontName, "MS Sans Serif") << row.id;
    }
    // 30008 is a radio button inside dialog 30007, so a control id must not be found as a dialog.
    EXPECT_EQ(FindDialog(30008), nullptr);
}

TEST(DialogTemplates, ControlsLieInsideTheirDialogWithUniqueIds) {
    for (const int id : kDialogIds) {
        const DialogTemplate& dialog = *FindDialog(id);
        std::set<int> ids;
        for (const ControlTemplate& c : dialog.controls) {
            const std::string where =
                std::to_string(id) + "/" + std::to_string(c.id) + " \"" + c.text + "\"";
            EXPECT_GE(c.x, 0) << where;
            EXPECT_GE(c.y, 0) << where;
            EXPECT_GT(c.cx, 0) << where;
            EXPECT_GT(c.cy, 0) << where;
            // Touching the edge is allowed: in a dialog 50 wide, a control at x 10 may be 40 wide
            // but not 41.
            EXPECT_LE(c.x + c.cx, dialog.cx) << where;
            EXPECT_LE(c.y + c.cy, dialog.cy) << where;
            ASSERT_NE(c.text, nullptr) << where;
            // Controls with id -1 may repeat and are left out; for the others insert() reports
            // false in second when the id was already seen.
            if (c.id != -1) {
                EXPECT_TRUE(ids.insert(c.id).second) << "duplicate id " << where;
            }
        }
    }
}

TEST(DialogTemplates, KindsCarryTheirDefaultStyles) {
    for (const int id : kDialogIds) {
        const DialogTemplate& dialog = *FindDialog(id);
        int defaultButtons = 0;
        for (const ControlTemplate& c : dialog.controls) {
            const std::string where = std::to_string(id) + "/" + std::to_string(c.id);
            switch (c.cls) {
            case ControlClass::Button:
                EXPECT_NE(c.style & WS_TABSTOP, 0u) << where;
                // The comparison is evaluated first and adds 0 or 1.
                defaultButtons += ButtonType(c) == BS_DEFPUSHBUTTON;
                break;
            case ControlClass::Edit:
                EXPECT_NE(c.style & WS_TABSTOP, 0u) << where;
                EXPECT_NE(c.style & WS_BORDER, 0u) << where;
                break;
            case ControlClass::Static:
                EXPECT_EQ(c.style & WS_TABSTOP, 0u) << where;
                break;
            default:
                break;
            }
            EXPECT_EQ(c.style & (WS_CHILD | WS_VISIBLE), 0u) << "implied, not stored: " << where;
        }
        // Exactly one default button is wanted, and the next two checks pin it to id 1, which is
        // IDOK.
        EXPECT_EQ(defaultButtons, 1) << id;
        ASSERT_NE(FindControl(dialog, 1), nullptr) << id;
        EXPECT_EQ(ButtonType(*FindControl(dialog, 1)), BS_DEFPUSHBUTTON) << id;
    }
}

TEST(DialogTemplates, RadioButtonsGroupAsTheDialogsNeed) {
    const std::map<int, std::vector<std::set<int>>> expected = {
        {30007, {{30008, 30009, 30300}}},
        {30080, {{30081, 30082, 30083}}},
        {30073, {{30249, 30250, 30251, 30252, 30253, 30254}}},
        {30093, {{30108, 30109}}},
    };
    for (const int id : kDialogIds) {
        // Dialogs missing from the map must have no radio buttons at all. The order of the groups
        // counts in the comparison, the order inside a group does not.
        const auto want = expected.contains(id) ? expected.at(id) : std::vector<std::set<int>>{};
        EXPECT_EQ(RadioGroups(*FindDialog(id)), want) << id;
    }
    // The converter's group ends at the text after the radio buttons.
    const DialogTemplate& converter = *FindDialog(30080);
    // RadioGroups ignores controls that are not radio buttons, so the comparison above would not
    // notice if this mark were lost.
    EXPECT_NE(converter.controls[4].style & WS_GROUP, 0u);
}

TEST(DialogTemplates, SpecialControls) {
    const DialogTemplate& about = *FindDialog(22000);
    // SS_NOPREFIX makes a static control show an ampersand as it is instead of underlining the
    // next character.
    for (const int id : {22001, 22002, 22003}) {
        EXPECT_NE(FindControl(about, id)->style & SS_NOPREFIX, 0u) << id;
    }
    const std::string contact = about.controls[6].text;
    EXPECT_TRUE(contact.starts_with("e-mail : ")) << contact;
    EXPECT_TRUE(contact.ends_with("@example.org        Program jest Freeware.")) << contact;
    const ControlTemplate& icon = about.controls[4];
    EXPECT_EQ(icon.style & SS_TYPEMASK, SS_ICON);
    EXPECT_STREQ(icon.text, "1001");

    const ControlTemplate& terms = *FindControl(*FindDialog(30239), 30240);
    const std::uint32_t readOnlyText =
        ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | ES_OEMCONVERT | WS_VSCROLL;
    // Comparing with the whole mask demands every flag; a test for non-zero would pass with just
    // one of them.
    EXPECT_EQ(terms.style & readOnlyText, readOnlyText);
    EXPECT_EQ(terms.style & ES_AUTOHSCROLL, 0u) << "the terms wrap at the field's width";

    const ControlTemplate& addresses = *FindControl(*FindDialog(30073), 30072);
    EXPECT_EQ(addresses.cls, ControlClass::ComboBox);
    // The combo box kind is a number in the two low bits: CBS_DROPDOWNLIST is 3, while the
    // editable CBS_DROPDOWN is 2 and would fail.
    EXPECT_EQ(addresses.style & 0x3u, CBS_DROPDOWNLIST);
    EXPECT_NE(addresses.style & CBS_SORT, 0u);

    const ControlTemplate& entries = *FindControl(*FindDialog(30093), 30102);
    EXPECT_EQ(entries.cls, ControlClass::ListBox);
    EXPECT_EQ(entries.style & LBS_SORT, 0u) << "entries stay in the user's order";
    EXPECT_NE(entries.style & LBS_NOTIFY, 0u);

    for (int id = 30094; id <= 30101; ++id) {
        EXPECT_EQ(ButtonType(*FindControl(*FindDialog(30093), id)), BS_AUTOCHECKBOX) << id;
    }
}

TEST(DialogTemplates, PolishTextsAreUtf8) {
    const struct {
        int dialog, control;
        // The bytes are spelled as escapes so that the check does not depend on how this source is
        // encoded: C5 81 is U+0141. A hex escape swallows every hex digit after it, which is why a
        // text going on with "ad" is split into two literals.
        const char* bytes;
    } rows[] = {
        {30209, -1, "Op\xC3\xB3\xC5\xBAnienie dla magistrali IIC :"},
        {30007, 30008, "$378H - Domy\xC5\x9Blny"},
        {30239, 1, "Akceptuj\xC4\x99"},
        {30073, 30246,
         "\xC5\x81"
         "aduj"},
        {30093, 30112, "Usu\xC5\x84 wszystko"},
        {30036, 30078, "Zamie\xC5\x84"},
        {30080, -1, "Wybierz format i podaj liczb\xC4\x99 :"},
    };
    for (const auto& row : rows) {
        bool found = false;
        for (const ControlTemplate& c : FindDialog(row.dialog)->controls) {
            // All controls are searched because id -1 is not unique. Converting to std::string
            // compares the characters instead of the pointers.
            found |= c.id == row.control && std::string(c.text) == row.bytes;
        }
        EXPECT_TRUE(found) << row.dialog << " " << row.bytes;
    }
}
