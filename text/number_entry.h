#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace culverts {

// The longest entry: from column 28 it ends by column 45, left of the results panel.
inline constexpr std::size_t kMaxEntryLength = 18;

enum class EntryProblem { None, Empty, NotANumber, OutOfRange, TooLong };

struct ParsedEntry {
  double value = 0;
  EntryProblem problem = EntryProblem::None;
};

// What to enter in place of a refused entry, for the end of a message.
inline constexpr std::string_view kEntryAdvice = "enter a number, for example 36 or 0.012";

// The entry without the blanks (spaces, tabs) around it.
std::string_view trimEntry(std::string_view text);

// Takes an entry as typed. Blanks around it are ignored and do not count towards its length;
// then an optional sign, digits with an optional point (36, -0.5, .012, 5.) and an optional
// exponent (1.5e2). The conversion is correctly rounded and independent of the locale. Refused:
// nothing, more than kMaxEntryLength characters, anything not wholly a number ("12abc", "1,5",
// "inf", "nan", "0x10"), and values out of the range of a double (1e400, 1e-400).
ParsedEntry parseEntry(std::string_view text);

// A number by the same rules, of any length: the limit is the entry field's, and a file's cell
// (a spreadsheet writes 0.012000000000000001) is no entry field.
ParsedEntry parseNumber(std::string_view text);

// The one-line hint shown under the form for a refused entry.
std::string entryHint(EntryProblem problem);
// The hint for the entry as typed: one that reads as a number once its comma is a point gets the
// advice to write that number (a decimal comma, "0,012"), every other its problem's hint. At most
// 80 characters for an entry of at most kMaxEntryLength.
std::string entryHint(std::string_view text, EntryProblem problem);

// The entry without its blanks and with its one comma made a point, when that is a number and the
// entry itself is not: "0,012" gives "0.012", "1,5e2" gives "1.5e2". Nothing for any other text
// ("1,000.5", "1,2,3", "12").
std::optional<std::string> decimalPointReading(std::string_view text);

// "\"1,5\" is not a number", for a message that quotes the entry. Characters that are not
// printable are written as \xNN, so a hostile entry cannot reach the terminal raw.
std::string describeRefusal(std::string_view text, EntryProblem problem);

}  // namespace culverts
