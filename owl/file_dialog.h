// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The common open and save file dialogs and the settings record they share.
// Every run goes through one hook point, so tests can answer the dialog and
// see the settings it was given.

#include "owl/win_constants.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TWindow;

inline constexpr unsigned OFN_READONLY = 0x1;
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x2;
inline constexpr unsigned OFN_HIDEREADONLY = 0x4;
inline constexpr unsigned OFN_NOCHANGEDIR = 0x8;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;
inline constexpr unsigned OFN_CREATEPROMPT = 0x2000;

class TOpenSaveDialog {
public:
    // The settings of a file dialog; one record may serve several dialogs, and
    // the file name chosen last stays in it as the next dialog's first name.
    struct TData {
        // filter: pairs of description and patterns, each part ended by '|',
        // e.g. "Text (*.TXT)|*.TXT|All files (*.*)|*.*|". Null texts count as empty.
        TData(unsigned flags, const char* filter, const char* customFilter = nullptr,
              const char* initialDir = nullptr, const char* defExt = nullptr);

        static constexpr std::size_t MaxPath = 80; // file-name buffer, terminator included

        unsigned Flags;
        std::string Filter;
        std::string CustomFilter;
        std::string InitialDir;
        std::string DefExt;
        std::string FileName; // at most MaxPath - 1 bytes
        int FilterIndex = 1;  // 1-based choice of the filter
    };
};

struct TFileFilter {
    std::string description;
    std::vector<std::string> patterns; // split at ';'
};

// The pairs of a "description|patterns|" filter text; an unpaired last part
// is dropped.
std::vector<TFileFilter> ParseFilterPairs(std::string_view filter);

enum class TFileDialogKind { Open, Save };

// Answers a dialog: true for OK (data.FileName then holds the choice).
using TFileDialogHook = std::function<bool(TFileDialogKind, TOpenSaveDialog::TData&)>;

// Installs hook (empty: the real dialogs again); returns the previous one.
TFileDialogHook SetFileDialogHook(TFileDialogHook hook);

class TFileOpenDialog {
public:
    TFileOpenDialog(TWindow* parent, TOpenSaveDialog::TData& data) : parent_(parent), data_(data) {}
    // IDOK when a file was chosen, IDCANCEL otherwise.
    int Execute();

private:
    TWindow* parent_;
    TOpenSaveDialog::TData& data_;
};

class TFileSaveDialog {
public:
    TFileSaveDialog(TWindow* parent, TOpenSaveDialog::TData& data) : parent_(parent), data_(data) {}
    int Execute();

private:
    TWindow* parent_;
    TOpenSaveDialog::TData& data_;
};
