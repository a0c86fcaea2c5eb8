// Fuzzes the entry of a number: parseEntry on its own, and the keyboard path of inputNumber on the
// in-memory screen.
//
// The input is any bytes. parseEntry is given the whole input and each piece between Return bytes
// (13). The keyboard path takes every byte as one key: 13 is Return, 127 is Backspace, the top
// bytes from 249 are the editing keys with long names (Delete, Home, End, the arrows), the control
// characters of Ctrl+A, E, K, U and W are those keys, every other byte the one-character key of
// that code. Prompts follow one another down the form rows until the keys run out.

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
#include <vector>

#include "screen/console.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/support/scripted_console.h"
#include "text/number_entry.h"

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
  for (const std::string& hint :
       {culverts::entryHint(parsed.problem), culverts::entryHint(text, parsed.problem)}) {
    require(isPrintableAscii(hint) && hint.size() <= static_cast<std::size_t>(kScreenColumns),
            "the hint is one printable line");
  }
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
  switch (byte) {
    case 1:
      return "^A";
    case 5:
      return "^E";
    case 11:
      return "^K";
    case 21:
      return "^U";
    case 23:
      return "^W";
    case 127:
      return std::string(culverts::kBackspaceKey);
    case 249:
      return std::string(culverts::kDeleteKey);
    case 250:
      return std::string(culverts::kHomeKey);
    case 251:
      return std::string(culverts::kEndKey);
    case 252:
      return std::string(culverts::kLeftKey);
    case 253:
      return std::string(culverts::kRightKey);
    case 254:
      return std::string(culverts::kDownKey);
    case 255:
      return std::string(culverts::kUpKey);
    default:
      return std::string(1, static_cast<char>(byte));
  }
}

// What inputNumber should show and count after each key, worked out independently of it: a line
// editor over one string and a cursor, with the entries taken so far for recall.
struct EntryModel {
  int row = kFirstFormRow;
  std::string entry;
  std::size_t cursor = 0;
  std::string message;  // row 25, empty when blank
  int alerts = 0;
  std::optional<double> taken;
  std::vector<std::string> earlier;  // oldest first, no entry twice in a row
  std::size_t recalled = 0;          // how far back, 0 for the entry being typed
  std::string typed;
  bool overflowing = false;

  void begin(int entryRow) {
    row = entryRow;
    entry.clear();
    cursor = 0;
    recalled = 0;
    overflowing = false;
    taken.reset();
  }

  void press(const std::string& key) {
    if (key == "\r") {
      overflowing = false;
      const culverts::ParsedEntry parsed = culverts::parseEntry(entry);
      if (parsed.problem == EntryProblem::None) {
        taken = parsed.value;
        message.clear();
        if (earlier.empty() || earlier.back() != entry) {
          earlier.push_back(entry);
        }
      } else {
        ++alerts;
        message = culverts::entryHint(entry, parsed.problem);
        cursor = entry.size();
      }
      return;
    }
    const std::string before = entry;
    const std::size_t cursorBefore = cursor;
    const bool full = entry.size() == kMaxEntryLength;
    const bool character = key.size() == 1 && key[0] >= 0x20 && key[0] <= 0x7e;
    const std::size_t recalledBefore = recalled;
    edit(key);
    // A step through the earlier entries does something even where it shows the same text.
    const bool changed = entry != before || cursor != cursorBefore || recalled != recalledBefore;
    if (!changed && !(character && full && overflowing)) {
      ++alerts;
    }
    overflowing = character && full;
  }

  void edit(const std::string& key) {
    if (key.size() == 1 && key[0] >= 0x20 && key[0] <= 0x7e) {
      if (entry.size() < kMaxEntryLength) {
        entry.insert(entry.begin() + static_cast<std::ptrdiff_t>(cursor++), key[0]);
      }
    } else if (key == culverts::kBackspaceKey && cursor > 0) {
      entry.erase(--cursor, 1);
    } else if (key == culverts::kDeleteKey && cursor < entry.size()) {
      entry.erase(cursor, 1);
    } else if (key == culverts::kLeftKey && cursor > 0) {
      --cursor;
    } else if (key == culverts::kRightKey && cursor < entry.size()) {
      ++cursor;
    } else if (key == culverts::kHomeKey || key == "^A") {
      cursor = 0;
    } else if (key == culverts::kEndKey || key == "^E") {
      cursor = entry.size();
    } else if (key == "^U") {
      entry.clear();
      cursor = 0;
    } else if (key == "^K") {
      entry.resize(cursor);
    } else if (key == "^W") {
      std::size_t start = cursor;
      while (start > 0 && entry[start - 1] == ' ') {
        --start;
      }
      while (start > 0 && entry[start - 1] != ' ') {
        --start;
      }
      entry.erase(start, cursor - start);
      cursor = start;
    } else if (key == culverts::kUpKey && recalled < earlier.size()) {
      if (recalled == 0) {
        typed = entry;
      }
      ++recalled;
      entry = earlier[earlier.size() - recalled];
      cursor = entry.size();
    } else if (key == culverts::kDownKey && recalled > 0) {
      --recalled;
      entry = recalled == 0 ? typed : earlier[earlier.size() - recalled];
      cursor = entry.size();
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
    require(model.entry.size() <= kMaxEntryLength, "an entry never holds more than 18 characters");
    require(shown.cursorRow() == model.row &&
                shown.cursorColumn() == kEntryColumn + static_cast<int>(model.cursor),
            "the cursor stands at the editing place");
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
