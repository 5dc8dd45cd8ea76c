# The tables of sentences (viewer/Sentences.tsv, the tests' in
# tests/support/TestSentences.tsv) and the language they are said in, for
# the configure and, through `cmake -P` on this file, for scripts/say.sh.
#
# A table is UTF-8 text, one row a line: the sentence's name, its English
# and its Portuguese, apart by tabs; a line that starts with # is a comment,
# an empty line nothing. An empty Portuguese leaves the English to stand
# for it. A column holds no tab or newline itself: it writes them \t and \n,
# and a backslash \\; no other backslash is allowed. %s and %d (%c in the
# tests') are printf's, filled in where the sentence is said. These escapes
# are the ones C, printf(1) and this file read alike, so the generated
# header, say.sh and quorvel_say each take a column as it is, but for C's
# quotes and CMake's own unescaping below.

# The language, by one rule: Portuguese where Windows' own language is, or
# where the first set one of LC_ALL, LC_MESSAGES and LANG says "pt" with any
# region, codeset or modifier and the terminal can show its letters: its
# character set (locale charmap) is UTF-8 or Latin-1, or, where the locale
# is not installed, the codeset of the characters' locale's name (the first
# set one of LC_ALL, LC_CTYPE, LANG: between its first . and its @ or end) is
# UTF-8 or utf8 in any case. The viewer's rule is the same (Language.h,
# System_posix.cpp). QUORVEL_LANGUAGE is the table's column, 0 or 1, and
# QUORVEL_CHARSET the terminal's, which only Latin-1 asks to be recoded.
set(QUORVEL_LANGUAGE 0)
set(QUORVEL_CHARSET UTF-8)
if(CMAKE_HOST_WIN32)
  cmake_host_system_information(RESULT QUORVEL_LOCALE QUERY WINDOWS_REGISTRY "HKCU/Control Panel/International"
                                VALUE LocaleName ERROR_VARIABLE QUORVEL_NO_LOCALE)
  if(QUORVEL_LOCALE MATCHES "^pt-")
    set(QUORVEL_LANGUAGE 1)
  endif()
else()
  foreach(variable LC_ALL LC_MESSAGES LANG)
    if(NOT "$ENV{${variable}}" STREQUAL "")
      if("$ENV{${variable}}" MATCHES "^pt([_.@]|$)")
        execute_process(COMMAND locale charmap OUTPUT_VARIABLE QUORVEL_CHARMAP OUTPUT_STRIP_TRAILING_WHITESPACE
                        ERROR_QUIET)
        foreach(characters LC_ALL LC_CTYPE LANG)
          if(NOT "$ENV{${characters}}" STREQUAL "")
            string(TOLOWER "$ENV{${characters}}" QUORVEL_CHARACTERS)
            break()
          endif()
        endforeach()
        if(QUORVEL_CHARMAP STREQUAL "UTF-8")
          set(QUORVEL_LANGUAGE 1)
        elseif(QUORVEL_CHARMAP MATCHES "^ISO-?8859-15?$")
          set(QUORVEL_LANGUAGE 1)
          set(QUORVEL_CHARSET ISO-8859-1)
        elseif(QUORVEL_CHARACTERS MATCHES "^[^.]*\\.utf-?8(@.*)?$")
          set(QUORVEL_LANGUAGE 1)
        endif()
      endif()
      break()
    endif()
  endforeach()
endif()

# A sentence's ; [ and ], which a CMake list would take as its own, stand
# as these bytes while it is one; quorvel_unlisted puts them back.
string(ASCII 2 QUORVEL_SEMICOLON)
string(ASCII 3 QUORVEL_OPEN)
string(ASCII 4 QUORVEL_CLOSE)
macro(quorvel_unlisted variable)
  string(REPLACE "${QUORVEL_SEMICOLON}" ";" ${variable} "${${variable}}")
  string(REPLACE "${QUORVEL_OPEN}" "[" ${variable} "${${variable}}")
  string(REPLACE "${QUORVEL_CLOSE}" "]" ${variable} "${${variable}}")
endmacro()

# quorvel_read_sentences(TABLE PREFIX): for each row of TABLE, PREFIX_NAME_0
# and PREFIX_NAME_1 set to its columns (escapes kept), PREFIX_ROWS to the names,
# in order. A row that breaks the format stops the configure, naming it.
function(quorvel_read_sentences table prefix)
  # Read whole, not by file(STRINGS), whose list of lines breaks at a [; a
  # Windows checkout's \r is no part of a row.
  file(READ "${table}" all)
  string(REPLACE ";" "${QUORVEL_SEMICOLON}" all "${all}")
  string(REPLACE "[" "${QUORVEL_OPEN}" all "${all}")
  string(REPLACE "]" "${QUORVEL_CLOSE}" all "${all}")
  string(REPLACE "\r" "" all "${all}")
  string(REGEX MATCHALL "[^\n]+" lines "${all}")
  set(names)
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\t([^\t]+)\t([^\t]*)$")
      quorvel_unlisted(line)
      message(FATAL_ERROR "${table}: not a row of name, English and Portuguese apart by tabs: ${line}")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(english "${CMAKE_MATCH_2}")
    set(portuguese "${CMAKE_MATCH_3}")
    string(REGEX REPLACE "\\\\[nt\\\\]" "" bare "${english}${portuguese}")
    if(bare MATCHES "\\\\")
      message(FATAL_ERROR "${table}: ${name} has a backslash other than \\n, \\t and \\\\")
    endif()
    list(APPEND names ${name})
    set(${prefix}_${name}_0 "${english}" PARENT_SCOPE)
    set(${prefix}_${name}_1 "${portuguese}" PARENT_SCOPE)
  endforeach()
  set(${prefix}_ROWS "${names}" PARENT_SCOPE)
endfunction()

# quorvel_sentences_header(TABLE NAMESPACE HEADER): HEADER, a C++ header of
# TABLE's rows as Words in NAMESPACE (or bare, for an empty one, to be
# included inside a namespace), rewritten only when it changes; the
# configure runs again when TABLE does.
function(quorvel_sentences_header table namespace header)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  quorvel_read_sentences("${table}" row)
  file(RELATIVE_PATH shown "${PROJECT_SOURCE_DIR}" "${table}")
  set(text "// Made by cmake/Sentences.cmake from ${shown}: edit that table.\n")
  if(namespace)
    string(APPEND text "#pragma once\n\n#include \"Language.h\"\n\nnamespace ${namespace} {\n\n")
  endif()
  foreach(name IN LISTS row_ROWS)
    set(english "${row_${name}_0}")
    set(portuguese "${row_${name}_1}")
    # The table's escapes are C's; a quote is C's own.
    string(REPLACE "\"" "\\\"" english "${english}")
    string(REPLACE "\"" "\\\"" portuguese "${portuguese}")
    if(portuguese STREQUAL "")
      set(portuguese nullptr)
    else()
      set(portuguese "\"${portuguese}\"")
    endif()
    string(APPEND text "inline constexpr Words ${name} = {\"${english}\", ${portuguese}};\n")
  endforeach()
  quorvel_unlisted(text)
  if(namespace)
    string(APPEND text "\n} // namespace ${namespace}\n")
  endif()
  # Through a copy, so that an unchanged table rebuilds nothing.
  file(WRITE "${header}.made" "${text}")
  configure_file("${header}.made" "${header}" COPYONLY)
endfunction()

# quorvel_sentence(VARIABLE NAME [VALUE ...]): VARIABLE set to the sentence
# NAME of the viewer's table, or of the tests' where a copy of the project
# has them, in QUORVEL_LANGUAGE, each %s and %d filled in with a value in
# turn (a value is never filled in again). On a Mac a row NAMEOnMac, where
# there is one, is said instead.
function(quorvel_sentence variable name)
  foreach(table viewer/Sentences.tsv tests/support/TestSentences.tsv)
    if(EXISTS "${PROJECT_SOURCE_DIR}/${table}")
      quorvel_read_sentences("${PROJECT_SOURCE_DIR}/${table}" row)
      if(APPLE AND DEFINED row_${name}OnMac_0)
        string(APPEND name OnMac)
      endif()
      if(DEFINED row_${name}_0)
        break()
      endif()
    endif()
  endforeach()
  if(NOT DEFINED row_${name}_0)
    message(FATAL_ERROR "quorvel_sentence: no sentence ${name}")
  endif()
  set(text "${row_${name}_${QUORVEL_LANGUAGE}}")
  if(text STREQUAL "")
    set(text "${row_${name}_0}")
  endif()
  # The escapes, a backslash last so that "\\n" stays a backslash and an n.
  string(ASCII 1 backslash)
  string(REPLACE "\\\\" "${backslash}" text "${text}")
  string(REPLACE "\\n" "\n" text "${text}")
  string(REPLACE "\\t" "\t" text "${text}")
  string(REPLACE "${backslash}" "\\" text "${text}")
  set(said "")
  foreach(value IN LISTS ARGN)
    if(NOT text MATCHES "^([^%]*)%[sd](.*)$")
      break()
    endif()
    string(APPEND said "${CMAKE_MATCH_1}${value}")
    set(text "${CMAKE_MATCH_2}")
  endforeach()
  set(said "${said}${text}")
  quorvel_unlisted(said)
  set(${variable} "${said}" PARENT_SCOPE)
endfunction()

# quorvel_say(MODE NAME [VALUE ...]): message(MODE) the sentence, or, for a
# MODE that is not message()'s, a variable set to it. CMake writes UTF-8: in
# a Latin-1 terminal the configure speaks English.
function(quorvel_say mode name)
  if(NOT QUORVEL_CHARSET STREQUAL "UTF-8")
    set(QUORVEL_LANGUAGE 0)
  endif()
  quorvel_sentence(text ${name} ${ARGN})
  if(mode MATCHES "^(FATAL_ERROR|STATUS)$")
    message(${mode} "${text}")
  else()
    set(${mode} "${text}" PARENT_SCOPE)
  endif()
endfunction()

# cmake -P cmake/Sentences.cmake: the language's column and the terminal's
# character set, for say.sh.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${QUORVEL_LANGUAGE} ${QUORVEL_CHARSET}")
endif()
