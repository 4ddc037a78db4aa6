# SPDX-License-Identifier: GPL-3.0-or-later
# Runs lupdate over the sources the window's texts come from, in one of two
# modes (cmake -DMODE=... -DLUPDATE=... -DSOURCE_DIR=... -DTS=... -P this file):
#   update  gathers the marked texts into TS: new texts come in unfinished,
#           texts no longer used go (the update_translations target)
#   check   does the same to a copy of TS and fails, naming each text and
#           saying what to do, when the copy has a text without its
#           translation: a marked text that TS lacks, or one left unfinished
#           (the test translation_source)
# The folders whose texts the window shows; the command line's (cli/) are
# English of its own and are not translated.
set(folders app base bus options owl programmer res state tools version)
set(inputs)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${SOURCE_DIR}/${folder})
    list(APPEND inputs ${SOURCE_DIR}/${folder})
  endif()
endforeach()

set(target ${TS})
if(MODE STREQUAL "check")
  get_filename_component(name ${TS} NAME)
  set(target ${WORK_DIR}/${name})
  file(MAKE_DIRECTORY ${WORK_DIR})
  file(COPY_FILE ${TS} ${target})
endif()
# No source locations: a line moved in a source does not change the .ts.
execute_process(
  COMMAND ${LUPDATE} -silent -locations none -no-obsolete -source-language pl
          -extensions cpp,h ${inputs} -ts ${target}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE status
  OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}) on ${target}")
endif()
if(NOT MODE STREQUAL "check")
  return()
endif()

file(READ ${target} ts)
# A semicolon (also the one ending every entity, &amp;) would split CMake's lists.
string(REPLACE ";" "|" ts "${ts}")
set(missing "")
string(REGEX MATCHALL "<name>[^<]*</name>|<message[^>]*>[ \n]*<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?<translation[^>]*>[^<]*</translation>" pieces "${ts}")
set(context "")
foreach(piece IN LISTS pieces)
  if(piece MATCHES "^<name>([^<]*)</name>$")
    set(context "${CMAKE_MATCH_1}")
  elseif(piece MATCHES "<source>([^<]*)</source>.*<translation([^>]*)>([^<]*)</translation>")
    set(source "${CMAKE_MATCH_1}")
    set(attributes "${CMAKE_MATCH_2}")
    set(text "${CMAKE_MATCH_3}")
    if(attributes MATCHES "unfinished" OR text STREQUAL "")
      string(REPLACE "|" ";" source "${source}")
      string(APPEND missing "  [${context}] \"${source}\"\n")
    endif()
  endif()
endforeach()
if(NOT missing STREQUAL "")
  file(RELATIVE_PATH shown ${SOURCE_DIR} ${TS})
  message(FATAL_ERROR
    "These texts of the window have no translation in ${shown}:\n${missing}"
    "To mend it:\n"
    "  1. cmake --build build/default --target update_translations\n"
    "     (lupdate files every text marked with QT_TRANSLATE_NOOP or tr() into ${shown})\n"
    "  2. give each of them its translation: open ${shown} in Qt Linguist\n"
    "     (Debian's linguist-qt6), or edit it: write the text between\n"
    "     <translation> and </translation> and delete type=\"unfinished\"; a text\n"
    "     that reads the same in both languages gets itself as translation\n"
    "  3. commit ${shown} with your change; the build compiles it into the program.\n"
    "A text that is not marked where it is defined is not found by lupdate at all "
    "(see \"Texts of the window\" in README.md).")
endif()
