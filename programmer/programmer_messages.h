#pragma once
// What the user is told after a chip transfer or a buffer-file operation: the
// one mapping from outcomes to message texts, shared by the dialogs (message
// boxes) and the command line (printed lines).

#include "programmer/buffer_file.h"
#include "programmer/chip_transfer.h"

#include <optional>
#include <string>

enum class MessageIcon { None, Exclamation };

struct ProgrammerMessage {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
};

// Every transfer outcome has a message: the completion notes and the refusals.
ProgrammerMessage TransferMessage(const TransferOutcome& outcome);

// A buffer file that was read or written says nothing; a failure names the
// file and the system's reason.
std::optional<ProgrammerMessage> FileMessage(const FileOutcome& outcome);
