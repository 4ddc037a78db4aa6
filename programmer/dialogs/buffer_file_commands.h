#pragma once
// The main window's buffer-file commands, "Otwórz bufor..." (F1) and
// "Zapisz bufor..." (F2): file dialog, then the read or write of the image.

class ImageModel;
class TWindow;

void CmOpenBufferFile(TWindow* parent);
void CmSaveBufferFile(TWindow* parent);
// "Porównaj z plikiem...": the open dialog on the same settings, then the
// image's eepCount bytes compared with the file's, the differences marked.
void CmCompareBufferFile(TWindow* parent, ImageModel& image);
