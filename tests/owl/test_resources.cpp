// SPDX-License-Identifier: GPL-3.0-or-later
// Small resources of the window-layer tests' own, in place of the program's.

#include "owl/resource_format.h"

#include <cstring>

namespace res {
namespace {

// Holds fixed tables of dialogs, menus, accelerators, strings and pictures, and answers lookups in
// them by id. The tables have static storage, so the pointers and spans handed out stay valid for
// the whole run and callers free nothing. Entries are tied together by equal numbers: 510 is a
// menu command, the F4 accelerator, a string and a bitmap, so changing an id means changing it in
// each table. An unknown id gives a null pointer or an empty span.
constexpr std::uint32_t kTab = WS_TABSTOP;

// Dialog 900: one control of each kind, in a known order.
constexpr ControlTemplate kControls900[] = {
    {ControlClass::Button, 1, "OK", 10, 70, 50, 14, BS_DEFPUSHBUTTON | kTab},
    {ControlClass::Button, 2, "Cancel", 70, 70, 50, 14, BS_PUSHBUTTON | kTab},
    {ControlClass::Edit, 901, "", 10, 10, 40, 12, ES_LEFT | WS_BORDER | kTab},
    {ControlClass::Static, 903, "Etykieta &A:", 60, 11, 50, 8, SS_LEFT},
    {ControlClass::Button, 904, "Pole", 10, 26, 40, 12, BS_AUTOCHECKBOX | kTab},
    {ControlClass::Button, 905, "Jeden", 60, 26, 40, 12, BS_AUTORADIOBUTTON | WS_GROUP | kTab},
    {ControlClass::Button, 906, "Dwa", 60, 38, 40, 12, BS_AUTORADIOBUTTON | kTab},
    {ControlClass::Static, -1, "Między", 100, 38, 30, 8, SS_LEFT | SS_NOPREFIX},
    {ControlClass::Button, 907, "Trzy", 60, 50, 40, 12, BS_AUTORADIOBUTTON | kTab},
    {ControlClass::Button, 908, "Inny", 110, 50, 40, 12, BS_AUTORADIOBUTTON | WS_GROUP | kTab},
    {ControlClass::Edit, 902, "", 130, 10, 30, 12, ES_LEFT | WS_BORDER | kTab},
    {ControlClass::ListBox, 909, "", 170, 10, 50, 60, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | kTab},
    {ControlClass::ComboBox, 910, "", 230, 10, 50, 60, CBS_DROPDOWNLIST | CBS_SORT | kTab},
    {ControlClass::Static, -1, "", 5, 5, 120, 60, SS_GRAYFRAME},
    {ControlClass::Static, -1, "1001", 290, 10, 20, 20, SS_ICON},
    {ControlClass::Edit, 911, "", 130, 30, 30, 30,
     ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_BORDER | WS_VSCROLL | kTab},
    {ControlClass::Button, 912, "Akcja", 130, 70, 30, 14, BS_PUSHBUTTON | kTab},
};

// Dialog 920: a small one with a sizing border and no system menu.
constexpr ControlTemplate kControls920[] = {
    {ControlClass::Edit, 921, "", 4, 4, 40, 12, ES_LEFT | WS_BORDER | kTab},
    {ControlClass::Button, 1, "OK", 4, 20, 40, 14, BS_DEFPUSHBUTTON | kTab},
};

// Dialog 930: automatic and manual radio buttons and check boxes.
constexpr ControlTemplate kControls930[] = {
    {ControlClass::Button, 931, "&A", 4, 4, 40, 12, BS_AUTORADIOBUTTON | WS_GROUP | kTab},
    {ControlClass::Button, 932, "B", 4, 16, 40, 12, BS_AUTORADIOBUTTON | kTab},
    {ControlClass::Button, 933, "C", 4, 28, 40, 12, BS_RADIOBUTTON | WS_GROUP | kTab},
    {ControlClass::Button, 934, "D", 50, 4, 40, 12, BS_AUTOCHECKBOX | kTab},
    {ControlClass::Button, 935, "E", 50, 16, 40, 12, BS_CHECKBOX | kTab},
    {ControlClass::Static, 936, "", 4, 40, 60, 8, SS_CENTER | SS_NOPREFIX},
};

// Each row refers to one of the control arrays above, so a control added there joins its dialog
// without a change here. Of the three dialogs only 900 has WS_VISIBLE.
constexpr DialogTemplate kDialogs[] = {
    {900, "Próba", 5, 30, 320, 90,
     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 8,
     "MS Sans Serif", kControls900},
    {920, "Mała", 10, 20, 60, 40, WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_SETFONT, 8,
     "MS Sans Serif", kControls920},
    {930, "Przełączniki", 10, 20, 100, 50, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 8,
     "MS Sans Serif", kControls930},
};

// The part after the tab is only label text. F1 is also bound in kAccel7, while Alt+F4 has no row
// there.
constexpr MenuItemTemplate kFileItems[] = {
    {"&Otwórz\t  F1", 501, 0, {}},
    {nullptr, 0, MF_SEPARATOR, {}},
    {"&Koniec\tAlt+F4", 24310, 0, {}},
};
// All three entries have a string in kStrings, including the greyed 520, so an absent hint for one
// of them cannot be put down to a missing string.
constexpr MenuItemTemplate kEditItems[] = {
    {"&Ustaw\t F4", 510, 0, {}},
    {"&Okno", 32003, 0, {}},
    {"&Szary", 520, MF_GRAYED, {}},
};
constexpr MenuItemTemplate kHelpItems[] = {
    {"&Długi", 530, 0, {}},
};
// Separators take up positions in the bar as well: "&Edycja" is at index 2 and "Po&moc" at index
// 6, after three separators in a row.
constexpr MenuItemTemplate kMenu7[] = {
    {"&Plik", 0, 0, kFileItems},    {nullptr, 0, MF_SEPARATOR, {}}, {"&Edycja", 0, 0, kEditItems},
    {nullptr, 0, MF_SEPARATOR, {}}, {nullptr, 0, MF_SEPARATOR, {}}, {nullptr, 0, MF_SEPARATOR, {}},
    {"Po&moc", 0, 0, kHelpItems},
};

// The keys repeat the shortcuts written in the labels of commands 501 and 510; a change to one
// needs the same change in the other.
constexpr Accelerator kAccel7[] = {{VK_F1, 501}, {VK_F4, 510}};

struct StringEntry {
    int id;
    const char* text;
};
// 509 is the hint of the "&Edycja" popup, found as its first command minus one, 510 - 1. The same
// rule gives 500 for "&Plik" and 529 for "Po&moc", which have no string. The two literals under
// 530 join into one long text.
constexpr StringEntry kStrings[] = {
    {501, "Otwiera coś"},
    {509, "Wyświetla edycję"},
    {510, "Ustawia coś"},
    {520, "Szara pozycja"},
    {32003, "Tego nie widać"},
    {530, "0123456789012345678901234567890123456789012345678901234567890123456789"
          "01234567890123456789012345678901234567890123456789012345678901234567890123456789"},
    {32530, "EXT|CAPS|NUM|SCRL|OVR|REC"},
    {32531, "   |    |   |    |   |   "},
};

// Each string is one row and each character one pixel, so two strings of two characters match the
// 2 by 2 size given to the bitmap.
constexpr const char* kBitmapRows[] = {"9a", "c0"};
constexpr Bitmap16 kBitmap{2, 2, kBitmapRows};
constexpr const char* kButtonRows[] = {"97", "7c"}; // light grey around red and blue
constexpr Bitmap16 kButton{2, 2, kButtonRows};
// The mask is laid out like the colour rows and sets a single pixel, the right one of the top row.
constexpr const char* kMaskRows[] = {"01", "00"};
// The icon shares its colour rows with kBitmap, so an edit to kBitmapRows changes both pictures.
constexpr IconResource kIcon{{2, 2, kBitmapRows}, kMaskRows};

} // namespace

const DialogTemplate* FindDialog(int id) {
    for (const DialogTemplate& d : kDialogs) {
        if (d.id == id) {
            return &d;
        }
    }
    return nullptr;
}

std::span<const MenuItemTemplate> FindMenu(int id) {
    // Both branches name the span type because an array and an empty span need a common type in a
    // conditional expression.
    return id == 7 ? std::span<const MenuItemTemplate>(kMenu7)
                   : std::span<const MenuItemTemplate>();
}

std::span<const Accelerator> FindAccelerators(int id) {
    return id == 7 ? std::span<const Accelerator>(kAccel7) : std::span<const Accelerator>();
}

// Null means that there is no such string, which callers must check before use; ResourceString
// turns it into an empty string.
const char* FindString(int id) {
    for (const StringEntry& s : kStrings) {
        if (s.id == id) {
            return s.text;
        }
    }
    return nullptr;
}

const Bitmap16* FindBitmap(int id) {
    // The bitmap ids are those of the commands "&Otwórz" and "&Ustaw"; the other commands get
    // null.
    return id == 501 ? &kBitmap : id == 510 ? &kButton : nullptr;
}

const IconResource* FindIcon(int id) {
    // The icon control in dialog 900 names this resource by the text "1001", so the two must stay
    // in step.
    return id == 1001 ? &kIcon : nullptr;
}

} // namespace res
