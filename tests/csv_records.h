#pragma once

// A csv document read back through libcsv, strictly, as a spreadsheet's importer reads it.

#include <csv.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace culverts::testing_support {

using Records = std::vector<std::vector<std::string>>;

struct Reading {
  Records records;
  std::vector<std::string> fields;
};

inline void onField(void* text, std::size_t size, void* reading) {
  static_cast<Reading*>(reading)->fields.emplace_back(static_cast<const char*>(text), size);
}

inline void onRecordEnd(int, void* data) {
  auto* reading = static_cast<Reading*>(data);
  reading->records.push_back(std::move(reading->fields));
  reading->fields.clear();
}

// Spaces are part of a field in RFC 4180: libcsv is told none is to be trimmed.
inline int noSpace(unsigned char) {
  return 0;
}

// The records of a CSV text as libcsv reads them, strictly.
inline Records csvRecords(std::string_view text) {
  csv_parser parser;
  EXPECT_EQ(csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI), 0);
  csv_set_space_func(&parser, noSpace);
  Reading reading;
  EXPECT_EQ(csv_parse(&parser, text.data(), text.size(), onField, onRecordEnd, &reading),
            text.size())
      << csv_strerror(csv_error(&parser));
  EXPECT_EQ(csv_fini(&parser, onField, onRecordEnd, &reading), 0);
  csv_free(&parser);
  return reading.records;
}

}  // namespace culverts::testing_support
