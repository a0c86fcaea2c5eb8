#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace culverts {

// The values of the json documents, as every json writer writes them.

// A JSON string by the library's escapes. A JSON string holds only UTF-8: each byte that is not
// part of it is written as the text \xNN first, so that ids that differ there stay distinct.
std::string jsonString(std::string_view text);

// A string, or null for an empty one.
std::string optionalJsonString(std::string_view text);

// The number as the shortest text that reads back as the same double, but -0 as -0.0: many JSON
// readers take "-0" for the integer 0 and lose its sign.
void writeJsonNumber(std::ostream& out, double value);

// "key": value, the key written as it is (a name of this program's, which needs no escape).
void writeJsonMember(std::ostream& out, std::string_view key, double value);

// The same, or "key": null for no value.
void writeOptionalJsonMember(std::ostream& out, std::string_view key, std::optional<double> value);

}  // namespace culverts
