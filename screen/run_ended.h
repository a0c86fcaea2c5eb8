#pragma once

#include <stdexcept>
#include <string>

namespace culverts {

// The console's input ended the run: the end of a script's input, a keyboard that closed, or a
// signal. Unwinds to the program entry, which releases the console before it reports and exits.
class RunEnded : public std::runtime_error {
 public:
  // status: the exit status; signal: a signal to end by instead (0 for none); message: one line
  // for standard error, or empty.
  RunEnded(int status, int signal, const std::string& message)
      : std::runtime_error(message), status_(status), signal_(signal) {}

  int status() const { return status_; }
  int signal() const { return signal_; }

 private:
  int status_;
  int signal_;
};

}  // namespace culverts
