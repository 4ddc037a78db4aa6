# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the programs' ELF headers and checks that they are built hardened:
# position-independent, relocations read-only after start (GNU_RELRO with
# BIND_NOW), stack protector, and - in an optimised build - the checked libc
# calls of _FORTIFY_SOURCE.
# cmake -DPROGRAMS=a,b -DFORTIFY=ON|OFF -P hardening_check.cmake
cmake_minimum_required(VERSION 3.25)

find_program(READELF readelf)
if(NOT READELF)
  message(FATAL_ERROR "readelf is missing: install binutils (scripts/setup.sh --test)")
endif()

function(readelf_of program flag out)
  execute_process(COMMAND ${READELF} -W ${flag} ${program} RESULT_VARIABLE result
    OUTPUT_VARIABLE text ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf ${flag} ${program}: ${error}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
foreach(program IN LISTS PROGRAMS)
  readelf_of(${program} -h header)
  readelf_of(${program} -d dynamic)
  readelf_of(${program} -l segments)
  readelf_of(${program} --dyn-syms symbols)
  set(missing)
  if(NOT header MATCHES "Type: +DYN")
    list(APPEND missing "PIE (the file is not position-independent)")
  endif()
  if(NOT segments MATCHES "GNU_RELRO")
    list(APPEND missing "RELRO (no GNU_RELRO segment)")
  endif()
  if(NOT dynamic MATCHES "\\(FLAGS\\) +BIND_NOW" AND NOT dynamic MATCHES "Flags: [^\n]*NOW")
    list(APPEND missing "BIND_NOW (relocations are resolved lazily)")
  endif()
  if(NOT symbols MATCHES "__stack_chk_fail")
    list(APPEND missing "the stack protector (__stack_chk_fail is not used)")
  endif()
  if(FORTIFY AND NOT symbols MATCHES "__[a-z_]+_chk@")
    list(APPEND missing "_FORTIFY_SOURCE (no checked libc call)")
  endif()
  if(missing)
    list(JOIN missing "\n  " text)
    message(FATAL_ERROR "${program} is built without\n  ${text}")
  endif()
endforeach()
