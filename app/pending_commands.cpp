// PENDING: stand-ins for the commands whose dialogs are built elsewhere (the
// buffer files, the IIC operations dialog). They show nothing; replace the
// contents of this file with the real definitions when those dialogs land.

#include "app/buffer_file_commands.h"
#include "app/iic_command.h"

void CmOpenBufferFile(TWindow*) {}

void CmSaveBufferFile(TWindow*) {}

void RunIICOperationsDialog(TWindow*) {}
