#pragma once

// Runs the program's non-terminal cycle on entry lines, with real file descriptors for its input
// and output, and keeps what it wrote.

#include <sstream>
#include <string>

#include "descriptor_files.h"
#include "io/input_lines.h"
#include "io/output_file.h"
#include "session/program.h"
#include "terminal/stream_console.h"

namespace culverts::testing_support {

struct StreamRun {
  RunOutcome outcome;
  std::string output;
  std::string errors;
};

// `strict`: suspect entries are refused, as --strict asks.
inline StreamRun runWith(const std::string& lines, bool strict = false) {
  const TempFile inputFile(lines);
  const TempFile outputFile;
  InputLines input(inputFile.fd(), "standard input");
  OutputFile output(outputFile.fd(), "standard output");
  std::ostringstream errors;
  StreamConsole console(input, output, errors);
  if (strict) {
    console.refuseSuspectEntries();
  }
  StreamRun run;
  run.outcome = runProgram(console);
  run.output = outputFile.contents();
  run.errors = errors.str();
  return run;
}

}  // namespace culverts::testing_support
