/*
 * Sets up an inventory run's progress line from --quiet, the output's destination and the input's
 * size.
 */
#include "cli/inventory_progress.h"

#include <unistd.h>

#include <iostream>

#include "io/file_size.h"
#include "terminal/progress_terminal.h"

namespace culverts {

namespace {

std::unique_ptr<ProgressScreen> progressScreen(const CommandLine& line) {
  if (line.quiet) {
    return nullptr;
  }
  // With -o, -1 goes in place of a descriptor: standard output does not carry the tables then.
  return progressTerminal(line.outputFile.empty() ? STDOUT_FILENO : -1);
}

}  // namespace

InventoryProgress::InventoryProgress(const CommandLine& line, int inputFd)
    : line_(progressScreen(line), regularFileSize(inputFd), std::cerr) {}

}  // namespace culverts
