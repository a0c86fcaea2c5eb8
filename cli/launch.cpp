#include "cli/launch.h"

#include <unistd.h>

#include <csignal>
#include <iostream>

#include "app/program.h"
#include "cli/entries_file.h"
#include "console/stream_console.h"
#include "console/terminal_console.h"
#include "io/input_lines.h"
#include "io/io_error.h"
#include "io/output_file.h"

namespace culverts {

namespace {

int refuse(const std::string& reason) {
  std::cerr << "culverts: " << reason << '\n' << kTryHelp << '\n';
  return 2;
}

// The help and the version: a failed write is named, and the status says so.
int show(const std::string& text) {
  try {
    OutputFile(STDOUT_FILENO, "standard output").write(text);
  } catch (const IoError& error) {
    std::cerr << "culverts: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

RunOutcome runOnTerminal() {
  TerminalConsole console;
  return runProgram(console);
}  // the terminal is given back here, before anything goes to standard error

int finish(const RunOutcome& outcome) {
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

int rate(const CommandLine& line) {
  if (!line.entriesFile.empty()) {
    if (const std::string refused = takeEntriesFrom(line.entriesFile); !refused.empty()) {
      return refuse(refused);
    }
  }
  if (isatty(STDIN_FILENO) == 0) {
    InputLines input(STDIN_FILENO, "standard input");
    OutputFile output(STDOUT_FILENO, "standard output");
    StreamConsole console(input, output, std::cerr);
    return finish(runProgram(console));
  }
  if (isatty(STDOUT_FILENO) == 0) {
    std::cerr << "culverts: standard output is not a terminal (from a file: culverts FILE)\n";
    return 2;
  }
  return finish(runOnTerminal());
}

}  // namespace

int launch(const ParsedCommandLine& parsed) {
  if (const auto* refusal = std::get_if<CommandLineRefusal>(&parsed)) {
    return refuse(refusal->reason);
  }
  const CommandLine& line = std::get<CommandLine>(parsed);
  switch (line.action) {
    case CommandLine::Action::ShowHelp:
      return show(helpText());
    case CommandLine::Action::ShowVersion:
      return show(versionText());
    case CommandLine::Action::Rate:
      break;
  }
  return rate(line);
}

}  // namespace culverts
