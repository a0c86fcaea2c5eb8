# The outside programs the tests check the program's files with. A missing one skips its tests,
# each reported as skipped with the package to install, so that a plain clone builds and tests
# the rest; with CULVERTS_REQUIRE_CHECKERS (which .ci/run sets) it stops the configure step.
option(CULVERTS_REQUIRE_CHECKERS "Stop the configure step when a test's checker is missing" OFF)

# Finds `program` into `variable` (or takes the path it was given, if that exists); when it is
# missing, `variable`_REASON says what to install.
macro(culverts_find_checker variable program package)
  find_program(${variable} NAMES ${program})
  if(NOT ${variable} OR NOT EXISTS "${${variable}}")
    set(${variable} "")
    set(${variable}_REASON "${program} was not found: install the Debian package ${package}")
    if(CULVERTS_REQUIRE_CHECKERS)
      message(FATAL_ERROR "${${variable}_REASON}")
    endif()
    message(WARNING "${${variable}_REASON}; the tests that need it are skipped")
  endif()
endmacro()

# The reason the first missing checker of the list gives, or nothing when all are found.
function(culverts_missing_checker result)
  set(${result} "" PARENT_SCOPE)
  foreach(needed IN LISTS ARGN)
    if(NOT ${needed})
      set(${result} "${${needed}_REASON}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# A test run by its checkers: culverts_checked_test(NAME name NEEDS VARIABLE... COMMAND ...).
# With a checker missing, a test of the same name reports itself skipped and says why.
function(culverts_checked_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "NEEDS;COMMAND")
  culverts_missing_checker(missing ${arg_NEEDS})
  if(missing)
    add_test(NAME ${arg_NAME} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${missing}")
    set_tests_properties(${arg_NAME} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
  else()
    add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  endif()
endfunction()
