// The csv's text cells read back through libcsv: no cell a spreadsheet takes for a formula, no
// byte that drives a terminal, and every id back by the rule the README gives.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "csv_records.h"
#include "exact_double.h"
#include "output/csv_writer.h"
#include "text/escaped_text.h"
#include "writer_cases.h"

namespace culverts {
namespace {

using testing_support::csvRecords;
using testing_support::Records;

// An id from its cell, as the README tells a reader: one leading ' dropped, then each \xNN, left
// to right, made the byte it names.
std::string idFromCell(std::string_view cell) {
  if (cell.starts_with('\'')) {
    cell.remove_prefix(1);
  }
  std::string id;
  while (!cell.empty()) {
    unsigned byte = 0;
    if (cell.starts_with("\\x") && cell.size() >= 4 &&
        std::from_chars(cell.data() + 2, cell.data() + 4, byte, 16).ptr == cell.data() + 4) {
      id += static_cast<char>(byte);
      cell.remove_prefix(4);
    } else {
      id += cell.front();
      cell.remove_prefix(1);
    }
  }
  return id;
}

// Where the text holds a byte that would act on a terminal: a control other than the line ends
// of its records, or DEL.
std::size_t firstControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) {
      return i;
    }
  }
  return std::string_view::npos;
}

std::string ratingCsv(const std::string& id, const CulvertInput& input) {
  std::ostringstream out;
  CsvWriter writer(out);
  return testing_support::written(writer, out, {{id, input}}, false);
}

std::string designCsv(const testing_support::DesignedCulvert& culvert) {
  std::ostringstream out;
  CsvWriter writer(out, CsvTable::Design);
  return testing_support::written(writer, out, {culvert}, true);
}

struct IdCase {
  std::string_view id;
  std::string_view cell;  // as a csv reader gets it
};

// Each id, in the rows of a rating, its fault line and the rows of a design table: the same cell
// in every line, and the id back from it.
TEST(CsvCells, IdsNeutralisedAndReadBack) {
  const IdCase cases[] = {
      {"C-17", "C-17"},
      {"", ""},
      {" a b ", " a b "},
      {"a=b", "a=b"},
      {"C \"7\", east", "C \"7\", east"},
      // What a spreadsheet runs.
      {"=1+2", "'=1+2"},
      {"@cmd", "'@cmd"},
      {"+SUM(A1)", "'+SUM(A1)"},
      {"-2+3", "'-2+3"},
      {"-2.5", "'-2.5"},
      {"=HYPERLINK(\"http://example.com\",\"open\")",
       "'=HYPERLINK(\"http://example.com\",\"open\")"},
      {"\t=1+2", "'\\x09=1+2"},
      {"\r=1+2", "'\\x0D=1+2"},
      {"'kept", "''kept"},
      // What a terminal obeys.
      {"\x1B]0;owned\x07", "\\x1B]0;owned\\x07"},
      {"two\nlines", "two\\x0Alines"},
      {"cr\r\nlf", "cr\\x0D\\x0Alf"},
      {"del\x7F", "del\\x7F"},
      {"\xC2\x9B?25l", "\\xC2\\x9B?25l"},
      {"\xE2\x80\xAEtxet", "\\xE2\\x80\\xAEtxet"},
      // Text that is UTF-8 passes; bytes that are not, and a backslash that would read as one,
      // are escaped.
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"A\xC3(", "A\\xC3("},
      {"A\\xC3(", "A\\x5CxC3("},
      {"back\\slash", "back\\slash"},
  };
  for (const IdCase& c : cases) {
    SCOPED_TRACE(printableText(c.id));
    const std::string id(c.id);
    for (const std::string& text : {ratingCsv(id, testing_support::kFaultsDownward),
                                    designCsv({id, testing_support::kLevel, {20, 1e200}, 103})}) {
      EXPECT_EQ(firstControl(text), std::string_view::npos);
      const Records records = csvRecords(text);
      ASSERT_GE(records.size(), 3u);
      for (std::size_t r = 1; r < records.size(); ++r) {
        EXPECT_EQ(records[r].at(0), c.cell) << "record " << r;
      }
      EXPECT_EQ(idFromCell(records[1][0]), c.id);
    }
  }
}

// Numbers are never neutralised: every field between the id and the note reads whole as a
// double, negative ones included.
TEST(CsvCells, NumbersAsTheyAre) {
  const CulvertInput negativeFlows{24, 100, 0.012, 1, -0.6, 0, -1e16, 100, 0.5};
  std::size_t negatives = 0;
  for (const std::string& text :
       {ratingCsv("neg", negativeFlows), designCsv(testing_support::kOvertops)}) {
    const Records records = csvRecords(text);
    for (std::size_t r = 1; r < records.size(); ++r) {
      const std::vector<std::string>& fields = records[r];
      for (std::size_t f = 1; f + 1 < fields.size(); ++f) {
        if (fields[f].empty() || fields[f] == "IC" || fields[f] == "OC" || fields[f] == "FAULT") {
          continue;
        }
        char* end = nullptr;
        std::strtod(fields[f].c_str(), &end);
        EXPECT_EQ(*end, '\0') << "record " << r << " field " << f << ": " << fields[f];
        negatives += fields[f].starts_with('-');
      }
    }
  }
  EXPECT_GT(negatives, 0u);
}

}  // namespace
}  // namespace culverts
