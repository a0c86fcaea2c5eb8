#include "io/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "io/io_error.h"

namespace culverts {

namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// ".out.csv.XXXXXX" beside out.csv, the name cut where it would be longer than a folder holds.
std::string temporaryTemplate(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  constexpr std::size_t kAdded = 8;  // the leading dot, the dot before the six characters
  return folderOf(target) + "/." + base.substr(0, NAME_MAX - kAdded) + ".XXXXXX";
}

// What a file created by open(2) with 0666 gets under the process's mask.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

FileReplacement::FileReplacement(std::string target, std::string name)
    : target_(std::move(target)), name_(std::move(name)) {
  struct stat status {};
  targetExists_ = ::stat(target_.c_str(), &status) == 0;
  if (targetExists_) {
    // A file the user may not write is refused, as it was when it was emptied in place.
    const int probe = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (probe < 0) {
      throw IoError("create", name_, errno);
    }
    ::close(probe);
  }
  mode_ = targetExists_ ? status.st_mode & 0777 : newFileMode();
  create();
  // The new file keeps the old one's owner where the system lets it; where it does not (a file
  // of another user's that this one may write), it is the writer's, as with any program that
  // replaces a file.
  if (targetExists_ && (status.st_uid != geteuid() || status.st_gid != getegid())) {
    [[maybe_unused]] const int kept = fchown(fd_, status.st_uid, status.st_gid);
  }
}

FileReplacement::~FileReplacement() {
  discard();
}

void FileReplacement::create() {
  std::string path = temporaryTemplate(target_);
  // Held back from creation to arming: a signal in between would leave the file behind.
  const RemovalSignalsHeld held;
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) {
    throw IoError("create", targetExists_ ? "a temporary file beside " + name_ : name_, errno);
  }
  if (fchmod(fd, mode_) != 0) {
    const int error = errno;
    ::close(fd);
    unlink(path.c_str());
    throw IoError("create", "a temporary file beside " + name_, error);
  }
  fd_ = fd;
  temporary_ = std::move(path);
  removal_.arm(temporary_, notWritten());
}

void FileReplacement::putInPlace() {
  if (inPlace_ || discarded_) {
    return;
  }
  if (published_) {
    // Nothing written since the output was put in place.
    ::close(std::exchange(fd_, -1));
    inPlace_ = true;
    return;
  }
  // A disk that is full, or a network file system, may tell only here that the data did not get
  // there: then the target must stay as it was.
  if (fsync(fd_) != 0) {
    giveUp(errno);
  }
  if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) {
    giveUp(errno);
  }
  renameOverTarget();
  inPlace_ = true;
}

void FileReplacement::publish() {
  if (fsync(fd_) != 0) {
    giveUp(errno);
  }
  renameOverTarget();
  published_ = true;
  targetExists_ = true;
}

void FileReplacement::renameOverTarget() {
  // A signal once the file is in place must not say it is not written, nor remove another file
  // of the name.
  const RemovalSignalsHeld held;
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    giveUp(errno);
  }
  removal_.disarm();
}

void FileReplacement::reopen() {
  const off_t offset = lseek(fd_, 0, SEEK_CUR);
  const RemovalSignalsHeld held;
  const int fresh = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode_);
  if (fresh < 0) {
    throw IoError("write", name_, errno);
  }
  std::error_code copyError;
  std::filesystem::copy_file(target_, temporary_, std::filesystem::copy_options::overwrite_existing,
                             copyError);
  int error = copyError.value();
  if (error == 0 && (dup2(fresh, fd_) < 0 || lseek(fd_, offset, SEEK_SET) < 0)) {
    error = errno;
  }
  ::close(fresh);
  if (error != 0) {
    unlink(temporary_.c_str());
    throw IoError("write", name_, error);
  }
  published_ = false;
  removal_.arm(temporary_, notWritten());
}

void FileReplacement::discard() {
  removal_.disarm();
  if (fd_ >= 0) {
    ::close(std::exchange(fd_, -1));
  }
  if (inPlace_ || discarded_) {
    return;
  }
  if (!published_) {
    unlink(temporary_.c_str());
  }
  discarded_ = true;
}

void FileReplacement::giveUp(int error) {
  discard();
  throw IoError("write", name_, error);
}

std::string FileReplacement::notWritten() const {
  return name_ +
         " is not written: " + (targetExists_ ? "the file is left as it was" : "no file is made");
}

}  // namespace culverts
