#pragma once

#include <stdexcept>
#include <string>

namespace culverts {

// A read or a write that failed: "cannot write standard output: No space left on device". The
// run ends on it with status 1; the message is for standard error, after the program's name.
class IoError : public std::runtime_error {
 public:
  // action: "read" or "write"; name: what was read or written ("standard input", "'out.csv'");
  // error: the errno value that says why.
  IoError(const std::string& action, const std::string& name, int error);
};

}  // namespace culverts
