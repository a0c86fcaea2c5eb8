#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace culverts {

// Lines of text read from a file descriptor with read(2), never past the end of the line
// returned, so that a program started in this one's place (exec) reads on from the next line. A
// regular file is read in blocks and the offset set back to the end of the line; anything else
// (a pipe, a terminal, a socket) is read one byte at a time. A read that fails throws IoError
// ("cannot read standard input: Is a directory"); only a read of nothing is the end of input.
class InputLines {
 public:
  // Far beyond any line of entries, so that a hostile input without line ends cannot fill the
  // memory.
  static constexpr std::size_t kMaxLineKept = 1024;

  // Reads from a descriptor that stays open and stays the caller's. `name` names the source in
  // messages: "standard input", or a file name in quotes. Characters of a line beyond `maxKept`
  // are read and dropped.
  InputLines(int fd, std::string name, std::size_t maxKept = kMaxLineKept);

  // Whether a line can still be taken, given its next character.
  using LineWatch = std::function<bool(char)>;

  // The next line without its line end (a newline, and a carriage return before it); a last line
  // without a newline counts. A UTF-8 byte-order mark that starts the first line is dropped. Empty
  // at the end of input.
  std::optional<std::string> next();
  // The same, read only as far as `watch` lets it: the line ends at the first character the
  // watch refuses, kept as its last, and nothing after it is read. A line that can no longer be
  // taken is then known without reading the rest of it, which may have no end.
  std::optional<std::string> next(const LineWatch& watch);
  // The number of the line next() returned last: 1 for the first, 0 before any.
  long lineNumber() const { return lineNumber_; }

 private:
  std::size_t readSome(char* buffer, std::size_t size);
  void giveBack(std::size_t count);
  std::string finish(std::string line);

  int fd_;
  std::string name_;
  std::size_t maxKept_;
  bool regularFile_;
  long lineNumber_ = 0;
};

}  // namespace culverts
