#pragma once
// What the user is told after a chip transfer or a buffer-file operation: the
// one mapping from outcomes to message texts, shared by the dialogs (message
// boxes) and the command line (printed lines).

#include "programmer/buffer_file.h"
#include "programmer/chip_transfer.h"
#include "programmer/image_model.h"

#include <optional>
#include <string>

enum class MessageIcon { None, Exclamation };

struct ProgrammerMessage {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
};

// "Adres: $01a0H  #416": the byte address where a failed transfer stopped,
// in the forms the bus tools show.
std::string StoppedAtText(int address);

// Every transfer outcome has a message: the completion notes and the refusals.
ProgrammerMessage TransferMessage(const TransferOutcome& outcome);

// The end of a comparison of the buffer with a chip or a file: "Zgodne", or
// the number of differing bytes and the first of them.
ProgrammerMessage CompareMessage(const ImageComparison& found);

// A buffer file that was read or written says nothing; a failure names the
// file and the system's reason.
std::optional<ProgrammerMessage> FileMessage(const FileOutcome& outcome);
