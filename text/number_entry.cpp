#include "text/number_entry.h"
#include "text/escaped_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace culverts {

namespace {

// from_chars also takes "inf", "nan" and, with a leading "+", nothing; the number syntax here is
// digits, one optional point, an optional exponent.
bool hasNumberSyntax(std::string_view text) {
  for (const char c : text) {
    const bool allowed = std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' ||
                         c == 'E' || c == '+' || c == '-';
    if (!allowed) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string_view trimEntry(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == text.npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

ParsedEntry parseEntry(std::string_view text) {
  std::string_view number = trimEntry(text);
  if (number.size() > kMaxEntryLength) {
    return {0, EntryProblem::TooLong};
  }
  if (number.empty()) {
    return {0, EntryProblem::Empty};
  }
  if (!hasNumberSyntax(number)) {
    return {0, EntryProblem::NotANumber};
  }
  if (number.front() == '+') {
    number.remove_prefix(1);
    if (number.empty() || number.front() == '-' || number.front() == '+') {
      return {0, EntryProblem::NotANumber};
    }
  }
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (end != number.data() + number.size() || error == std::errc::invalid_argument) {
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
      return "E" + std::string(kEntryAdvice.substr(1));
  }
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
