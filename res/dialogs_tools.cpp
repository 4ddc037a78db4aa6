// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs of the manual bus tools: IIC operations, packet operations,
// packet lists and the number converter.

#include "res/control_styles.h"
#include "res/dialog_groups.h"

namespace res {
namespace {

using namespace controls;

// Visible pop-up with a caption and a modal frame, no system menu.
constexpr std::uint32_t kToolWindowStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;

constexpr ControlTemplate kIicOperationsControls[] = {
    DefPushButton(1, QT_TRANSLATE_NOOP("Dialogs", "Koniec"), 72, 120, 50, 14),
    PushButton(30037, QT_TRANSLATE_NOOP("Dialogs", "Start"), 14, 49, 31, 14),
    PushButton(30038, QT_TRANSLATE_NOOP("Dialogs", "RStart"), 55, 49, 31, 14),
    PushButton(30039, QT_TRANSLATE_NOOP("Dialogs", "Wyślij"), 19, 70, 40, 14),
    PushButton(30041, QT_TRANSLATE_NOOP("Dialogs", "Odbierz"), 104, 70, 40, 14),
    PushButton(30043, QT_TRANSLATE_NOOP("Dialogs", "Stop"), 134, 49, 45, 14),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "Możliwe operacje na magistrali IIC :"), 12, 36, 124,
             8, SS_NOPREFIX),
    Edit(30040, 64, 71, 24, 12),
    CentredText(30042, "", 151, 72, 24, 12, WS_GROUP | SS_NOPREFIX),
    CentredText(30044, "", 7, 99, 181, 9, WS_GROUP | SS_NOPREFIX),
    CentredText(-1, QT_TRANSLATE_NOOP("Dialogs", "Stan transmisji IIC :"), 61, 88, 71, 8, WS_GROUP),
    PushButton(30071, QT_TRANSLATE_NOOP("Dialogs", "Wykryj"), 10, 14, 33, 12),
    PushButton(30078, QT_TRANSLATE_NOOP("Dialogs", "Zamień"), 53, 14, 33, 12),
    Frame(SS_GRAYFRAME, 6, 32, 182, 82),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "Operacje na urządzeniu IIC :"), 3, 2, 96, 9),
    PushButton(30075, QT_TRANSLATE_NOOP("Dialogs", "Nowa"), 150, 85, 31, 12),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "Adres :"), 113, 6, 26, 10, WS_GROUP),
    Frame(SS_WHITEFRAME, 109, 3, 79, 26),
    RightText(30076, "", 139, 6, 45, 10),
    RightText(30077, "", 139, 16, 45, 10),
    Frame(SS_BLACKFRAME, 6, 11, 41, 18),
    Frame(SS_BLACKFRAME, 49, 11, 41, 18),
    PushButton(30079, QT_TRANSLATE_NOOP("Dialogs", "P"), 93, 13, 13, 14),
    PushButton(30238, QT_TRANSLATE_NOOP("Dialogs", "Ack"), 96, 49, 28, 14),
    LeftText(30244, "", 113, 16, 25, 8, WS_GROUP),
};

constexpr ControlTemplate kPacketControls[] = {
    DefPushButton(1, QT_TRANSLATE_NOOP("Dialogs", "Koniec"), 46, 70, 50, 14),
    PushButton(30086, QT_TRANSLATE_NOOP("Dialogs", "Odczyt"), 9, 20, 36, 14),
    PushButton(30087, QT_TRANSLATE_NOOP("Dialogs", "Zapis"), 97, 20, 36, 14),
    Edit(30088, 47, 43, 25, 12),
    Edit(30089, 116, 43, 20, 12),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "Wybierz operację na aktywnym adresie :"), 4, 4, 136,
             8),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "Adres bajtu :"), 4, 44, 43, 8),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "Do zapisu :"), 76, 44, 38, 8),
    LeftText(30090, "", 68, 23, 16, 8),
    Frame(SS_BLACKFRAME, 66, 22, 22, 12),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "--->"), 51, 23, 12, 8),
    PushButton(30091, QT_TRANSLATE_NOOP("Dialogs", "<<"), 5, 56, 18, 11),
    PushButton(30092, QT_TRANSLATE_NOOP("Dialogs", ">>"), 25, 56, 18, 11),
    PushButton(30111, QT_TRANSLATE_NOOP("Dialogs", "Listy"), 62, 58, 19, 11),
};

// The mode radio buttons share the group that starts at 30105 and runs to the
// "Do odczytu bajtów :" text.
constexpr ControlTemplate kPacketListControls[] = {
    DefPushButton(1, QT_TRANSLATE_NOOP("Dialogs", "Koniec"), 34, 124, 50, 14),
    AutoCheckBox(30094, "", 81, 42, 8, 12),
    AutoCheckBox(30095, "", 71, 42, 8, 12),
    AutoCheckBox(30096, "", 61, 42, 8, 12),
    AutoCheckBox(30097, "", 51, 42, 8, 12),
    AutoCheckBox(30098, "", 41, 42, 8, 12),
    AutoCheckBox(30099, "", 31, 42, 8, 12),
    AutoCheckBox(30100, "", 21, 42, 8, 12),
    AutoCheckBox(30101, "", 11, 42, 8, 12),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "D7     D5     D3     D1"), 10, 54, 81, 8),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "    D6     D4     D2    D0"), 11, 35, 83, 8),
    ListBox(30102, 118, 6, 55, 110,
            LBS_NOTIFY | LBS_WANTKEYBOARDINPUT | WS_BORDER | WS_VSCROLL | WS_TABSTOP),
    PushButton(30103, QT_TRANSLATE_NOOP("Dialogs", "-->"), 97, 28, 17, 14),
    PushButton(30106, QT_TRANSLATE_NOOP("Dialogs", "-->"), 97, 63, 17, 14),
    PushButton(30107, QT_TRANSLATE_NOOP("Dialogs", "Usuń <--"), 80, 107, 34, 14),
    PushButton(30064, QT_TRANSLATE_NOOP("Dialogs", "<--"), 97, 42, 17, 14),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "Bajt :"), 8, 25, 18, 8),
    LeftText(30104, "", 27, 25, 67, 8),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "Powtórzony start :"), 6, 67, 63, 8, WS_GROUP),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "Do nadania bajtów :"), 6, 83, 69, 8, WS_GROUP),
    LeftText(30105, "", 75, 83, 17, 8, WS_GROUP),
    AutoRadioButton(30108, QT_TRANSLATE_NOOP("Dialogs", "Zapis"), 16, 5, 31, 12),
    AutoRadioButton(30109, QT_TRANSLATE_NOOP("Dialogs", "Odczyt"), 56, 5, 40, 12),
    Frame(SS_WHITEFRAME, 7, 3, 91, 16),
    Frame(SS_GRAYFRAME, 5, 23, 90, 41),
    PushButton(30110, QT_TRANSLATE_NOOP("Dialogs", "Wykonaj"), 120, 115, 50, 14),
    PushButton(30112, QT_TRANSLATE_NOOP("Dialogs", "Usuń wszystko"), 12, 107, 60, 14),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "Do odczytu bajtów :"), 6, 94, 71, 8, WS_GROUP),
    LeftText(30255, "", 75, 94, 17, 8, WS_GROUP),
    PushButton(30256, QT_TRANSLATE_NOOP("Dialogs", "<"), 95, 93, 10, 10),
    PushButton(30257, QT_TRANSLATE_NOOP("Dialogs", ">"), 106, 93, 10, 10),
};

// The text after the radio buttons starts a new group, ending theirs.
constexpr ControlTemplate kConverterControls[] = {
    DefPushButton(1, QT_TRANSLATE_NOOP("Dialogs", "OK"), 33, 49, 50, 14),
    AutoRadioButton(30081, QT_TRANSLATE_NOOP("Dialogs", "BIN"), 3, 11, 25, 12, WS_GROUP),
    AutoRadioButton(30082, QT_TRANSLATE_NOOP("Dialogs", "DEC"), 3, 23, 26, 12),
    AutoRadioButton(30083, QT_TRANSLATE_NOOP("Dialogs", "HEX"), 3, 35, 28, 12),
    LeftText(-1, QT_TRANSLATE_NOOP("Dialogs", "Wybierz format i podaj liczbę :"), 6, 1, 101, 8,
             WS_GROUP),
    Edit(30084, 53, 21, 49, 12),
};

constexpr DialogTemplate kToolDialogs[] = {
    {30036, QT_TRANSLATE_NOOP("Dialogs", "Operacje IIC"), 5, 20, 195, 139, 0x90CC00C0,
     kDialogFontPoints, kDialogFontName, kIicOperationsControls},
    {30085, QT_TRANSLATE_NOOP("Dialogs", "Operacje pakietowe"), 198, -15, 143, 86, kToolWindowStyle,
     kDialogFontPoints, kDialogFontName, kPacketControls},
    {30093, QT_TRANSLATE_NOOP("Dialogs", "Operacje pakietowe z listami"), -3, -15, 181, 141,
     kToolWindowStyle, kDialogFontPoints, kDialogFontName, kPacketListControls},
    {30080, QT_TRANSLATE_NOOP("Dialogs", "Zamiana liczb"), 198, 59, 117, 65, 0x90C40040,
     kDialogFontPoints, kDialogFontName, kConverterControls},
};

} // namespace

std::span<const DialogTemplate> ToolDialogs() {
    return kToolDialogs;
}

} // namespace res
