# The libraries the program is built on, each from its Debian package: a missing one stops the
# configure step with the package to install.
set(CURSES_NEED_NCURSES TRUE)
set(CURSES_NEED_WIDE TRUE)
find_package(Curses QUIET)
if(NOT CURSES_FOUND)
  message(FATAL_ERROR "ncurses was not found: install the Debian package libncurses-dev")
endif()

find_path(CULVERTS_CSV_INCLUDE_DIR csv.h)
find_library(CULVERTS_CSV_LIBRARY csv)
if(NOT CULVERTS_CSV_INCLUDE_DIR OR NOT CULVERTS_CSV_LIBRARY)
  message(FATAL_ERROR "libcsv was not found: install the Debian package libcsv-dev")
endif()

find_package(nlohmann_json QUIET)
if(NOT nlohmann_json_FOUND)
  message(FATAL_ERROR "nlohmann-json was not found: install the Debian package nlohmann-json3-dev")
endif()

find_path(CULVERTS_BOOST_MATH_INCLUDE_DIR boost/math/tools/toms748_solve.hpp)
if(NOT CULVERTS_BOOST_MATH_INCLUDE_DIR)
  message(FATAL_ERROR "Boost.Math was not found: install the Debian package libboost-math-dev")
endif()
