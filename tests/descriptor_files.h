#pragma once

// File descriptors for the tests of code that reads and writes them: an unnamed temporary file,
// and a pipe.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace culverts::testing_support {

// An unnamed temporary file, gone when closed.
class TempFile {
 public:
  TempFile() : file_(std::tmpfile()) {
    if (file_ == nullptr) {
      throw std::runtime_error("cannot create a temporary file");
    }
  }
  // A file holding `text`, its offset at the start.
  explicit TempFile(const std::string& text) : TempFile() {
    if (::write(fd(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      throw std::runtime_error("cannot write a temporary file");
    }
    rewind();
  }
  ~TempFile() { std::fclose(file_); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fileno(file_); }
  off_t offset() const { return lseek(fd(), 0, SEEK_CUR); }
  void rewind() const { lseek(fd(), 0, SEEK_SET); }
  // Everything in the file, whatever the offset was; the offset is left at the end.
  std::string contents() const {
    rewind();
    return rest();
  }
  // Everything from the offset on.
  std::string rest() const {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd(), buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }

 private:
  std::FILE* file_;
};

// A pipe; either end may be closed early.
class Pipe {
 public:
  Pipe() {
    if (pipe2(ends_, O_CLOEXEC) != 0) {
      throw std::runtime_error("cannot create a pipe");
    }
  }
  ~Pipe() {
    closeReadEnd();
    closeWriteEnd();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int readEnd() const { return ends_[0]; }
  int writeEnd() const { return ends_[1]; }
  void closeReadEnd() { closeEnd(0); }
  void closeWriteEnd() { closeEnd(1); }

 private:
  void closeEnd(int end) {
    if (ends_[end] >= 0) {
      ::close(ends_[end]);
      ends_[end] = -1;
    }
  }

  int ends_[2] = {-1, -1};
};

}  // namespace culverts::testing_support
