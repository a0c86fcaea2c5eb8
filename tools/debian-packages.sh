# shellcheck shell=bash disable=SC2034
# Sourced by the tools: makes sure the Debian packages a step needs are installed. As root the
# missing ones are installed with apt-get; otherwise the script stops with the one apt-get line
# to run.

# The packages that building the program needs.
CULVERTS_BUILD_PACKAGES=(cmake make g++ libncurses-dev nlohmann-json3-dev libcsv-dev libboost-math-dev)
# And running the tests: GoogleTest, tmux for the end-to-end tests, groff for the manual page,
# dpkg-dev (dpkg-shlibdeps) for the Debian package, binutils (objdump) for the core's check,
# libxml2 to read the svg pictures back, xmllint and rsvg-convert for the svg files, chromium,
# poppler-utils and tidy for the report, gdal-bin (ogrinfo) to read the maps back.
CULVERTS_TEST_PACKAGES=(libgtest-dev tmux groff-base dpkg-dev binutils libxml2-dev
  libxml2-utils librsvg2-bin chromium poppler-utils tidy gdal-bin)

# need_packages PACKAGE...: installs the missing ones as root, else names them and exits 1.
need_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "$(basename "$0"): missing Debian packages; install them as root with:" >&2
    echo "apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "$(basename "$0"): installing the missing Debian packages: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  # A fresh machine may not have the package lists yet.
  apt-get install -y "${missing[@]}" || { apt-get update && apt-get install -y "${missing[@]}"; }
}
