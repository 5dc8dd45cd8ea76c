# quorvel_say(MODE NAME [VALUE ...]): message(MODE) the sentence NAME of the
# viewer's table (viewer/Sentences.h), each %s filled in with a value in
# turn, in the user's language as the program tells it: Portuguese where
# Windows' own language is, or where the first set one of LC_ALL,
# LC_MESSAGES and LANG says "pt" and the terminal shows UTF-8 (by its
# character set, or by a locale's name where the locale is not installed).
# A MODE that is not message()'s is a variable to set. On a Mac a row
# NAMEOnMac, where there is one, is said instead.
set(QUORVEL_LANGUAGE 0)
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
        execute_process(COMMAND locale charmap OUTPUT_VARIABLE QUORVEL_CHARMAP ERROR_QUIET)
        string(REGEX MATCH "[^ ]+" QUORVEL_CHARACTERS "$ENV{LC_ALL} $ENV{LC_CTYPE} $ENV{LANG}")
        if(QUORVEL_CHARMAP MATCHES "^UTF-8" OR QUORVEL_CHARACTERS MATCHES "\\.[Uu][Tt][Ff]-?8")
          set(QUORVEL_LANGUAGE 1)
        endif()
      endif()
      break()
    endif()
  endforeach()
endif()

function(quorvel_say mode name)
  # The row's literals, those side by side joined as the compiler joins
  # them; a ; of a sentence kept from CMake's lists.
  file(READ ${PROJECT_SOURCE_DIR}/viewer/Sentences.h table)
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" table "${table}")
  if(APPLE AND table MATCHES "Words ${name}OnMac = {")
    string(APPEND name OnMac)
  endif()
  string(REGEX MATCH "Words ${name} = {[^}]*}" row "${table}")
  string(REGEX REPLACE "([^\\\\])\"[ \r\n]*\"" "\\1" row "${row}")
  string(REGEX MATCHALL "\"([^\"\\\\]|\\\\.)*\"" texts "${row}")
  list(GET texts ${QUORVEL_LANGUAGE} text)
  string(REGEX REPLACE "^\"(.*)\"$" "\\1" text "${text}")
  string(REPLACE "\\n" "\n" text "${text}")
  foreach(value IN LISTS ARGN)
    string(REGEX MATCH "^([^%]*)%s(.*)$" filled "${text}")
    set(text "${CMAKE_MATCH_1}${value}${CMAKE_MATCH_2}")
  endforeach()
  string(REPLACE "${semicolon}" ";" text "${text}")
  if(mode MATCHES "^(FATAL_ERROR|STATUS)$")
    message(${mode} "${text}")
  else()
    set(${mode} "${text}" PARENT_SCOPE)
  endif()
endfunction()
