/*
 * Asks fstat for type and size together, so only a regular file's st_size counts.
 */
#include "io/file_size.h"

#include <sys/stat.h>

namespace culverts {

std::optional<std::int64_t> regularFileSize(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(status.st_size);
}

}  // namespace culverts
