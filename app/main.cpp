// culverts: rates one circular culvert barrel at sixteen headwater elevations.

#include <unistd.h>

#include <clocale>
#include <csignal>
#include <exception>
#include <iostream>

#include "app/program.h"
#include "console/stream_console.h"
#include "console/terminal_console.h"
#include "io/input_lines.h"
#include "io/output_file.h"

namespace {

culverts::RunOutcome runOnTerminal() {
  culverts::TerminalConsole console;
  return culverts::runProgram(console);
}  // the terminal is given back here, before anything goes to standard error

culverts::RunOutcome runFromLines() {
  culverts::InputLines input(STDIN_FILENO, "standard input");
  culverts::OutputFile output(STDOUT_FILENO, "standard output");
  culverts::StreamConsole console(input, output, std::cerr);
  return culverts::runProgram(console);
}

int finish(const culverts::RunOutcome& outcome) {
  if (!outcome.message.empty()) {
    std::cerr << outcome.message << '\n';
  }
  if (outcome.signal != 0) {
    // End the way the signal would have ended the program, so the shell sees it too.
    std::cerr.flush();
    std::signal(outcome.signal, SIG_DFL);
    std::raise(outcome.signal);
  }
  return outcome.status;
}

}  // namespace

int main() {
  // Only the character type follows the locale, for keys typed in it; numbers never do.
  std::setlocale(LC_CTYPE, "");
  try {
    if (isatty(STDIN_FILENO) == 0) {
      return finish(runFromLines());
    }
    if (isatty(STDOUT_FILENO) == 0) {
      std::cerr << "culverts: standard output is not a terminal (from a file: culverts < file)\n";
      return 2;
    }
    return finish(runOnTerminal());
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 2;
  }
}
