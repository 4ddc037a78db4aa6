#pragma once
// Copies between the memory image (eepBuffer plus eepLastByte) and plain byte
// blocks, so that a transfer can work on a scratch block and touch the image
// only once it has succeeded.

#include <cstdint>
#include <span>
#include <vector>

// Image bytes 0 .. count - 1 (count 0..65536); eepBuffer must be allocated.
std::vector<std::uint8_t> CopyFromImage(int count);

// Stores bytes as image bytes 0 .. bytes.size() - 1 (at most 65536); the
// image's other bytes keep their contents.
void StoreInImage(std::span<const std::uint8_t> bytes);
