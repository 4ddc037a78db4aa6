// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building blocks of the dialog templates: one maker per kind of control, each
// giving that kind the styles a control of it had when it was placed in a
// resource editor. Push buttons, check boxes and radio buttons are tab stops;
// a single-line edit has a border, is a left-aligned tab stop and scrolls its
// text sideways; texts, frames and icons are neither tab stops nor group
// starts. A template adds what it says on top of that through `extra`.

#include "owl/resource_format.h"
#include "res/translatable.h"

namespace res::controls {

inline constexpr std::uint32_t kEditDefault = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

constexpr ControlTemplate PushButton(int id, const char* text, int x, int y, int cx, int cy,
                                     std::uint32_t extra = 0) {
    return {ControlClass::Button, id, text, x, y, cx, cy, BS_PUSHBUTTON | WS_TABSTOP | extra};
}

constexpr ControlTemplate DefPushButton(int id, const char* text, int x, int y, int cx, int cy,
                                        std::uint32_t extra = 0) {
    return {ControlClass::Button, id, text, x, y, cx, cy, BS_DEFPUSHBUTTON | WS_TABSTOP | extra};
}

constexpr ControlTemplate AutoRadioButton(int id, const char* text, int x, int y, int cx, int cy,
                                          std::uint32_t extra = 0) {
    return {ControlClass::Button, id, text, x, y, cx, cy, BS_AUTORADIOBUTTON | WS_TABSTOP | extra};
}

constexpr ControlTemplate AutoCheckBox(int id, const char* text, int x, int y, int cx, int cy,
                                       std::uint32_t extra = 0) {
    return {ControlClass::Button, id, text, x, y, cx, cy, BS_AUTOCHECKBOX | WS_TABSTOP | extra};
}

constexpr ControlTemplate Edit(int id, int x, int y, int cx, int cy, std::uint32_t style) {
    return {ControlClass::Edit, id, "", x, y, cx, cy, style};
}

constexpr ControlTemplate Edit(int id, int x, int y, int cx, int cy) {
    return Edit(id, x, y, cx, cy, kEditDefault);
}

constexpr ControlTemplate LeftText(int id, const char* text, int x, int y, int cx, int cy,
                                   std::uint32_t extra = 0) {
    return {ControlClass::Static, id, text, x, y, cx, cy, SS_LEFT | extra};
}

constexpr ControlTemplate CentredText(int id, const char* text, int x, int y, int cx, int cy,
                                      std::uint32_t extra = 0) {
    return {ControlClass::Static, id, text, x, y, cx, cy, SS_CENTER | extra};
}

constexpr ControlTemplate RightText(int id, const char* text, int x, int y, int cx, int cy,
                                    std::uint32_t extra = 0) {
    return {ControlClass::Static, id, text, x, y, cx, cy, SS_RIGHT | extra};
}

// A frame or rectangle drawn by a static control: SS_BLACKFRAME, SS_GRAYFRAME ...
constexpr ControlTemplate Frame(std::uint32_t kind, int x, int y, int cx, int cy) {
    return {ControlClass::Static, -1, "", x, y, cx, cy, kind};
}

// A static showing an icon resource; its text is the icon's id.
constexpr ControlTemplate Icon(int id, const char* iconId, int x, int y, int cx, int cy) {
    return {ControlClass::Static, id, iconId, x, y, cx, cy, SS_ICON};
}

constexpr ControlTemplate ComboBox(int id, int x, int y, int cx, int cy, std::uint32_t style) {
    return {ControlClass::ComboBox, id, "", x, y, cx, cy, style};
}

constexpr ControlTemplate ListBox(int id, int x, int y, int cx, int cy, std::uint32_t style) {
    return {ControlClass::ListBox, id, "", x, y, cx, cy, style};
}

} // namespace res::controls
