// The detection and chip-type dialog of the EEPROM programmer.

#include "res/control_styles.h"
#include "res/dialog_groups.h"

namespace res {
namespace {

using namespace controls;

// The six type buttons are one group, the last controls of the template.
constexpr ControlTemplate kDetectionControls[] = {
    DefPushButton(1, "OK", 77, 74, 32, 14),
    ComboBox(30072, 69, 4, 49, 67, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
    PushButton(30074, "Wykryj", 8, 74, 50, 14),
    LeftText(-1, "Aktywne adresy :", 3, 7, 60, 8),
    LeftText(-1, "Typ :", 4, 47, 18, 8),
    LeftText(30243, "", 22, 47, 25, 8),
    PushButton(30246, "Ładuj", 6, 59, 25, 11),
    PushButton(30247, "Zapisz", 37, 59, 25, 11),
    AutoCheckBox(30248, "8B", 51, 45, 18, 12),
    AutoRadioButton(30249, "32", 4, 18, 17, 8, WS_GROUP),
    AutoRadioButton(30250, "64", 4, 27, 17, 8),
    AutoRadioButton(30251, "128", 4, 36, 21, 8),
    AutoRadioButton(30252, "256", 27, 18, 22, 8),
    AutoRadioButton(30253, "512", 27, 27, 22, 8),
    AutoRadioButton(30254, "Inne", 27, 36, 23, 8),
};

// A modal pop-up with a caption and no system menu, placed beside its owner.
constexpr DialogTemplate kProgrammerDialogs[] = {
    {30073, "Adresy IIC", 198, -15, 121, 94, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
     kDialogFontPoints, kDialogFontName, kDetectionControls},
};

} // namespace

std::span<const DialogTemplate> ProgrammerDialogs() {
    return kProgrammerDialogs;
}

} // namespace res
