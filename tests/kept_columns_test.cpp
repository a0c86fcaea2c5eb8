// An inventory's kept columns in the table formats, by either method: each text read back as the
// file gave it, through a strict csv reader and a json parser; a formula starter neutralised for
// a spreadsheet; the screening in json.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "csv_records.h"
#include "output/csv_writer.h"
#include "output/json_writer.h"
#include "output/performance_csv_writer.h"
#include "output/performance_json_writer.h"
#include "screened_documents.h"

namespace culverts {
namespace {

using testing_support::csvRecords;
using testing_support::Records;
using testing_support::ScreenedItem;

// A kept column: its header and name as the inventory gives them, a cell of it, and what a
// spreadsheet's importer reads back of the header and the cell from csv (json reads back the
// texts themselves).
struct KeptText {
  std::string header;
  std::string name;
  std::string cell;
  std::string csvHeader;
  std::string csvCell;
};

const std::vector<KeptText> kTexts{
    {"road", "road", "Main St, north", "road", "Main St, north"},
    {"note", "note", "say \"hi\"", "note", "say \"hi\""},
    {"", "column_13", "=SUM(A1:A9)", "", "'=SUM(A1:A9)"},
    {"+x", "+x", "+1 555 0100", "'+x", "'+1 555 0100"},
    {"-y", "-y", "-5", "'-y", "'-5"},
    {"@z", "@z", "@cmd", "'@z", "'@cmd"},
    {"tab", "column_17", "\tTab", "tab", R"('\x09Tab)"},
    {"tab", "column_18", "\rCR", "tab", R"('\x0DCR)"},
    {"quote", "quote", "'kept", "quote", "''kept"},
    {"place", "place", "Zürich – 北京", "place", "Zürich – 北京"},
    {"bell", "bell", "ring\x07", "bell", R"(ring\x07)"},
    {"bytes", "bytes", "\xff\xfe", "bytes", R"(\xFF\xFE)"},
    {"empty", "empty", "", "empty", ""},
};

DocumentSetup keptSetup(bool screened) {
  DocumentSetup setup;
  for (const KeptText& text : kTexts) {
    setup.keptColumns.push_back({text.header, text.name});
  }
  setup.screened = screened;
  return setup;
}

std::vector<std::string> cells() {
  std::vector<std::string> cells;
  for (const KeptText& text : kTexts) {
    cells.push_back(text.cell);
  }
  return cells;
}

// Two culverts with a skipped row between them, screened as a run would.
std::vector<ScreenedItem> items() {
  return {{"1", cells(),
           testing_support::screened(ScreeningStatus::Fail, {"hw/d 1.62 > 1.5 at 150 cfs"},
                                     std::nullopt, std::nullopt)},
          {"2", cells(), skippedScreening("line 3: manning_n \"0,013\" is not a number"), 3},
          {"3", cells(), testing_support::screened(ScreeningStatus::Pass, {}, std::nullopt, 12.5)}};
}

template <typename Writer, typename... Options>
std::string document(bool performance, bool screened, Options... options) {
  std::ostringstream out;
  Writer writer(out, options...);
  return testing_support::screenedDocument(writer, out, keptSetup(screened), items(), performance);
}

// The last fields of a record, one a kept column.
std::vector<std::string> keptFields(const std::vector<std::string>& record) {
  return {record.end() - static_cast<std::ptrdiff_t>(kTexts.size()), record.end()};
}

void expectCsvReadsBack(const std::string& text) {
  const Records records = csvRecords(text);
  ASSERT_GT(records.size(), 3u);
  std::vector<std::string> headers;
  std::vector<std::string> expected;
  for (const KeptText& kept : kTexts) {
    headers.push_back(kept.csvHeader);
    expected.push_back(kept.csvCell);
  }
  EXPECT_EQ(keptFields(records[0]), headers);
  for (std::size_t i = 1; i < records.size(); ++i) {
    ASSERT_EQ(records[i].size(), records[0].size()) << "line " << i + 1;
    EXPECT_EQ(keptFields(records[i]), expected) << "line " << i + 1;
  }
}

// Every line of every csv table, the skipped row's and the fault's among them, ends in the kept
// columns.
TEST(KeptColumns, CsvReadsBack) {
  expectCsvReadsBack(document<CsvWriter>(false, false, CsvTable::Design));
  expectCsvReadsBack(document<PerformanceCsvWriter>(true, false));
}

// The rating table's lines are put together in place: their kept fields too.
TEST(KeptColumns, CsvRatingReadsBack) {
  std::ostringstream out;
  CsvWriter writer(out);
  const DocumentSetup setup = keptSetup(false);  // the writer keeps a reference
  writer.setDocumentSetup(setup);
  writer.beginDocument();
  const std::vector<std::string> kept = cells();
  CulvertExtras extras;
  extras.keptCells = kept;
  writer.setCulvertExtras(extras);
  writer.writeCulvert("1", computeTables(testing_support::kFaultsDownward));
  writer.writeCulvert("2", computeTables(testing_support::kLevel));
  writer.endDocument();
  expectCsvReadsBack(out.str());
}

void expectJsonColumns(const nlohmann::json& object) {
  ASSERT_TRUE(object.contains("columns")) << object.dump();
  const nlohmann::json& columns = object["columns"];
  ASSERT_EQ(columns.size(), kTexts.size());
  for (const KeptText& kept : kTexts) {
    // A byte that is not UTF-8 is written as its \xNN text, as json holds UTF-8 only.
    const std::string expected = kept.name == "bytes" ? R"(\xFF\xFE)" : kept.cell;
    EXPECT_EQ(columns[kept.name].get<std::string>(), expected) << kept.name;
  }
}

void expectJsonReadsBack(const std::string& text) {
  const nlohmann::json document = nlohmann::json::parse(text);
  ASSERT_EQ(document["culverts"].size(), 2u);
  ASSERT_EQ(document["skipped"].size(), 1u);
  for (const nlohmann::json& culvert : document["culverts"]) {
    expectJsonColumns(culvert);
  }
  expectJsonColumns(document["skipped"][0]);
  EXPECT_EQ(
      document["culverts"][0]["screening"],
      nlohmann::json::parse(R"({"status": "FAIL", "reasons": ["hw/d 1.62 > 1.5 at 150 cfs"]})"));
  EXPECT_EQ(document["culverts"][1]["screening"],
            nlohmann::json::parse(R"({"status": "PASS", "reasons": []})"));
  EXPECT_EQ(
      document["skipped"][0]["screening"],
      nlohmann::json::parse(
          R"({"status": "SKIPPED", "reasons": ["line 3: manning_n \"0,013\" is not a number"]})"));
}

TEST(KeptColumns, JsonReadsBack) {
  expectJsonReadsBack(document<JsonWriter>(false, true));
  expectJsonReadsBack(document<PerformanceJsonWriter>(true, true));
}

// Not screened: no "screening"; without kept columns, no "columns" either.
TEST(KeptColumns, JsonOnlyWhatTheSetupHas) {
  const nlohmann::json unscreened = nlohmann::json::parse(document<JsonWriter>(false, false));
  EXPECT_TRUE(unscreened["culverts"][0].contains("columns"));
  EXPECT_FALSE(unscreened["culverts"][0].contains("screening"));
  std::ostringstream out;
  JsonWriter writer(out);
  const nlohmann::json plain = nlohmann::json::parse(
      testing_support::screenedDocument(writer, out, {}, {{"1", {}, std::nullopt}}));
  EXPECT_FALSE(plain["culverts"][0].contains("columns"));
  EXPECT_FALSE(plain["culverts"][0].contains("screening"));
}

// A skipped row whose cells could not be told apart has empty kept fields in csv and no
// "columns" in json.
TEST(KeptColumns, SkippedRowWithoutCells) {
  std::ostringstream csv;
  CsvWriter csvWriter(csv, CsvTable::Design);
  const Records records = csvRecords(testing_support::screenedDocument(
      csvWriter, csv, keptSetup(false), {{"9", {}, std::nullopt, 4}}));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(keptFields(records[1]), std::vector<std::string>(kTexts.size()));
  std::ostringstream json;
  JsonWriter jsonWriter(json);
  const nlohmann::json document = nlohmann::json::parse(testing_support::screenedDocument(
      jsonWriter, json, keptSetup(true), {{"9", {}, std::nullopt, 4}}));
  EXPECT_FALSE(document["skipped"][0].contains("columns"));
}

}  // namespace
}  // namespace culverts
