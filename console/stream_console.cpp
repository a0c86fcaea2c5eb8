#include "console/stream_console.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "console/number_entry.h"
#include "console/run_ended.h"

namespace culverts {

namespace {

constexpr std::size_t kMaxLineKept = 1024;

std::string promptLabel(std::string_view prompt) {
  return std::string(prompt.substr(0, prompt.find_last_not_of(' ') + 1));
}

}  // namespace

StreamConsole::StreamConsole(std::istream& input, std::ostream& output, std::ostream& errors)
    : input_(input), output_(output), errors_(errors) {}

bool StreamConsole::readLine(std::string& line) {
  // A line is kept up to a length far beyond any entry, so that a hostile input without line
  // ends cannot fill the memory; the rest of it is read and dropped.
  line.clear();
  char c = 0;
  bool readAny = false;
  while (input_.get(c) && c != '\n') {
    readAny = true;
    if (line.size() < kMaxLineKept) {
      line += c;
    }
  }
  if (!readAny && c != '\n') {
    return false;
  }
  ++lineNumber_;
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();  // a file written with CR LF line ends
  }
  return true;
}

std::string StreamConsole::linePrefix() const {
  return "culverts: line " + std::to_string(lineNumber_) + ": ";
}

double StreamConsole::inputNumber(std::string_view prompt) {
  beginEntry(prompt);
  std::string line;
  for (;;) {
    if (!readLine(line)) {
      throw RunEnded(1, 0,
                     "culverts: input ended before a value for " + promptLabel(prompt) + " (line " +
                         std::to_string(lineNumber_ + 1) + ")");
    }
    const ParsedEntry parsed = parseEntry(line);
    if (parsed.problem == EntryProblem::None) {
      const std::size_t first = line.find_first_not_of(" \t");
      showEntry(line.substr(first, line.find_last_not_of(" \t") - first + 1));
      return parsed.value;
    }
    errors_ << linePrefix() << describeRefusal(line, parsed.problem) << " for "
            << promptLabel(prompt) << '\n'
            << std::flush;
  }
}

std::string StreamConsole::pollKey() {
  // Once per key wait: a refused key leaves the screen as it was, and it is not written again.
  if (!written_ || writtenRevision_ != screen_.revision()) {
    writeScreen();
  }
  return readKey();
}

std::string StreamConsole::readKey() {
  std::string line;
  if (!readLine(line)) {
    throw RunEnded(0, 0, "");
  }
  if (line.empty()) {
    lastKey_ = charText(13);
  } else if (line == " ") {
    lastKey_ = charText(32);
  } else {
    lastKey_ = line;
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
  output_.flush();
  errors_.flush();
  std::vector<char> name(program.begin(), program.end());
  name.push_back('\0');
  char* const argv[] = {name.data(), nullptr};
  execvp(name.data(), argv);
  const int error = errno;
  errors_ << "culverts: cannot start " << program << ": " << std::strerror(error) << '\n'
          << std::flush;
  handOverFailed_ = true;
}

void StreamConsole::reportFault(const Fault& /*fault*/) {
  writeScreen();
}

void StreamConsole::writeScreen() {
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::string_view text = screen_.row(row);
    output_ << text.substr(0, text.find_last_not_of(' ') + 1) << '\n';
  }
  output_ << '\n' << std::flush;
  written_ = true;
  writtenRevision_ = screen_.revision();
}

}  // namespace culverts
