// culverts: rates one circular culvert barrel at sixteen headwater elevations.

#include <clocale>
#include <exception>
#include <iostream>

#include "cli/command_line.h"
#include "cli/launch.h"
#include "terminal/file_size_signal.h"

int main(int argc, char* argv[]) {
  culverts::ignoreFileSizeSignal();
  // Only the character type follows the locale, for keys typed in it; numbers never do.
  std::setlocale(LC_CTYPE, "");
  try {
    return culverts::launch(culverts::parseCommandLine(argc, argv));
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 2;
  }
}
