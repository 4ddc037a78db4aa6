// "Otwórz bufor..." and "Zapisz bufor...": file dialogs and message boxes
// answered by recorders, files in a temporary folder.

#include "app/buffer_file_commands.h"
#include "programmer/memory_image.h"
#include "programmer/programmer_state.h"
#include "tests/owl/qt_test_support.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Runs the open and save commands for buffer files and checks the file's bytes, the image memory,
// the programmer state and the messages shown. Each test starts from a reset state, an image
// filled with 0x11 and a new temporary folder. The two recorder members stand in for the user: a
// test sets the path or a refusal, runs a command with no parent window, then reads what was
// recorded. bufferFileState is expected to be 7 after a good open and 6 where nothing was opened.
class BufferFileCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgrammerState();
        AllocateEepBuffer();
        // 0x11 marks memory that no command has touched; the test files hold 0x5A, so the two can
        // be told apart.
        StoreInImage(Bytes(kImageSize, 0x11));
        // mkdtemp writes the unique name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/tirvesk-commands-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override {
        fs::remove_all(dir);
        ResetProgrammerState();
    }

    // The stream closes when Put returns, so the file is complete by the time the caller has its
    // path.
    std::string Put(const char* name, const Bytes& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return (dir / name).string();
    }
    static Bytes Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // The empty braces make the end-of-stream iterator. A file that cannot be opened yields no
        // bytes, just like an empty one.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    FileDialogRecorder files;
    MessageBoxRecorder boxes;
};

TEST_F(BufferFileCommands, OpenThenSaveShareTheSettings) {
    files.fileName = Put("chip.EEP", Bytes(300, 0x5A));
    CmOpenBufferFile(nullptr);
    EXPECT_EQ(programmerState.eepCount, 300);
    EXPECT_EQ(programmerState.bufferFileState, 7);
    // One byte more than the file holds is read back: indexes 0 to 299 must be 0x5A and index 300
    // still 0x11, so the open wrote nothing past the file's length.
    EXPECT_EQ(CopyFromImage(301), [] {
        Bytes b(301, 0x5A);
        b[300] = 0x11;
        return b;
    }());

    const std::string saved = (dir / "copy.eep").string();
    files.fileName = saved;
    CmSaveBufferFile(nullptr);
    // The saved file has 300 bytes, the count set by the open, and not the size of the whole
    // image.
    EXPECT_EQ(Contents(saved), Bytes(300, 0x5A));
    EXPECT_TRUE(boxes.boxes.empty()) << "good opens and saves say nothing";

    ASSERT_EQ(files.calls.size(), 2u);
    const auto& open = files.calls[0];
    const auto& save = files.calls[1];
    EXPECT_EQ(open.kind, TFileDialogKind::Open);
    EXPECT_EQ(open.data.Filter, "Plik buforowy (*.EEP)|*.EEP|Wszystkie pliki (*.*)|*.*|");
    EXPECT_EQ(open.data.Flags, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    EXPECT_EQ(open.data.InitialDir, "");
    EXPECT_EQ(open.data.DefExt, "*");
    EXPECT_EQ(save.kind, TFileDialogKind::Save);
    // The file name carries over from the open but the flags do not: OFN_FILEMUSTEXIST gives way
    // to OFN_OVERWRITEPROMPT.
    EXPECT_EQ(save.data.Flags, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT)
        << "saving may name a new file and asks before replacing one";
    EXPECT_EQ(save.data.FileName, (dir / "chip.EEP").string()) << "starts from the name opened";
}

TEST_F(BufferFileCommands, CancelChangesNothing) {
    files.confirm = false;
    CmOpenBufferFile(nullptr);
    CmSaveBufferFile(nullptr);
    // Two recorded calls show that both commands reached their dialog, so the unchanged state
    // below is due to the cancel and not to an early return.
    EXPECT_EQ(files.calls.size(), 2u);
    EXPECT_EQ(programmerState.bufferFileState, 6);
    EXPECT_EQ(programmerState.eepCount, 0);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(BufferFileCommands, FailuresAreShownAndChangeNothing) {
    // Opening a folder for writing fails with EISDIR whatever the user's rights, which makes the
    // save error repeatable.
    fs::create_directory(dir / "folder.eep");
    const std::string folder = (dir / "folder.eep").string();
    const std::string missing = (dir / "missing.eep").string();
    const struct {
        const char* name;
        void (*command)(TWindow*);
        std::string path;
        std::string text;
    } rows[] = {
        {"open of a missing file", CmOpenBufferFile, missing,
         "Nie można otworzyć pliku\n" + missing + "\n" + std::strerror(ENOENT)},
        {"save over a folder", CmSaveBufferFile, folder,
         "Nie można zapisać pliku\n" + folder + "\n" + std::strerror(EISDIR)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The recorder outlives each row, so it is emptied to let the count below mean exactly one
        // box for this command.
        boxes.boxes.clear();
        // 42 is neither the reset value 0 nor the size of a file used here, so a failed command
        // that set the count would show.
        programmerState.eepCount = 42;
        files.fileName = row.path;
        row.command(nullptr);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, row.text);
        EXPECT_EQ(boxes.boxes[0].caption, "Uwaga !");
        EXPECT_EQ(boxes.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(programmerState.bufferFileState, 6);
        EXPECT_EQ(programmerState.eepCount, 42);
        EXPECT_EQ(CopyFromImage(kImageSize), Bytes(kImageSize, 0x11));
    }
}

// The real dialogs, looked at while they are open and then cancelled: buffer
// files show whichever case their extension is written in, and the save
// dialog takes a new name and asks before replacing a file.
TEST_F(BufferFileCommands, RealDialogsShowLowerCaseBufferFilesAndSaveUnderNewNames) {
    // An empty hook replaces the one set by the files member, so the commands open real dialogs
    // and files records nothing in this test.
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
        // It starts empty, and an empty optional equals no mode, so the check below fails if the
        // timer never found a dialog.
        std::optional<QFileDialog::FileMode> mode;
        bool confirmsOverwrite = false;
        // The timer fires inside the dialog's own event loop, so the dialog is up.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                    // The properties are read before reject(), which ends the dialog's event loop
                    // and lets the command return.
                    filters = dialog->nameFilters();
                    mode = dialog->fileMode();
                    confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
                    dialog->reject();
                }
            }
        });
        row.command(nullptr);
        // The two filters match the two pairs in the filter string. ASSERT stops the test here,
        // before front() could be called on an empty list.
        ASSERT_EQ(filters.size(), 2);
        EXPECT_TRUE(filters.front().contains("*.EEP")) << filters.front().toStdString();
        // contains() is case-sensitive by default, so this and the line above check for two
        // separate patterns.
        EXPECT_TRUE(filters.front().contains("*.eep")) << filters.front().toStdString();
        EXPECT_EQ(mode, row.mode);
        if (row.mode == QFileDialog::AnyFile) {
            EXPECT_TRUE(confirmsOverwrite);
        }
        EXPECT_EQ(programmerState.bufferFileState, 6);
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

} // namespace
