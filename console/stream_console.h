#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "console/console.h"

namespace culverts {

// The console when standard input is not a terminal: the same cycle on the in-memory screen,
// driven by lines of text. Each entry is one line; at the key wait the screen is written out and
// one line is read as the key (an empty line is Return, a single space is Space). Refused lines
// and alerts get one line each on the error stream.
class StreamConsole : public Console {
 public:
  StreamConsole(std::istream& input, std::ostream& output, std::ostream& errors);

  double inputNumber(std::string_view prompt) override;
  std::string pollKey() override;
  void alert() override;
  void chainTo(const std::string& program) override;
  // Writes the screen as it stands; the report itself goes to standard error from the caller.
  void reportFault(const Fault& fault) override;

 protected:
  std::string readKey() override;

 private:
  bool readLine(std::string& line);
  void writeScreen();
  std::string linePrefix() const;

  std::istream& input_;
  std::ostream& output_;
  std::ostream& errors_;
  long lineNumber_ = 0;
  std::string lastKey_;
  bool handOverFailed_ = false;
  std::uint64_t writtenRevision_ = 0;  // the screen revision last written out
  bool written_ = false;
};

}  // namespace culverts
