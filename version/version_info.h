// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The module and version-information calls of the platform, for a program
// whose version block sits in the ELF section ".tirvesk_version" of its file
// (res/version_block.h puts it there).
//
// A block filled by GetFileVersionInfo holds the file's version block followed
// by room in which VerQueryValue keeps a UTF-8 copy of each text value it hands
// out (the block's own texts are UTF-16). GetFileVersionInfoSize counts that
// room in, so a block of that size always has space for every text of the file.

#include <cstdint>

// A module as these calls see it: the running program (kThisProgram) or the
// program file at the given path.
using ModuleHandle = const char*;
inline constexpr ModuleHandle kThisProgram = nullptr;

inline constexpr const char* kVersionSectionName = ".tirvesk_version";

// Copies the module's file name (for the running program its own file, as
// /proc/self/exe names it) into fileName: at most size - 1 characters and a
// terminator. Returns the number of characters copied; 0 when there is no name
// or no room.
int GetModuleFileName(ModuleHandle module, char* fileName, int size);

// File names and texts are UTF-8 here, so there is nothing to convert: copies
// oemText to ansiText (which may be the same storage).
void OemToAnsi(const char* oemText, char* ansiText);

// The size of the block GetFileVersionInfo needs for the file; 0 when the file
// cannot be read, is no ELF file or carries no version section.
std::uint32_t GetFileVersionInfoSize(const char* fileName);

// Fills `data` (`size` bytes, as GetFileVersionInfoSize said) with the file's
// version information. False, with nothing promised about `data`, when the
// file has none, `size` is too small, or the section does not hold a version
// block.
bool GetFileVersionInfo(const char* fileName, std::uint32_t size, void* data);

// Looks a value up in a block filled by GetFileVersionInfo. subBlock names the
// path of keys from the root, separated by backslashes, letter case ignored:
//   "\"                              the fixed file information (binary)
//   "\VarFileInfo\Translation"       the translation entries (binary)
//   "\StringFileInfo\040904e4\Name"  a text value of a string table
// A binary value comes back as a pointer into the block and its length in
// bytes. A text value comes back as its UTF-8 copy, zero-terminated, kept in
// the block's room, and its length in bytes with the terminator. Pointers stay
// valid as long as the block. False when the path does not exist.
bool VerQueryValue(void* block, const char* subBlock, void** value, std::uint32_t* length);
