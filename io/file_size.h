#pragma once

#include <cstdint>
#include <optional>

namespace culverts {

// The size of the file open on `fd` where it is a regular file; none for a pipe, a terminal or a
// device, whose size is not known before their end, and where fstat fails.
std::optional<std::int64_t> regularFileSize(int fd);

}  // namespace culverts
