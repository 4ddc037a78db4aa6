# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the compiled translation QM as a C++ array: CPP defines
# CompiledTranslationData_LANGUAGE() (translations/compiled_translation.h).
file(READ ${QM} bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${CPP} "// Made by the build from translations/tirvesk_${LANGUAGE}.ts; do not edit.\n"
  "#include <cstddef>\n#include <span>\n\n"
  "namespace {\nconst unsigned char kData[${size}] = {\n${bytes}\n};\n}\n\n"
  "std::span<const unsigned char> CompiledTranslationData_${LANGUAGE}();\n"
  "std::span<const unsigned char> CompiledTranslationData_${LANGUAGE}() {\n"
  "    return kData;\n}\n")
