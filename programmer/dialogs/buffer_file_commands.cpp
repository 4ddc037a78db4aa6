// SPDX-License-Identifier: GPL-3.0-or-later
// "Otwórz bufor..." (F1) and "Zapisz bufor..." (F2) of the main window: the
// common file dialogs with their one shared settings record, then the buffer
// file read or write; a failure is shown, a success says nothing.

#include "programmer/dialogs/buffer_file_commands.h"

#include "owl/file_dialog.h"
#include "owl/resource_format.h"
#include "owl/resource_text.h"
#include "owl/win_constants.h"
#include "programmer/buffer_file.h"
#include "programmer/dialogs/show_message.h"
#include "programmer/image_model.h"
#include "programmer/memory_image.h"
#include "res/string_ids.h"
#include "state/programmer_state.h"

#include <algorithm>
#include <functional>

namespace {

// Open asks for a file that exists; save may name a new one and asks before
// it replaces one that exists.
constexpr unsigned kOpenFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr unsigned kSaveFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;

// Shared by both dialogs: the name chosen last is where the next one starts.
// Beside the raw "*.EEP" files, the record forms chosen by the name's ending.
// Made before any translation is installed, so in the string table's own
// words; each opening names the kinds in the window's language.
TOpenSaveDialog::TData bufferFileDialogData(kOpenFlags,
                                            res::FindString(res::text::kBufferFileFilters), nullptr,
                                            "", "*");

// The dialog on the shared settings with these flags; true on OK, the chosen
// name then in bufferFileDialogData.FileName.
template <class FileDialog> bool ChooseBufferFile(TWindow* parent, unsigned flags) {
    bufferFileDialogData.Flags = flags;
    bufferFileDialogData.Filter = WindowText(res::text::kBufferFileFilters);
    return FileDialog(parent, bufferFileDialogData).Execute() == IDOK;
}

using BufferFileTransfer = std::function<FileOutcome(const std::string&, ProgrammerState&)>;

// The chosen file read or written; a failure is shown.
void TransferChosenFile(TWindow* parent, const BufferFileTransfer& transfer) {
    if (const auto message =
            FileMessage(transfer(bufferFileDialogData.FileName, programmerState))) {
        ShowMessage(parent, *message);
    }
}

template <class FileDialog>
void RunBufferFileCommand(TWindow* parent, unsigned flags, const BufferFileTransfer& transfer) {
    if (ChooseBufferFile<FileDialog>(parent, flags)) {
        TransferChosenFile(parent, transfer);
    }
}

// The open of a buffer file. Records saved under a raw name (an AVR
// toolchain's .eep) are text: the user says which it is before it becomes
// bytes.
BufferFileTransfer OpenAsking(TWindow* parent) {
    return [parent](const std::string& path, ProgrammerState& state) {
        return ReadBufferFile(path, state, [&](FileFormat form) -> std::optional<FileFormat> {
            switch (AskYesNoCancel(parent, RecordFormQuestion(path, form))) {
            case IDYES:
                return form;
            case IDNO:
                return FileFormat::Raw;
            default:
                return std::nullopt;
            }
        });
    };
}

} // namespace

void CmCompareBufferFile(TWindow* parent, ImageModel& image,
                         const std::function<void(int address)>& goTo) {
    if (!ChooseBufferFile<TFileOpenDialog>(parent, kOpenFlags)) {
        return;
    }
    const std::string& path = bufferFileDialogData.FileName;
    const FileFormat format = FileFormatOfName(path);
    std::vector<std::uint8_t> bytes;
    std::vector<ByteRun> runs;
    const FileOutcome outcome = ReadImageFile(path, format, bytes, kBufferFileMaxSize, &runs);
    if (const auto message = FileMessage(outcome)) {
        ShowMessage(parent, *message);
        return;
    }
    const int count = programmerState.eepCount;
    const bool raw = format == FileFormat::Raw;
    std::optional<ComparedLengths> lengths;
    if (raw) {
        lengths = ComparedLengths{static_cast<int>(bytes.size()), count};
    }
    // A record file says nothing of the bytes between its records, nor a
    // short raw file of those past its end: only what both sides hold counts.
    bytes = FileBytesToCompare(count, bytes, raw ? nullptr : &runs);
    const ImageComparison found = image.Compare(count, bytes);
    if (!found.same() && goTo) {
        goTo(found.first);
    }
    ShowMessage(parent, CompareMessage(found, lengths));
}

void CmOpenBufferFile(TWindow* parent) {
    RunBufferFileCommand<TFileOpenDialog>(parent, kOpenFlags, OpenAsking(parent));
}

void OpenBufferFileNamed(TWindow* parent, const std::string& path) {
    bufferFileDialogData.FileName = path;
    TransferChosenFile(parent, OpenAsking(parent));
}

void CmSaveBufferFile(TWindow* parent) {
    RunBufferFileCommand<TFileSaveDialog>(parent, kSaveFlags, WriteBufferFile);
}
