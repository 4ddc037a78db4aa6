# SPDX-License-Identifier: GPL-3.0-or-later
# Warning and sanitizer flags shared by every target of the project.
add_library(tirvesk_flags INTERFACE)
target_compile_options(tirvesk_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough
  -Wmissing-declarations -Wundef)
if(TIRVESK_WERROR)
  target_compile_options(tirvesk_flags INTERFACE -Werror)
endif()
if(TIRVESK_SANITIZE)
  target_compile_options(tirvesk_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(tirvesk_flags INTERFACE -fsanitize=address,undefined)
endif()
if(TIRVESK_THREAD_SANITIZE)
  target_compile_options(tirvesk_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tirvesk_flags INTERFACE -fsanitize=thread)
endif()

# Hardening, as distributions build their programs: position-independent
# executables, the relocations read-only after start (full RELRO with
# BIND_NOW), stack protector and the checked libc calls of _FORTIFY_SOURCE,
# which needs an optimised build.
if(TIRVESK_HARDEN)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  target_compile_options(tirvesk_flags INTERFACE -fstack-protector-strong
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
  target_link_options(tirvesk_flags INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
