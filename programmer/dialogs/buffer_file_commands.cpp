// "Otwórz bufor..." (F1) and "Zapisz bufor..." (F2) of the main window: the
// common file dialogs with their one shared settings record, then the buffer
// file read or write; a failure is shown, a success says nothing.

#include "programmer/dialogs/buffer_file_commands.h"

#include "owl/file_dialog.h"
#include "owl/win_constants.h"
#include "programmer/buffer_file.h"
#include "programmer/dialogs/show_message.h"
#include "programmer/image_model.h"
#include "state/programmer_state.h"

namespace {

// Open asks for a file that exists; save may name a new one and asks before
// it replaces one that exists.
constexpr unsigned kOpenFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr unsigned kSaveFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;

// Shared by both dialogs: the name chosen last is where the next one starts.
// Beside the raw "*.EEP" files, the record forms chosen by the name's ending.
TOpenSaveDialog::TData bufferFileDialogData(kOpenFlags,
                                            "Plik buforowy (*.EEP)|*.EEP|"
                                            "Intel HEX (*.HEX;*.IHX)|*.HEX;*.IHX|"
                                            "S-rekordy (*.S19;*.SREC;*.MOT)|*.S19;*.SREC;*.MOT|"
                                            "Wszystkie pliki (*.*)|*.*|",
                                            nullptr, "", "*");

// The dialog on the shared settings with these flags; true on OK, the chosen
// name then in bufferFileDialogData.FileName.
template <class FileDialog> bool ChooseBufferFile(TWindow* parent, unsigned flags) {
    bufferFileDialogData.Flags = flags;
    return FileDialog(parent, bufferFileDialogData).Execute() == IDOK;
}

using BufferFileTransfer = FileOutcome (*)(const std::string&, ProgrammerState&);

// The chosen file read or written; a failure is shown.
void TransferChosenFile(TWindow* parent, BufferFileTransfer transfer) {
    if (const auto message =
            FileMessage(transfer(bufferFileDialogData.FileName, programmerState))) {
        ShowMessage(parent, *message);
    }
}

template <class FileDialog>
void RunBufferFileCommand(TWindow* parent, unsigned flags, BufferFileTransfer transfer) {
    if (ChooseBufferFile<FileDialog>(parent, flags)) {
        TransferChosenFile(parent, transfer);
    }
}

} // namespace

void CmCompareBufferFile(TWindow* parent, ImageModel& image) {
    if (!ChooseBufferFile<TFileOpenDialog>(parent, kOpenFlags)) {
        return;
    }
    std::vector<std::uint8_t> bytes;
    const FileOutcome outcome = ReadImageFile(bufferFileDialogData.FileName, bytes);
    if (const auto message = FileMessage(outcome)) {
        ShowMessage(parent, *message);
        return;
    }
    ShowMessage(parent, CompareMessage(image.Compare(programmerState.eepCount, bytes)));
}

void CmOpenBufferFile(TWindow* parent) {
    RunBufferFileCommand<TFileOpenDialog>(parent, kOpenFlags, ReadBufferFile);
}

void OpenBufferFileNamed(TWindow* parent, const std::string& path) {
    bufferFileDialogData.FileName = path;
    TransferChosenFile(parent, ReadBufferFile);
}

void CmSaveBufferFile(TWindow* parent) {
    RunBufferFileCommand<TFileSaveDialog>(parent, kSaveFlags, WriteBufferFile);
}
