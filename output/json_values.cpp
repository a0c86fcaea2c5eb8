/*
 * Forms JSON strings, numbers and members as text; the string functions return it, the number and
 * member ones write straight to the stream.
 */
#include "output/json_values.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "text/escaped_text.h"
#include "text/number_text.h"

namespace culverts {

std::string jsonString(std::string_view text) {
  std::string wellFormed;
  appendUtf8Text(wellFormed, text);
  // dump() throws on text that is not UTF-8, so the raw bytes pass through appendUtf8Text first.
  return nlohmann::json(std::move(wellFormed)).dump();
}

std::string optionalJsonString(std::string_view text) {
  return text.empty() ? "null" : jsonString(text);
}

void writeJsonNumber(std::ostream& out, double value) {
  const NumberText text(value);
  out << text.view();
  // Only negative zero reads exactly so: -0.5 gives "-0.5" and is left alone.
  if (text.view() == "-0") {
    out << ".0";
  }
}

void writeJsonMember(std::ostream& out, std::string_view key, double value) {
  out << '"' << key << "\": ";
  writeJsonNumber(out, value);
}

void writeOptionalJsonMember(std::ostream& out, std::string_view key, std::optional<double> value) {
  if (value) {
    writeJsonMember(out, key, *value);
  } else {
    out << '"' << key << "\": null";
  }
}

}  // namespace culverts
