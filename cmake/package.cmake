# The Debian package made by `cpack -G DEB` in the build folder: culverts_<version>_<arch>.deb.
set(CULVERTS_MAINTAINER "culverts maintainers <maintainers@culverts.invalid>"
  CACHE STRING "The maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME culverts)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "rate a circular culvert barrel at sixteen headwater elevations")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "culverts rates one circular culvert barrel on an 80 x 25 terminal screen.\n"
  "From the diameter, the length, the barrel's roughness, the entrance and exit\n"
  "losses, the inlet's discharge coefficient, the two inverts, the tailwater and\n"
  "a step, it works out the inlet-control and the outlet-control flow at sixteen\n"
  "headwater elevations and shows which of the two controls and how much flows.\n"
  "The entries can also be read from a file, with the screen written to standard\n"
  "output.")
set(CPACK_PACKAGE_CONTACT "${CULVERTS_MAINTAINER}")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the program links (ncurses), as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
