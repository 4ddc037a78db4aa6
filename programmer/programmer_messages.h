#pragma once
// What the dialogs tell the user after a chip transfer or a buffer-file
// operation: the program's own (Polish) texts for each outcome, shown in
// message boxes. The command line says the same outcomes in English, in its
// own table (cli/cli_messages.h).

#include "bus/bus_check.h"
#include "programmer/buffer_file.h"
#include "programmer/chip_transfer.h"
#include "programmer/image_model.h"
#include "programmer/image_origin.h"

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

// Why a transaction through an adapter of whole messages failed, in words
// for the user: "Pamięć nie odpowiada" for silence, "Magistrala zablokowana"
// for a bus timeout, and so on.
std::string AdapterFaultText(MessageFault fault);

// Every transfer outcome has a message: the completion notes, the refusals,
// and for a transfer that stopped or a read-back that differs, the address.
ProgrammerMessage TransferMessage(const TransferOutcome& outcome);

// Why the bus cannot be used (base: the port checked); none when it can.
std::optional<ProgrammerMessage> BusCheckMessage(const BusCheck& check, int base);

// The question before "Zapisz" writes: chip type, bytes, and where the
// image came from. The caller asks it with Yes and No.
ProgrammerMessage WriteQuestion(const ProgrammerState& state, const ImageOrigin& origin);

// The end of a comparison of the buffer with a chip or a file: "Zgodne", or
// the number of differing bytes and the first of them.
ProgrammerMessage CompareMessage(const ImageComparison& found);

// A buffer file that was read or written says nothing; a failure names the
// file and the system's reason.
std::optional<ProgrammerMessage> FileMessage(const FileOutcome& outcome);
