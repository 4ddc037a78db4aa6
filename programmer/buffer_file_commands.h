#pragma once
// The main window's buffer-file commands, "Otwórz bufor..." (F1) and
// "Zapisz bufor..." (F2): file dialog, then the read or write of the image.

class TWindow;

void CmOpenBufferFile(TWindow* parent);
void CmSaveBufferFile(TWindow* parent);
