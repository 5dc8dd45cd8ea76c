# cmake -DPROJECT=... -DFOLDER=... -P mac-configure.cmake: the configure's
# Apple branch, which CMake takes on no machine here, run as on a Mac:
# Homebrew's prefix joins CMake's search path where brew is found, and a
# sentence with a Mac's own row says that row, in either language.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/bin" "${FOLDER}/homebrew")
file(WRITE "${FOLDER}/bin/brew" "#!/bin/sh\necho '${FOLDER}/homebrew'\n")
file(CHMOD "${FOLDER}/bin/brew" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{PATH} "${FOLDER}/bin:$ENV{PATH}")
set(failed 0)

set(APPLE 1)
set(PROJECT_SOURCE_DIR "${PROJECT}")
include("${PROJECT}/cmake/System.cmake")
if("${FOLDER}/homebrew" IN_LIST CMAKE_PREFIX_PATH)
  message("brew --prefix is on CMAKE_PREFIX_PATH: ${CMAKE_PREFIX_PATH}")
else()
  message("FAILED: brew --prefix (${FOLDER}/homebrew) is not on CMAKE_PREFIX_PATH: '${CMAKE_PREFIX_PATH}'")
  set(failed 1)
endif()

include("${PROJECT}/cmake/Sentences.cmake")
# APPLE LANGUAGE NAME WANT, four to a case.
set(cases
  0 0 kTestsNotBuilt "GoogleTest or libpng not found: the tests are not built ('make test' installs them)"
  1 0 kTestsNotBuilt
  "GoogleTest or libpng not found: the tests are not built ('brew install googletest libpng' installs them)"
  1 1 kTestsNotBuilt
  "o GoogleTest ou a libpng não foram encontrados: os testes não são compilados (o 'brew install googletest libpng' os instala)"
  1 0 kInTheTopFolder "%s, in the project's top folder,")
list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 4)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  math(EXPR l "${i} + 3")
  list(GET cases ${i} APPLE)
  list(GET cases ${j} QUORVEL_LANGUAGE)
  list(GET cases ${k} name)
  list(GET cases ${l} want)
  quorvel_say(said ${name})
  if(said STREQUAL want)
    message("APPLE=${APPLE}, language ${QUORVEL_LANGUAGE}, ${name}: ${said}")
  else()
    message("FAILED: APPLE=${APPLE}, language ${QUORVEL_LANGUAGE}, ${name} said '${said}', not '${want}'")
    set(failed 1)
  endif()
endforeach()
file(REMOVE_RECURSE "${FOLDER}")
if(failed)
  message(FATAL_ERROR "the configure does not speak to a Mac as it should")
endif()
