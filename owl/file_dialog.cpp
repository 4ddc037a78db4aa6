// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/file_dialog.h"

#include "owl/message_box.h"
#include "owl/window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QStringList>
#include <optional>
#include <utility>

namespace {

// Runs the open and save dialogs on a settings record owned by the caller. Both Execute methods go
// through Run, which asks the installed hook if there is one and the Qt dialog otherwise, and
// turns the answer into IDOK or IDCANCEL. The Qt path takes filters, folder, extension and first
// name from the record and writes back the file name and filter index, only once a name is
// accepted. The hook lives in one static shared by the whole process, so it stays in force until
// SetFileDialogHook replaces it.
TFileDialogHook& Hook() {
    static TFileDialogHook hook;
    return hook;
}

std::string Text(const char* text) {
    return text != nullptr ? text : "";
}

// Empty parts are dropped, so "*.TXT;;*.DOC" gives two patterns.
std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs one step past the last character, so that the end of the text closes the last part as a
    // separator would.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == sep) {
            if (i > start) {
                parts.emplace_back(text.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

// Qt's form of one filter, "Description (patterns)", where Qt reads the
// patterns from the last parentheses: a description that shows its patterns
// already gets them replaced, not repeated. Patterns match names in either
// letter case, as users of these files expect.
QString QtFilter(const TFileFilter& f) {
    QString description = QString::fromStdString(f.description).trimmed();
    if (description.endsWith(')')) {
        // A description that is nothing but parentheses has open == 0 and is kept whole, since
        // cutting it would leave no text to show.
        if (const qsizetype open = description.lastIndexOf('('); open > 0) {
            description = description.left(open).trimmed();
        }
    }
    QStringList patterns;
    for (const std::string& p : f.patterns) {
        const QString pattern = QString::fromStdString(p);
        patterns << pattern;
        // A pattern already in lower case is listed once; "Text (*.TXT)" with the pattern "*.TXT"
        // comes out as "Text (*.TXT *.txt)".
        if (pattern.toLower() != pattern) {
            patterns << pattern.toLower();
        }
    }
    return description + " (" + patterns.join(' ') + ")";
}

// A file name that fits the settings' buffer: the absolute path if it fits,
// else the path from the current folder, else nothing.
std::optional<std::string> FittingName(const QString& chosen) {
    // The relative form holds only while the process keeps its current folder, which is why it is
    // the second choice.
    for (const QString& name : {chosen, QDir::current().relativeFilePath(chosen)}) {
        // The limit counts UTF-8 bytes, not characters: a Polish letter with a diacritic takes two
        // of the 79.
        const std::string utf8 = name.toStdString();
        if (utf8.size() < TOpenSaveDialog::TData::MaxPath) {
            return utf8;
        }
    }
    return std::nullopt;
}

bool RunRealDialog(TWindow* parent, TFileDialogKind kind, TOpenSaveDialog::TData& data) {
    QFileDialog dialog(parent != nullptr ? parent->GetOwnerWidget() : nullptr);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(kind == TFileDialogKind::Open ? QFileDialog::AcceptOpen
                                                       : QFileDialog::AcceptSave);
    dialog.setFileMode((data.Flags & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile
                                                             : QFileDialog::AnyFile);
    // Qt asks before overwriting unless told not to, so the option is set when the flag is absent.
    if ((data.Flags & OFN_OVERWRITEPROMPT) == 0) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    QStringList filters;
    for (const TFileFilter& f : ParseFilterPairs(data.Filter)) {
        filters << QtFilter(f);
    }
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1 and the list from 0. An index outside the list is passed over, and
    // the dialog keeps its initial filter.
    if (data.FilterIndex >= 1 && data.FilterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[data.FilterIndex - 1]);
    }
    dialog.setDirectory(data.InitialDir.empty() ? QDir::currentPath()
                                                : QString::fromStdString(data.InitialDir));
    // "*" stands for "no extension of its own"; only a real one is appended.
    if (!data.DefExt.empty() && data.DefExt.find_first_of("*?") == std::string::npos) {
        dialog.setDefaultSuffix(QString::fromStdString(data.DefExt));
    }
    if (!data.FileName.empty()) {
        dialog.selectFile(QString::fromStdString(data.FileName));
    }
    // A name that does not fit brings a message and then the same dialog again; data stays
    // untouched until a name fits. Cancelling ends the loop with false.
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        if (std::optional<std::string> name = FittingName(dialog.selectedFiles().front())) {
            data.FileName = *name;
            // indexOf gives -1 for a filter that is not in the list, which is stored as 0 and
            // fails the range test on the next run.
            data.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
            return true;
        }
        const QString tooLong = QCoreApplication::translate(
            "TOpenSaveDialog", "Nazwa pliku z folderem jest za długa: może mieć najwyżej %1 "
                               "znaków. Wybierz plik w folderze bieżącym lub bliżej niego.");
        MessageBox(parent, tooLong.arg(TOpenSaveDialog::TData::MaxPath - 1).toStdString(),
                   QCoreApplication::translate("TOpenSaveDialog", "Uwaga !").toStdString(),
                   MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

int Run(TWindow* parent, TFileDialogKind kind, TOpenSaveDialog::TData& data) {
    const bool ok = Hook() ? Hook()(kind, data) : RunRealDialog(parent, kind, data);
    return ok ? IDOK : IDCANCEL;
}

} // namespace

TOpenSaveDialog::TData::TData(unsigned flags, const char* filter, const char* customFilter,
                              const char* initialDir, const char* defExt)
    : Flags(flags), Filter(Text(filter)), CustomFilter(Text(customFilter)),
      InitialDir(Text(initialDir)), DefExt(Text(defExt)) {}

// Unlike Split, this keeps empty parts, because descriptions and patterns are paired by position
// and a dropped part would shift the pairs after it.
std::vector<TFileFilter> ParseFilterPairs(std::string_view filter) {
    std::vector<TFileFilter> pairs;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < filter.size(); ++i) {
        if (filter[i] == '|') {
            parts.emplace_back(filter.substr(start, i - start));
            start = i + 1;
        }
    }
    // A last part without its closing '|' still counts, while a text ending in '|' adds no empty
    // part.
    if (start < filter.size()) {
        parts.emplace_back(filter.substr(start));
    }
    // With five parts i takes the values 0 and 2, and the fifth part is left out.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        pairs.push_back({parts[i], Split(parts[i + 1], ';')});
    }
    return pairs;
}

TFileDialogHook SetFileDialogHook(TFileDialogHook hook) {
    // The old hook is handed back so that the caller can install it again afterwards.
    return std::exchange(Hook(), std::move(hook));
}

// data_ refers to the caller's record, which is changed in place and must outlive this object.
int TFileOpenDialog::Execute() {
    return Run(parent_, TFileDialogKind::Open, data_);
}

int TFileSaveDialog::Execute() {
    return Run(parent_, TFileDialogKind::Save, data_);
}
