#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <string_view>

#include "tests/fuzz/fuzz_checks.h"

namespace culverts::fuzz {

// The fuzzer's input as a file descriptor a reader can read(2), the way the program gets a file.
class MemoryFile {
 public:
  explicit MemoryFile(std::string_view bytes) : fd_(memfd_create("inventory", 0)) {
    require(fd_ >= 0, "a memory file can be made");
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t count = ::write(fd_, bytes.data() + written, bytes.size() - written);
      require(count > 0, "the memory file takes the input");
      written += static_cast<std::size_t>(count);
    }
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int rewound() const {
    require(::lseek(fd_, 0, SEEK_SET) == 0, "the memory file can be read again");
    return fd_;
  }

 private:
  int fd_;
};

// Lines as an editor counts them: ended by LF, CR or CRLF.
inline long lineCount(std::string_view bytes) {
  long lines = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
      ++lines;
    }
  }
  return lines;
}

// Rows start after the header's first line and no earlier than the row before (a stray CR in a
// file of LF line ends ends a record but not a line), within the file's lines.
class LineOrder {
 public:
  explicit LineOrder(std::string_view bytes) : lastLine_(lineCount(bytes)) {}

  void check(long line) {
    require(line >= 2 && line >= previous_, "rows start after the header, in order");
    require(line <= lastLine_, "a row starts on a line of the file");
    previous_ = line;
  }

 private:
  long lastLine_;
  long previous_ = 1;
};

}  // namespace culverts::fuzz
