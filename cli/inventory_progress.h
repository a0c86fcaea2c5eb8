#pragma once

#include <cstdint>
#include <ostream>

#include "cli/command_line.h"
#include "output/run_progress.h"
#include "terminal/progress_line.h"

namespace culverts {

// The progress of an inventory's run, on standard error's terminal as the command line has it:
// nothing with --quiet, nor when the output goes to standard output on a terminal. The share of
// the file and the time left where the inventory on `inputFd` is a regular file; the rows and the
// time so far where it is not. The line is gone once this is.
class InventoryProgress final : public RunProgress {
 public:
  InventoryProgress(const CommandLine& line, int inputFd);

  void rowDone(long long rows, std::int64_t bytesRead) override { line_.rowDone(rows, bytesRead); }
  // The stream for the run's messages, in place of standard error.
  std::ostream& messages() { return line_.messages(); }

 private:
  ProgressLine line_;
};

}  // namespace culverts
