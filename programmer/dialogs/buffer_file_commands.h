// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's buffer-file commands, "Otwórz bufor..." (F1) and
// "Zapisz bufor..." (F2): file dialog, then the read or write of the image.

#include <functional>
#include <string>

class ImageModel;
class TWindow;

void CmOpenBufferFile(TWindow* parent);
// The file named on the program's command line, read as "Otwórz bufor..."
// reads a chosen one (a failure is shown); the next dialog starts there.
void OpenBufferFileNamed(TWindow* parent, const std::string& path);
void CmSaveBufferFile(TWindow* parent);
// "Porównaj z plikiem...": the open dialog on the same settings, then the
// image's eepCount bytes compared with a raw file's (the box says when the
// file is shorter or longer), or with the bytes a record file defines; the
// differences are marked, and `goTo` is given the first of them before the
// box is shown.
void CmCompareBufferFile(TWindow* parent, ImageModel& image,
                         const std::function<void(int address)>& goTo = {});
