#pragma once
// Reading the numbers users type into the dialogs' fields.

#include <cstdint>
#include <string_view>

// Signed decimal reading: leading blanks are skipped, one optional sign is
// taken, then decimal digits up to the first other character. Text without a
// leading digit gives 0. Values beyond 32 bits saturate instead of wrapping.
std::int32_t ReadSignedDecimal(std::string_view text);
