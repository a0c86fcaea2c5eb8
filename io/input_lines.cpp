#include "io/input_lines.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string_view>
#include <utility>

#include "io/io_error.h"
#include "io/ready_wait.h"

namespace culverts {

namespace {

constexpr std::size_t kBlockSize = 4096;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isRegularFile(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

InputLines::InputLines(int fd, std::string name, std::size_t maxKept)
    : fd_(fd), name_(std::move(name)), maxKept_(maxKept), regularFile_(isRegularFile(fd)) {}

std::optional<std::string> InputLines::next() {
  return next(LineWatch());
}

std::optional<std::string> InputLines::next(const LineWatch& watch) {
  std::string line;
  bool readAny = false;
  char block[kBlockSize];
  // Only a regular file can be read ahead: its offset can be set back, a pipe's cannot.
  const std::size_t blockSize = regularFile_ ? kBlockSize : 1;
  while (const std::size_t got = readSome(block, blockSize)) {
    readAny = true;
    const char* const lineEnd = std::find(block, block + got, '\n');
    const char* const refused =
        watch ? std::find_if_not(static_cast<const char*>(block), lineEnd, std::cref(watch))
              : lineEnd;
    // A refused character stays in the line, for the message that quotes it.
    const char* const kept = refused == lineEnd ? lineEnd : refused + 1;
    const std::size_t room = maxKept_ - std::min(maxKept_, line.size());
    line.append(block, std::min(static_cast<std::size_t>(kept - block), room));
    if (refused != lineEnd || lineEnd != block + got) {
      const char* const after = refused == lineEnd ? lineEnd + 1 : kept;
      giveBack(static_cast<std::size_t>(block + got - after));
      return finish(std::move(line));
    }
  }
  if (!readAny) {
    return std::nullopt;
  }
  return finish(std::move(line));
}

std::string InputLines::finish(std::string line) {
  // Editors on some systems start a UTF-8 file with the mark, and show nothing of it.
  if (lineNumber_ == 0 && std::string_view(line).starts_with(kByteOrderMark)) {
    line.erase(0, kByteOrderMark.size());
  }
  ++lineNumber_;
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();  // a file written with CR LF line ends
  }
  return line;
}

std::size_t InputLines::readSome(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) {
      return static_cast<std::size_t>(got);
    }
    int error = errno;
    if (error == EAGAIN || error == EWOULDBLOCK) {
      error = waitUntilReady(fd_, POLLIN);
    }
    if (error != 0 && error != EINTR) {
      throw IoError("read", name_, error);
    }
  }
}

void InputLines::giveBack(std::size_t count) {
  if (count > 0 && lseek(fd_, -static_cast<off_t>(count), SEEK_CUR) < 0) {
    throw IoError("read", name_, errno);
  }
}

}  // namespace culverts
