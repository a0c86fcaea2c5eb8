#include "io/output_file.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "io/io_error.h"
#include "io/ready_wait.h"

namespace culverts {

OutputFile::OutputFile(int fd, std::string name) : OutputFile(fd, std::move(name), false) {}

OutputFile::OutputFile(int fd, std::string name, bool owned)
    : fd_(fd), name_(std::move(name)), owned_(owned) {}

OutputFile OutputFile::create(const std::string& path, std::string name) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    throw IoError("create", name, errno);
  }
  return OutputFile(fd, std::move(name), true);
}

OutputFile::~OutputFile() {
  if (owned_ && fd_ >= 0) {
    ::close(fd_);
  }
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)), owned_(other.owned_) {}

void OutputFile::write(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd_, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    int error = written == 0 ? EIO : errno;  // no progress and no reason: say so, do not spin
    if (error == EINTR) {
      continue;
    }
    if (error == EAGAIN || error == EWOULDBLOCK) {
      error = waitUntilReady(fd_, POLLOUT);
      if (error == 0) {
        continue;
      }
    }
    throw IoError("write", name_, error);
  }
}

void OutputFile::close() {
  if (!owned_ || fd_ < 0) {
    return;
  }
  // The descriptor is released even when close reports an error; it must not be closed again.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) {
    throw IoError("write", name_, errno);
  }
}

bool OutputFile::canSeek() const {
  const int flags = ::fcntl(fd_, F_GETFL);
  return flags >= 0 && (flags & O_APPEND) == 0 && ::lseek(fd_, 0, SEEK_CUR) >= 0;
}

std::int64_t OutputFile::position() const {
  return ::lseek(fd_, 0, SEEK_CUR);
}

void OutputFile::seekTo(std::int64_t offset) {
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    throw IoError("write", name_, errno);
  }
}

void OutputFile::truncate(std::int64_t length) {
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
    throw IoError("write", name_, errno);
  }
}

}  // namespace culverts
