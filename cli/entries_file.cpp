#include "cli/entries_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "text/escaped_text.h"
#include "text/number_entry.h"

namespace culverts {

std::string takeInputFrom(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY);
  struct stat status {};
  int error = file < 0 || fstat(file, &status) != 0 ? errno : 0;
  if (error == 0 && S_ISDIR(status.st_mode)) {
    error = EISDIR;
  }
  // The entries (or the inventory) are the run's standard input, as with "culverts < FILE": the
  // same reading, and after a hand-over the menu program gets the rest of the entries.
  if (error == 0 && file != STDIN_FILENO && dup2(file, STDIN_FILENO) < 0) {
    error = errno;
  }
  if (file >= 0 && file != STDIN_FILENO) {
    close(file);
  }
  return error == 0 ? "" : "cannot open '" + printableText(path) + "': " + std::strerror(error);
}

std::string peekFirstLine() {
  struct stat status {};
  if (fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) {
    return "";  // a pipe or a terminal: what is read from it is gone for the run
  }
  const off_t offset = lseek(STDIN_FILENO, 0, SEEK_CUR);
  char block[4096];
  const ssize_t got = offset < 0 ? -1 : pread(STDIN_FILENO, block, sizeof block, offset);
  if (got <= 0) {
    return "";
  }
  std::string line(block, static_cast<std::size_t>(got));
  line.erase(std::min(line.find('\n'), line.size()));
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return line;
}

std::string outputOverInput(const std::string& outputPath) {
  struct stat input {};
  struct stat output {};
  if (fstat(STDIN_FILENO, &input) != 0 || !S_ISREG(input.st_mode) ||
      stat(outputPath.c_str(), &output) != 0) {
    return "";
  }
  if (input.st_dev != output.st_dev || input.st_ino != output.st_ino) {
    return "";
  }
  return "'" + printableText(outputPath) +
         "' is the input: writing the output there would destroy it; give -o another file";
}

}  // namespace culverts
