// SPDX-License-Identifier: GPL-3.0-or-later
// "Otwórz bufor..." and "Zapisz bufor...": file dialogs and message boxes
// answered by recorders, files in a temporary folder.

#include "programmer/dialogs/buffer_file_commands.h"
#include "programmer/memory_image.h"
#include "state/programmer_state.h"
#include "tests/owl/qt_test_support.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

class BufferFileCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgrammerState();
        ResetMemoryImage();
        AllocateEepBuffer();
        StoreInImage(Bytes(kImageSize, 0x11));
    }
    void TearDown() override {
        ResetProgrammerState();
        ResetMemoryImage();
    }

    TempFolder folder;
    FileDialogRecorder files;
    MessageBoxRecorder boxes;
};

TEST_F(BufferFileCommands, OpenThenSaveShareTheSettings) {
    files.fileName = folder.write("chip.EEP", Bytes(300, 0x5A));
    CmOpenBufferFile(nullptr);
    EXPECT_EQ(programmerState.eepCount, 300);
    EXPECT_EQ(programmerState.bufferFileState, BufferFileState::FileUsed);
    EXPECT_EQ(CopyFromImage(301), [] {
        Bytes b(301, 0x5A);
        b[300] = 0x11;
        return b;
    }());

    files.fileName = folder.path("copy.eep");
    CmSaveBufferFile(nullptr);
    EXPECT_EQ(folder.read("copy.eep"), Bytes(300, 0x5A));
    EXPECT_TRUE(boxes.boxes.empty()) << "good opens and saves say nothing";

    ASSERT_EQ(files.calls.size(), 2u);
    const auto& open = files.calls[0];
    const auto& save = files.calls[1];
    EXPECT_EQ(open.kind, TFileDialogKind::Open);
    EXPECT_EQ(open.data.Filter,
              "Plik buforowy (*.EEP)|*.EEP|Intel HEX (*.HEX;*.IHX)|*.HEX;*.IHX|"
              "S-rekordy (*.S19;*.S28;*.S37;*.SREC;*.MOT)|*.S19;*.S28;*.S37;*.SREC;*.MOT|"
              "Wszystkie pliki (*.*)|*.*|");
    EXPECT_EQ(open.data.Flags, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    EXPECT_EQ(open.data.InitialDir, "");
    EXPECT_EQ(open.data.DefExt, "*");
    EXPECT_EQ(save.kind, TFileDialogKind::Save);
    EXPECT_EQ(save.data.Flags, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT)
        << "saving may name a new file and asks before replacing one";
    EXPECT_EQ(save.data.FileName, folder.path("chip.EEP")) << "starts from the name opened";
}

TEST_F(BufferFileCommands, CancelChangesNothing) {
    files.confirm = false;
    CmOpenBufferFile(nullptr);
    CmSaveBufferFile(nullptr);
    EXPECT_EQ(files.calls.size(), 2u);
    EXPECT_EQ(programmerState.bufferFileState, BufferFileState::NoFileYet);
    EXPECT_EQ(programmerState.eepCount, 0);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(BufferFileCommands, FailuresAreShownAndChangeNothing) {
    const std::string directory = folder.path("folder.eep");
    const std::string missing = folder.path("missing.eep");
    std::filesystem::create_directory(directory);
    const struct {
        const char* name;
        void (*command)(TWindow*);
        std::string path;
        std::string text;
    } rows[] = {
        {"open of a missing file", CmOpenBufferFile, missing,
         "Nie można otworzyć pliku\n" + missing + "\n" + std::strerror(ENOENT)},
        {"save over a folder", CmSaveBufferFile, directory,
         "Nie można zapisać pliku\n" + directory + "\n" + std::strerror(EISDIR)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        boxes.boxes.clear();
        programmerState.eepCount = 42;
        files.fileName = row.path;
        row.command(nullptr);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, row.text);
        EXPECT_EQ(boxes.boxes[0].caption, "Uwaga !");
        EXPECT_EQ(boxes.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(programmerState.bufferFileState, BufferFileState::NoFileYet);
        EXPECT_EQ(programmerState.eepCount, 42);
        EXPECT_EQ(CopyFromImage(kImageSize), Bytes(kImageSize, 0x11));
    }
}

// The real dialogs, looked at while they are open and then cancelled: buffer
// files show whichever case their extension is written in, and the save
// dialog takes a new name and asks before replacing a file.
TEST_F(BufferFileCommands, RealDialogsShowLowerCaseBufferFilesAndSaveUnderNewNames) {
    SetFileDialogHook({});
    const struct {
        const char* name;
        void (*command)(TWindow*);
        QFileDialog::FileMode mode;
    } rows[] = {
        {"open", CmOpenBufferFile, QFileDialog::ExistingFile},
        {"save", CmSaveBufferFile, QFileDialog::AnyFile},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList filters;
        std::optional<QFileDialog::FileMode> mode;
        bool confirmsOverwrite = false;
        // The timer fires inside the dialog's own event loop, so the dialog is up.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                    filters = dialog->nameFilters();
                    mode = dialog->fileMode();
                    confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
                    dialog->reject();
                }
            }
        });
        row.command(nullptr);
        ASSERT_EQ(filters.size(), 4);
        EXPECT_TRUE(filters[1].contains("*.hex")) << filters[1].toStdString();
        EXPECT_TRUE(filters[2].contains("*.s19")) << filters[2].toStdString();
        EXPECT_TRUE(filters.front().contains("*.EEP")) << filters.front().toStdString();
        EXPECT_TRUE(filters.front().contains("*.eep")) << filters.front().toStdString();
        EXPECT_EQ(mode, row.mode);
        if (row.mode == QFileDialog::AnyFile) {
            EXPECT_TRUE(confirmsOverwrite);
        }
        EXPECT_EQ(programmerState.bufferFileState, BufferFileState::NoFileYet);
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

} // namespace
