#include "terminal/stream_console.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "screen/run_ended.h"
#include "terminal/file_size_signal.h"
#include "text/entry_watch.h"
#include "text/escaped_text.h"

namespace culverts {

namespace {

std::string promptLabel(std::string_view prompt) {
  return std::string(prompt.substr(0, prompt.find_last_not_of(' ') + 1));
}

}  // namespace

StreamConsole::StreamConsole(InputLines& input, OutputFile& output, std::ostream& errors)
    : input_(input), output_(&output), errors_(errors) {}

StreamConsole::StreamConsole(InputLines& input, std::ostream& errors)
    : input_(input), output_(nullptr), errors_(errors) {}

std::string StreamConsole::linePrefix() const {
  return "culverts: line " + std::to_string(input_.lineNumber()) + ": ";
}

double StreamConsole::inputNumber(std::string_view prompt) {
  beginEntry(prompt);
  const bool passJustAsked = std::exchange(repeatAsked_, false);
  // An entry line is read no further than it can still be an entry: a line without end (a
  // device of NULs, a runaway writer) is refused at once, not read to its end.
  EntryWatch watch;
  const std::optional<std::string> line = input_.next([&watch](char c) { return watch.take(c); });
  if (!line) {
    if (passJustAsked) {
      // A file that ends in one blank line after a table ends at the key wait, as it should.
      throw RunEnded(endOfInputStatus_, 0, "");
    }
    endAtEntry(prompt);
  }
  if (std::exchange(passStarts_, false)) {
    passFirstLine_ = input_.lineNumber();
  }
  const ParsedEntry parsed = parseEntry(*line);
  if (parsed.problem != EntryProblem::None) {
    refuse(*line, parsed.problem, prompt);
  }
  if (const std::optional<SuspectInput> suspect = refusedAsSuspect(prompt, parsed.value)) {
    refuseSuspect(*line, *suspect, prompt);
  }
  showEntry(trimEntry(*line));
  return parsed.value;
}

void StreamConsole::endAtEntry(std::string_view prompt) {
  throw RunEnded(1, 0,
                 "culverts: input ended before a value for " + promptLabel(prompt) + " (line " +
                     std::to_string(input_.lineNumber() + 1) + ")");
}

void StreamConsole::refuse(std::string_view line, EntryProblem problem, std::string_view prompt) {
  // Taking the next line for the same prompt would move every later value one prompt up.
  throw RunEnded(1, 0,
                 linePrefix() + describeRefusal(line, problem) + " for " + promptLabel(prompt) +
                     "; " + std::string(kEntryAdvice));
}

void StreamConsole::refuseSuspect(std::string_view line, const SuspectInput& suspect,
                                  std::string_view prompt) {
  throw RunEnded(1, 0,
                 linePrefix() + "\"" + printableExcerpt(trimEntry(line)) + "\" " +
                     std::string(suspect.rule) + " for " + promptLabel(prompt) +
                     ": suspect, so --strict refuses it; enter " + std::string(suspect.advice));
}

std::string StreamConsole::pollKey() {
  // Once per key wait: a refused key leaves the screen as it was, and it is not written again.
  if (!written_ || writtenRevision_ != screen_.revision()) {
    writeScreen();
  }
  return readKey();
}

std::string StreamConsole::readKey() {
  const std::optional<std::string> line = input_.next();
  if (!line) {
    throw RunEnded(endOfInputStatus_, 0, "");
  }
  passStarts_ = true;
  repeatAsked_ = line->empty();
  if (line->empty()) {
    lastKey_ = charText(13);
  } else if (*line == " ") {
    lastKey_ = charText(32);
  } else {
    lastKey_ = *line;
  }
  return lastKey_;
}

void StreamConsole::alert() {
  if (handOverFailed_) {
    handOverFailed_ = false;  // chainTo has said why
    return;
  }
  errors_ << linePrefix() << "\"" << printableText(lastKey_)
          << "\" is not a key here: an empty line rates another culvert, a line with one space "
             "hands over to the menu\n"
          << std::flush;
}

void StreamConsole::chainTo(const std::string& program) {
  errors_.flush();
  std::vector<char> name(program.begin(), program.end());
  name.push_back('\0');
  char* const argv[] = {name.data(), nullptr};
  int error = 0;
  {
    const CallersFileSizeSignal callers;
    execvp(name.data(), argv);
    error = errno;
  }
  errors_ << "culverts: cannot start " << program << ": " << std::strerror(error) << '\n'
          << std::flush;
  handOverFailed_ = true;
  endOfInputStatus_ = 1;  // the run goes on, but it did not do what was asked
}

void StreamConsole::reportFault(const Fault& /*fault*/) {
  writeScreen();
}

void StreamConsole::noteWarnings(std::string_view id, const std::vector<std::string>& warnings) {
  std::string line = "culverts: lines " + std::to_string(passFirstLine_) + " to " +
                     std::to_string(input_.lineNumber()) + " (culvert " + std::string(id) + "): ";
  for (const std::string& warning : warnings) {
    line += (&warning == &warnings.front() ? "" : "; ") + warning;
  }
  // One write: the error stream is not buffered.
  errors_ << line + '\n' << std::flush;
}

void StreamConsole::writeScreen() {
  if (output_ != nullptr) {
    output_->write(writtenScreen(screen_));
  }
  written_ = true;
  writtenRevision_ = screen_.revision();
}

}  // namespace culverts
