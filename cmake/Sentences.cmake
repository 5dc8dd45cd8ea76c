# quorvel_say(VARIABLE NAME [VALUE ...]): the sentence NAME of the viewer's
# table (viewer/Sentences.h), each %s filled in with a value in turn, in the
# user's language as the program tells it: Portuguese where Windows' own
# language is, or where the first set one of LC_ALL, LC_MESSAGES and LANG
# says "pt" and the terminal shows UTF-8 (by its character set, or by a
# locale's name where the locale is not installed).
if(CMAKE_HOST_WIN32)
  cmake_host_system_information(RESULT QUORVEL_LOCALE QUERY WINDOWS_REGISTRY "HKCU/Control Panel/International"
                                VALUE LocaleName ERROR_VARIABLE QUORVEL_NO_LOCALE)
  string(REGEX MATCH "^pt-" QUORVEL_PORTUGUESE "${QUORVEL_LOCALE}")
else()
  foreach(variable LC_ALL LC_MESSAGES LANG)
    if(NOT "$ENV{${variable}}" STREQUAL "")
      string(REGEX MATCH "^pt([_.@]|$)" QUORVEL_PORTUGUESE "$ENV{${variable}}")
      break()
    endif()
  endforeach()
  # The character set asked only where the language is Portuguese.
  if(QUORVEL_PORTUGUESE)
    execute_process(COMMAND locale charmap OUTPUT_VARIABLE QUORVEL_CHARMAP ERROR_QUIET)
    string(REGEX MATCH "[^ ]+" QUORVEL_CHARACTERS "$ENV{LC_ALL} $ENV{LC_CTYPE} $ENV{LANG}")
    if(NOT QUORVEL_CHARMAP MATCHES "^UTF-8" AND NOT QUORVEL_CHARACTERS MATCHES "\\.[Uu][Tt][Ff]-?8")
      set(QUORVEL_PORTUGUESE "")
    endif()
  endif()
endif()

function(quorvel_say variable name)
  # The row's string literals, joined as the compiler joins them, a comma
  # between the languages; a ; of a sentence kept from CMake's lists.
  file(READ ${PROJECT_SOURCE_DIR}/viewer/Sentences.h table)
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" table "${table}")
  string(REGEX MATCH "Words ${name} = {[^}]*}" row "${table}")
  string(REGEX MATCHALL "\"([^\"\\\\]|\\\\.)*\"|," parts "${row}")
  set(column 0)
  set(text0 "")
  unset(text1)
  foreach(part IN LISTS parts)
    if(part STREQUAL ",")
      set(column 1)
    else()
      string(REGEX REPLACE "^\"(.*)\"$" "\\1" part "${part}")
      string(REPLACE "\\n" "\n" part "${part}")
      string(APPEND text${column} "${part}")
    endif()
  endforeach()
  if(QUORVEL_PORTUGUESE AND DEFINED text1)
    set(text0 "${text1}")
  endif()
  foreach(value IN LISTS ARGN)
    string(REGEX MATCH "^([^%]*)%s(.*)$" filled "${text0}")
    set(text0 "${CMAKE_MATCH_1}${value}${CMAKE_MATCH_2}")
  endforeach()
  string(REPLACE "${semicolon}" ";" text0 "${text0}")
  set(${variable} "${text0}" PARENT_SCOPE)
endfunction()
