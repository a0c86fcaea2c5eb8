/*
 * Turns typed text into a double or the reason it is refused, and words that reason for the form's
 * hint or for a message. The length limit is a check put in front of the shared number parser,
 * which trims, converts and classifies. The decimal-comma advice runs the same parser again on a
 * corrected copy, so it only proposes text that parses.
 */
#include "text/number_entry.h"
#include "text/escaped_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace culverts {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// from_chars also takes "inf", "infinity" and "nan", in any case and after a sign. The number
// syntax here is digits, one optional point and an optional exponent: a text that from_chars
// takes whole is one of these exactly when it starts, after its sign, with a digit or the point.
bool isDecimal(std::string_view taken) {
  // Needs a text that from_chars has taken whole: an empty one, or a lone "-", has no character at
  // this index.
  const char first = taken[taken.front() == '-' ? 1 : 0];
  return (first >= '0' && first <= '9') || first == '.';
}

}  // namespace

std::string_view trimEntry(std::string_view text) {
  // Most entries and cells have no blanks around them.
  if (!text.empty() && !isBlank(text.front()) && !isBlank(text.back())) {
    return text;
  }
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == text.npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

ParsedEntry parseEntry(std::string_view text) {
  // The limit comes before the syntax, so a long text that is no number is reported as too long.
  if (trimEntry(text).size() > kMaxEntryLength) {
    return {0, EntryProblem::TooLong};
  }
  return parseNumber(text);
}

ParsedEntry parseNumber(std::string_view text) {
  std::string_view number = trimEntry(text);
  if (number.empty()) {
    return {0, EntryProblem::Empty};
  }
  // from_chars takes no leading plus, so one is dropped here. Without the check after it, "+-5"
  // would pass as -5.
  if (number.front() == '+') {
    number.remove_prefix(1);
    if (number.empty() || number.front() == '-' || number.front() == '+') {
      return {0, EntryProblem::NotANumber};
    }
  }
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars stops at the first character that does not fit, so "12abc" ends early. The order
  // matters: isDecimal may run only once the other two tests have passed. "1e400" is taken whole
  // and goes on to the range test below.
  if (end != number.data() + number.size() || error == std::errc::invalid_argument ||
      !isDecimal(number)) {
    return {0, EntryProblem::NotANumber};
  }
  if (error == std::errc::result_out_of_range || !std::isfinite(value)) {
    return {0, EntryProblem::OutOfRange};
  }
  return {value, EntryProblem::None};
}

std::string entryHint(EntryProblem problem) {
  switch (problem) {
    case EntryProblem::NotANumber:
      return "That is not a number: " + std::string(kEntryAdvice);
    case EntryProblem::OutOfRange:
      return "That number is out of range: " + std::string(kEntryAdvice);
    case EntryProblem::TooLong:
      return "An entry has at most 18 characters: " + std::string(kEntryAdvice);
    default:
      // Stands alone as a sentence, so the advice's first letter is replaced by a capital.
      return "E" + std::string(kEntryAdvice.substr(1));
  }
}

std::string entryHint(std::string_view text, EntryProblem problem) {
  if (problem == EntryProblem::NotANumber) {
    if (const std::optional<std::string> reading = decimalPointReading(text)) {
      return "That is not a number: write " + *reading + ", with a decimal point";
    }
  }
  return entryHint(problem);
}

std::optional<std::string> decimalPointReading(std::string_view text) {
  const std::string_view entry = trimEntry(text);
  const std::size_t comma = entry.find(',');
  // The first comma must be the only one, with no point on either side: "1,000.5" fails on the
  // point after it, "1,2,3" on the second comma.
  if (comma == entry.npos || entry.find_first_of(",.", comma + 1) != entry.npos ||
      entry.substr(0, comma).find('.') != entry.npos) {
    return std::nullopt;
  }
  std::string reading(entry);
  reading[comma] = '.';
  // parseNumber sets no length limit, so a caller that needs one applies parseEntry to the
  // reading.
  if (parseNumber(reading).problem != EntryProblem::None) {
    return std::nullopt;
  }
  return reading;
}

std::string describeRefusal(std::string_view text, EntryProblem problem) {
  const std::string quoted = "\"" + printableExcerpt(text) + "\"";
  switch (problem) {
    case EntryProblem::Empty:
      return "an empty entry is not a number";
    case EntryProblem::OutOfRange:
      return quoted + " is out of the range of numbers";
    case EntryProblem::TooLong:
      return quoted + " is longer than 18 characters";
    default:
      return quoted + " is not a number";
  }
}

}  // namespace culverts
