#pragma once
// The chip-type choices of the detection dialog, on the programmer state: the
// large-type buttons, the "8B" switch and what OK takes over.

#include <optional>
#include <string_view>

struct ProgrammerState;

// A large-type button: blocks 16 ("32"), 32 ("64"), 64 ("128"), 128 ("256"),
// 256 ("512"), or 0 ("Inne"). largeTypePages takes the value only while
// eepPages is exactly 1 (a scan found one address). Returns the type text the
// dialog shows on every click, or nullptr for "Inne", which leaves it alone.
const char* ChooseLargeType(ProgrammerState& state, int blocks);

// "8B": eepSmallPages 0 -> 1, anything else -> 0.
void FlipSmallPages(ProgrammerState& state);

// A large type once chosen replaces eepPages: on OK and at the start of every
// chip load and write.
void ApplyLargeType(ProgrammerState& state);

// OK: the selected list entry (if any) becomes activeAddress, then the large
// type is applied.
void AcceptDetection(ProgrammerState& state, std::optional<std::string_view> selected);
