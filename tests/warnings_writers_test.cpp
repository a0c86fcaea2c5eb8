// A culvert's warnings in each document: at the end of every line's note in csv (the fault's line
// too), in a "warnings" list in json, on a highlighted line of their own in html, as comments in
// swmm; a culvert without warnings is written as it always was.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hydraulics/culvert_tables.h"
#include "output/csv_writer.h"
#include "output/html_writer.h"
#include "output/json_writer.h"
#include "output/swmm_writer.h"
#include "writer_cases.h"

namespace culverts {
namespace {

using testing_support::kAwkwardId;
using testing_support::kFaultsDownward;
using testing_support::kLevel;
using testing_support::kNoSection;

// A warning of the program's own, and one with every character a document has to quote or
// escape, which no warning of the program holds.
const std::vector<std::string> kWarnings{"suspect: Manning's n 0 is not above 0", "x, \"y\" <&>\t"};

template <typename Writer>
std::string document(const std::vector<std::pair<std::string, CulvertTables>>& culverts) {
  std::ostringstream out;
  Writer writer(out);
  writer.beginDocument();
  for (const auto& [id, tables] : culverts) {
    writer.writeCulvert(id, tables);
  }
  writer.endDocument();
  return out.str();
}

CulvertTables warned(const CulvertInput& input, std::vector<std::string> warnings = kWarnings) {
  CulvertTables tables = computeTables(input);
  tables.warnings = std::move(warnings);
  return tables;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Every line of the culvert, the fault's among them, ends its note with the warnings; the field is
// quoted once, whole. The culvert after it is written as without them.
TEST(CsvWarnings, EndEveryNote) {
  const std::string plain = document<CsvWriter>(
      {{kAwkwardId, computeTables(kFaultsDownward)}, {"2", computeTables(kLevel)}});
  const std::string written =
      document<CsvWriter>({{kAwkwardId, warned(kFaultsDownward)}, {"2", computeTables(kLevel)}});
  const std::vector<std::string> before = linesOf(plain);
  const std::vector<std::string> after = linesOf(written);
  ASSERT_EQ(after.size(), before.size());
  // Escaped as every text is: the tab as \x09.
  const std::string warnings = "suspect: Manning's n 0 is not above 0;x, \"\"y\"\" <&>\\x09\"";
  std::size_t warnedLines = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!before[i].starts_with("\"C ")) {
      EXPECT_EQ(after[i], before[i]);
      continue;
    }
    ++warnedLines;
    const std::size_t noteAt = before[i].rfind(',') + 1;
    const std::string note = before[i].substr(noteAt);
    EXPECT_EQ(after[i],
              before[i].substr(0, noteAt) + "\"" + note + (note.empty() ? "" : ";") + warnings);
  }
  EXPECT_EQ(warnedLines, 10u);  // nine rows and the fault
}

// Warnings that need no quoting are written as they are; a culvert whose rating faults before any
// row has them on its one line.
TEST(CsvWarnings, FaultLineAlone) {
  EXPECT_EQ(document<CsvWriter>({{"3", warned(kNoSection, {"suspect: length 0 is not above 0",
                                                           "duplicate id: lines 2 and 5 have "
                                                           "the same id"})}}),
            std::string(kCsvHeader) +
                "\n3,,,,FAULT,,arithmetic fault: diameter 0 gives no pipe section (division by "
                "zero);suspect: length 0 is not above 0;duplicate id: lines 2 and 5 have the same "
                "id\n");
}

TEST(JsonWarnings, ListAfterInput) {
  const std::string written =
      document<JsonWriter>({{"1", warned(kNoSection)}, {"2", computeTables(kNoSection)}});
  EXPECT_NE(written.find("\"step_ft\": 1},\n   \"warnings\": [\"suspect: Manning's n 0 is not "
                         "above 0\", \"x, \\\"y\\\" <&>\\t\"],\n   \"rows\": []"),
            std::string::npos)
      << written;
  EXPECT_EQ(written.find("\"warnings\""), written.rfind("\"warnings\"")) << "the second has none";
}

TEST(HtmlWarnings, HighlightedUnderHeading) {
  std::ostringstream out;
  HtmlWriter writer(out, {});
  writer.beginDocument();
  writer.writeCulvert("1", warned(kLevel));
  writer.writeCulvert("2", computeTables(kLevel));
  writer.endDocument();
  const std::string html = out.str();
  const std::string lines =
      "</header>\n<div class=\"warnings\">\n"
      "<p><b>Warning:</b> suspect: Manning&#39;s n 0 is not above 0</p>\n"
      "<p><b>Warning:</b> x, &quot;y&quot; &lt;&amp;&gt;\\x09</p>\n"
      "</div>\n<div class=\"tables\">";
  EXPECT_NE(html.find(lines), std::string::npos) << html;
  EXPECT_EQ(html.find("<div class=\"warnings\">"), html.rfind("<div class=\"warnings\">"));
}

TEST(SwmmWarnings, CommentsOverCurve) {
  const std::string written = document<SwmmWriter>({{"C-1", warned(kLevel, {kWarnings[0]})}});
  EXPECT_NE(written.find("; C-1: diameter 36 in, length 100 ft, inlet invert 100 ft\n"
                         "; suspect: Manning's n 0 is not above 0\n"
                         "; [OUTLETS] C-1"),
            std::string::npos)
      << written;
}

}  // namespace
}  // namespace culverts
