#pragma once

// Checks of the documents a culvert's tables are written into, in every format: no number is
// written as inf or nan (a spreadsheet or a storm-water model would read a word, or stop), the
// json parses, and the svg is well-formed XML. Html is checked for inf and nan only: a page is
// read by a browser, which takes what is not XML.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "hydraulics/culvert_tables.h"
#include "output/output_formats.h"
#include "tests/fuzz/fuzz_checks.h"

namespace culverts::fuzz {

// Whether the text holds inf, infinity or nan, in any case, as a word of its own (a sign before
// it included): how a stream, printf or to_chars writes a double that is not finite.
[[clang::no_sanitize("coverage"), gnu::noinline]] inline bool holdsNonFiniteWord(
    std::string_view text) {
  const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  std::size_t at = 0;
  while (at < text.size()) {
    if (!isLetter(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && isLetter(text[end])) {
      ++end;
    }
    std::string word(text.substr(at, end - at));
    for (char& c : word) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (word == "inf" || word == "infinity" || word == "nan") {
      return true;
    }
    at = end;
  }
  return false;
}

inline bool isWellFormedXml(std::string_view text) {
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
      xmlReadMemory(text.data(), static_cast<int>(text.size()), "picture.svg", nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      &xmlFreeDoc);
  return document != nullptr && xmlDocGetRootElement(document.get()) != nullptr;
}

// The whole document of one culvert in the format: its rating, or its design table.
inline std::string writtenDocument(const OutputFormat& format, std::string_view id,
                                   const CulvertTables& tables, DocumentTable table) {
  std::ostringstream out;
  const std::unique_ptr<RatingWriter> writer = format.makeWriter(out, table);
  writer->beginDocument();
  // A document of ratings is given no design table, as a run gives it none.
  CulvertTables written = tables;
  if (table != DocumentTable::Design) {
    written.design.reset();
  }
  writer->writeCulvert(id, written);
  writer->endDocument();
  require(!out.fail(), "a document is written whole");
  return out.str();
}

inline void checkDocument(std::string_view format, const std::string& text) {
  require(!holdsNonFiniteWord(text), "no document holds inf or nan");
  if (format == "json" || format == "geojson") {
    require(!nlohmann::json::parse(text, nullptr, false).is_discarded(), "the json parses");
  } else if (format == "svg") {
    require(isWellFormedXml(text), "the svg is well-formed XML");
  }
}

// Writes the culvert in every format, its rating and, where the format holds one and the tables
// have one, its design table, and checks each document.
inline void checkDocuments(std::string_view id, const CulvertTables& tables) {
  for (const OutputFormat& format : outputFormats()) {
    checkDocument(format.name, writtenDocument(format, id, tables, DocumentTable::Rating));
    if (tables.designTable() && format.refusesDesign.empty()) {
      checkDocument(format.name, writtenDocument(format, id, tables, DocumentTable::Design));
    }
  }
}

}  // namespace culverts::fuzz
