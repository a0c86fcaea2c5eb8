#include "io/output_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

#include "io/file_replacement.h"
#include "io/io_error.h"
#include "io/ready_wait.h"

namespace culverts {

namespace {

// The file a path names when it is to be written whole: a regular file, followed through its
// links, or the path itself where there is no file yet. None for anything else, which is written
// in place: a FIFO, a device, a folder (refused as it always was), a link to nothing (created
// through it), and the file standard output already writes to (-o /dev/stdout).
std::optional<std::string> wholeTarget(const std::string& path) {
  struct stat found {};
  if (path.ends_with('/')) {
    return std::nullopt;
  }
  if (lstat(path.c_str(), &found) != 0) {
    return errno == ENOENT ? std::optional(path) : std::nullopt;
  }
  std::string target = path;
  if (S_ISLNK(found.st_mode)) {
    char* const resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
      return std::nullopt;
    }
    target = resolved;
    std::free(resolved);
    if (::stat(target.c_str(), &found) != 0) {
      return std::nullopt;
    }
  }
  struct stat output {};
  const bool isStandardOutput = fstat(STDOUT_FILENO, &output) == 0 &&
                                output.st_dev == found.st_dev && output.st_ino == found.st_ino;
  if (!S_ISREG(found.st_mode) || isStandardOutput) {
    return std::nullopt;
  }
  return target;
}

}  // namespace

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

OutputFile OutputFile::createWhole(const std::string& path, std::string name) {
  const std::optional<std::string> target = wholeTarget(path);
  if (!target) {
    return create(path, std::move(name));
  }
  auto replacement = std::make_unique<FileReplacement>(*target, name);
  OutputFile file(replacement->fd(), std::move(name), false);
  file.replacement_ = std::move(replacement);
  return file;
}

OutputFile::~OutputFile() {
  if (owned_ && fd_ >= 0) {
    ::close(fd_);
  }
}  // a file written whole and not closed is left out, by its replacement

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      name_(std::move(other.name_)),
      owned_(other.owned_),
      replacement_(std::move(other.replacement_)),
      failed_(other.failed_) {}

void OutputFile::write(std::string_view text) {
  if (text.empty()) {
    return;
  }
  try {
    prepareChange();
    writeAll(text);
  } catch (const IoError&) {
    failed_ = true;
    throw;
  }
}

void OutputFile::prepareChange() {
  if (replacement_ && replacement_->published()) {
    replacement_->reopen();
  }
}

void OutputFile::writeAll(std::string_view text) {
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
  if (replacement_) {
    fd_ = -1;  // the replacement's, closed by it
    if (failed_) {
      replacement_->discard();
      return;
    }
    try {
      replacement_->putInPlace();
    } catch (const IoError&) {
      failed_ = true;
      throw;
    }
    return;
  }
  if (!owned_ || fd_ < 0) {
    return;
  }
  // The descriptor is released even when close reports an error; it must not be closed again.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) {
    throw IoError("write", name_, errno);
  }
}

void OutputFile::publish() {
  if (!replacement_) {
    return;
  }
  try {
    replacement_->publish();
  } catch (const IoError&) {
    failed_ = true;
    throw;
  }
}

std::string OutputFile::notWrittenNotice() const {
  return replacement_ && replacement_->discarded() ? replacement_->notWritten() : "";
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
    failed_ = true;
    throw IoError("write", name_, errno);
  }
}

void OutputFile::truncate(std::int64_t length) {
  try {
    prepareChange();
  } catch (const IoError&) {
    failed_ = true;
    throw;
  }
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
    failed_ = true;
    throw IoError("write", name_, errno);
  }
}

}  // namespace culverts
