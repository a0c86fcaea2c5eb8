// Fuzzes the entry of a number: parseEntry on its own, and the keyboard path of inputNumber on the
// in-memory screen.
//
// The input is any bytes. parseEntry is given the whole input and each piece between Return bytes
// (13). The keyboard path takes every byte as one key: 13 is Return, 127 is Backspace, 255 is a key
// with a long name (an arrow key), every other byte the one-character key of that code. Prompts
// follow one another down the form rows until the keys run out.

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/number_entry.h"
#include "console/scripted_console.h"
#include "tests/fuzz/fuzz_checks.h"

namespace {

using culverts::EntryProblem;
using culverts::kMaxEntryLength;
using culverts::kScreenColumns;

using culverts::fuzz::isPrintableAscii;
using culverts::fuzz::require;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) {
    ++at;
  }
  return at;
}

// The documented number syntax: an optional sign, digits with an optional point (at least one
// digit in all), and an optional exponent with its own optional sign.
bool isNumberSyntax(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    ++at;
  }
  const std::size_t wholeEnd = skipDigits(text, at);
  std::size_t digits = wholeEnd - at;
  at = wholeEnd;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fractionEnd = skipDigits(text, at + 1);
    digits += fractionEnd - at - 1;
    at = fractionEnd;
  }
  if (digits == 0) {
    return false;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      ++at;
    }
    const std::size_t exponentEnd = skipDigits(text, at);
    if (exponentEnd == at) {
      return false;
    }
    at = exponentEnd;
  }
  return at == text.size();
}

std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == text.npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The C library's conversion (the fuzzer runs in the "C" locale): correctly rounded, with ERANGE
// for a value out of the range of a double.
struct ReferenceValue {
  double value;
  bool inRange;
};

ReferenceValue referenceValue(std::string_view number) {
  const std::string text(number);
  errno = 0;
  const double value = std::strtod(text.c_str(), nullptr);
  return {value, errno == 0 && std::isfinite(value)};
}

void checkParse(std::string_view text) {
  const culverts::ParsedEntry parsed = culverts::parseEntry(text);
  const std::string_view number = trimBlanks(text);
  if (number.size() > kMaxEntryLength) {
    require(parsed.problem == EntryProblem::TooLong,
            "an entry over 18 characters without its blanks is too long");
  } else if (number.empty()) {
    require(parsed.problem == EntryProblem::Empty, "a blank entry is empty");
  } else if (!isNumberSyntax(number)) {
    require(parsed.problem == EntryProblem::NotANumber, "an entry out of the syntax is refused");
  } else {
    const ReferenceValue reference = referenceValue(number);
    if (reference.inRange) {
      require(parsed.problem == EntryProblem::None, "a number in range is taken");
    }
    require(parsed.problem == EntryProblem::None || parsed.problem == EntryProblem::OutOfRange,
            "a number is taken or out of range");
    if (parsed.problem == EntryProblem::None) {
      require(std::isfinite(parsed.value), "a taken number is finite");
      require(std::bit_cast<std::uint64_t>(parsed.value) ==
                  std::bit_cast<std::uint64_t>(reference.value),
              "a taken number is the correctly rounded double");
    }
  }
  if (parsed.problem == EntryProblem::None) {
    require(std::isfinite(parsed.value) && number.size() <= kMaxEntryLength,
            "a taken entry is finite and at most 18 characters without its blanks");
  }
  const std::string hint = culverts::entryHint(parsed.problem);
  require(isPrintableAscii(hint) && hint.size() <= static_cast<std::size_t>(kScreenColumns),
          "the hint is one printable line");
  require(isPrintableAscii(culverts::describeRefusal(text, parsed.problem)),
          "the refusal message is printable");
}

constexpr std::string_view kPrompt = "HEADWATER STEP (FT)      ";
static_assert(kPrompt.size() == 25);
constexpr int kEntryColumn = 28;  // after the prompt and the two-character entry mark
constexpr int kFirstFormRow = 3;
constexpr int kLastFormRow = 13;
constexpr int kMessageRow = 25;

std::string keyText(unsigned char byte) {
  if (byte == 127) {
    return std::string(culverts::kBackspaceKey);
  }
  if (byte == 255) {
    return "KEY_UP";
  }
  return std::string(1, static_cast<char>(byte));
}

// What inputNumber should show and count after each key, worked out independently of it.
struct EntryModel {
  int row = kFirstFormRow;
  std::string entry;
  std::string message;  // row 25, empty when blank
  int alerts = 0;
  std::optional<double> taken;

  void begin(int entryRow) {
    row = entryRow;
    entry.clear();
    taken.reset();
  }

  void press(const std::string& key) {
    if (key == "\r") {
      const culverts::ParsedEntry parsed = culverts::parseEntry(entry);
      if (parsed.problem == EntryProblem::None) {
        taken = parsed.value;
        message.clear();
      } else {
        ++alerts;
        message = culverts::entryHint(parsed.problem);
        entry.clear();
      }
    } else if (key == culverts::kBackspaceKey) {
      if (!entry.empty()) {
        entry.pop_back();
      }
    } else if (key.size() == 1 && key[0] >= 0x20 && key[0] <= 0x7e) {
      if (entry.size() == kMaxEntryLength) {
        ++alerts;
      }
      entry += key;
    } else {
      ++alerts;
    }
  }
};

[[clang::no_sanitize("coverage")]] std::string padded(std::string_view text, std::size_t width) {
  std::string cells(text.substr(0, width));
  cells.resize(width, ' ');
  return cells;
}

// A scripted console that compares the screen with the model before handing out each key.
class CheckedConsole : public culverts::ScriptedConsole {
 public:
  EntryModel model;

  // An entry changes only its own row and row 25; the rest is checked once, at the end.
  [[clang::no_sanitize("coverage")]] void checkEntry() const {
    const culverts::Screen& shown = screen();
    const std::string_view entryRow = shown.row(model.row);
    require(isPrintableAscii(entryRow), "the entry row holds printable characters only");
    require(entryRow.substr(0, kPrompt.size()) == kPrompt, "the prompt stays");
    require(entryRow.substr(kPrompt.size(), 2) == culverts::kEntryMark, "the entry mark stays");
    require(
        entryRow.substr(kEntryColumn - 1, kMaxEntryLength) == padded(model.entry, kMaxEntryLength),
        "the entry shows its first 18 characters from column 28");
    require(entryRow.substr(kEntryColumn - 1 + kMaxEntryLength) == std::string(35, ' '),
            "nothing is written in columns 46 to 80 of the entry row");
    require(shown.row(kMessageRow) == padded(model.message, kScreenColumns),
            "row 25 holds the hint of the last refusal until a number is taken");
    const std::size_t shownLength = std::min(model.entry.size(), kMaxEntryLength);
    require(shown.cursorRow() == model.row &&
                shown.cursorColumn() == kEntryColumn + static_cast<int>(shownLength),
            "the cursor stands after the shown entry");
    require(alerts() == model.alerts, "one alert per refused key or entry");
  }

  [[clang::no_sanitize("coverage")]] void checkScreen() const {
    for (int row = 1; row <= culverts::kScreenRows; ++row) {
      require(isPrintableAscii(screen().row(row)), "the screen holds printable characters only");
    }
  }

 protected:
  std::string readKey() override {
    checkEntry();
    std::string key = ScriptedConsole::readKey();
    model.press(key);
    return key;
  }
};

void checkKeyboardEntry(std::string_view bytes) {
  CheckedConsole console;
  for (const char byte : bytes) {
    console.press(keyText(static_cast<unsigned char>(byte)));
  }
  int row = kFirstFormRow;
  try {
    for (;;) {
      console.locate(row, 1);
      console.model.begin(row);
      const double value = console.inputNumber(kPrompt);
      require(console.model.taken.has_value(), "inputNumber returns only on a taken entry");
      require(
          std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(*console.model.taken),
          "inputNumber returns the number of the entry as typed");
      console.checkEntry();
      console.checkScreen();
      if (row == kLastFormRow) {
        console.resetScreen(-1);
        console.model.message.clear();
        row = kFirstFormRow;
      } else {
        ++row;
      }
    }
  } catch (const culverts::ScriptedConsole::ScriptEnded&) {
    // The keys ran out in the middle of an entry, which was checked once more before that.
  }
  console.checkScreen();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkParse(bytes);
  for (std::size_t start = 0; start <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\r', start), bytes.size());
    checkParse(bytes.substr(start, end - start));
    start = end + 1;
  }
  checkKeyboardEntry(bytes);
  return 0;
}
