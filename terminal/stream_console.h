#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "io/input_lines.h"
#include "io/output_file.h"
#include "screen/console.h"
#include "text/number_entry.h"

namespace culverts {

// The console when standard input is not a terminal: the same cycle on the in-memory screen,
// driven by lines of text. Each entry is one line, read no further than it can still be an entry
// (see EntryWatch), and a refused line (a suspect number too, once refuseSuspectEntries is called)
// ends the run, so that no value is taken for a prompt it was not written for. At the key wait the
// screen is written out
// and one line is read as the key (an empty line is Return, a single space is Space); a refused
// key and a failed hand-over get one line each on the error stream.
class StreamConsole : public Console {
 public:
  StreamConsole(InputLines& input, OutputFile& output, std::ostream& errors);
  // The same reading of entries and keys, with the screen written nowhere: the culverts' tables
  // go to the output of the main cycle instead.
  StreamConsole(InputLines& input, std::ostream& errors);

  double inputNumber(std::string_view prompt) override;
  std::string pollKey() override;
  void alert() override;
  void chainTo(const std::string& program) override;
  // Writes the screen as it stands (if it is written at all); the report itself goes to standard
  // error from the caller.
  void reportFault(const Fault& fault) override;
  // One line on the error stream: "culverts: lines 11 to 19 (culvert 2): " and the warnings,
  // separated by "; ".
  void noteWarnings(std::string_view id, const std::vector<std::string>& warnings) override;

 protected:
  std::string readKey() override;

 private:
  [[noreturn]] void endAtEntry(std::string_view prompt);
  [[noreturn]] void refuse(std::string_view line, EntryProblem problem, std::string_view prompt);
  [[noreturn]] void refuseSuspect(std::string_view line, const SuspectInput& suspect,
                                  std::string_view prompt);
  void writeScreen();
  std::string linePrefix() const;

  InputLines& input_;
  OutputFile* output_;  // where the screen is written, or null
  std::ostream& errors_;
  std::string lastKey_;
  bool repeatAsked_ = false;           // the last line read was an empty key line
  bool passStarts_ = true;             // the next entry is a culvert's first
  long passFirstLine_ = 0;             // the line of the culvert's first entry
  bool handOverFailed_ = false;        // the alert after it is already said
  int endOfInputStatus_ = 0;           // 1 once a hand-over has failed
  std::uint64_t writtenRevision_ = 0;  // the screen revision last written out
  bool written_ = false;
};

}  // namespace culverts
