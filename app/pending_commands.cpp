// PENDING: stand-in for the IIC operations dialog, which arrives with the bus
// tools. It shows nothing; replace it with the real definition then.

#include "app/iic_command.h"

void RunIICOperationsDialog(TWindow*) {}
