// Writes an HTML report for the browser tests: `fixture` writes culverts that try every part of a
// page (design flows over the road, a fault part way, a fault before the first row, a long id,
// numbers too long for the screen's fields, an id that is not UTF-8 and turns text around),
// `paper` culverts as an inventory holds them, `example` the README's example page, `inventory` two
// culverts of an inventory and more skipped rows than a page holds (line numbers from 10001 up,
// long reasons and ids among them). The pages are the html format's own, rating curve and all.
// `screening` and `screening-hds5` write screening reports of either method: a cover page, then
// the culverts' pages, the failing ones first, with kept columns that try the escaping;
// `statuses` gives each one's status and id as the screening finds them.
// `hds5` writes performance tables of the published method: a pipe, twin boxes under a road that
// overtops, a fault part way and one before the first flow, on the same pages. `geometry` and
// `flows` tell the test what to find in the printed charts.

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hydraulics/culvert_design.h"
#include "output/output_formats.h"
#include "output/rating_writer.h"
#include "output/svg_picture.h"
#include "screening/design_screening.h"
#include "screening/performance_screening.h"
#include "tests/support/level_culvert.h"
#include "tests/support/performance_tables.h"
#include "text/number_text.h"

namespace culverts {
namespace {

struct ReportCulvert {
  std::string id;
  CulvertInput input;
  std::vector<double> designFlows;  // none: the rating only
  std::optional<double> roadElev;
};

const CulvertInput& kLevel = culverts::testing_support::kLevelCulvert;

std::vector<ReportCulvert> fixtureCulverts() {
  return {
      {"1", kLevel, {50, 100, 180}, 110},
      {"C-17 <east> & \"north\"", {24, 80, 0.013, 0.9, 0.62, 96.5, 98.2, 97, 0.5}, {}, {}},
      {std::string(90, 'W'), kLevel, {}, {}},
      {"huge", {1e5, 1e6, 0.024, 1.5, 0.6, 50, 51, 55, 0}, {}, {}},
      {"faults part way", {24, 100, 0.012, 1, 0.6, 100, 101, 0, -0.125}, {}, {}},
      {"no section", {0, 100, 0.012, 1, 0.6, 100, 100, 100, 1}, {10}, {}},
      {"no loss", {36, 0, 0.012, 0, 0.6, 100, 100, 100, 1}, {}, {}},
      {"bad\xFF UTF-8, long\xE2\x80\xAE ft", kLevel, {}, {}},
  };
}

// Culverts as an inventory holds them, for the sizes on paper: one page each without design
// flows (a fault part way, no rows), design flows close together and near the chart's right edge,
// and a design table long enough to send the chart to the next page.
std::vector<ReportCulvert> paperCulverts() {
  return {
      {"C-101 Main St", kLevel, {}, {}},
      {"C-102 Mill Rd, north", {24, 80, 0.013, 0.9, 0.62, 96.5, 98.2, 97, 0.5}, {}, {}},
      {"C-103 faults part way", {24, 100, 0.012, 1, 0.6, 100, 101, 0, -0.125}, {}, {}},
      {"C-104 no section", {0, 100, 0.012, 1, 0.6, 100, 100, 100, 1}, {}, {}},
      {"C-105 Old Quarry Road, east ditch at km 4",
       {48, 120, 0.024, 1.5, 0.6, 50, 51, 55, 0.25},
       {},
       {}},
      {"C-106", kLevel, {50, 100, 180}, 106},
      {"C-107 close flows", kLevel, {40, 42, 44, 160}, 112},
      {"C-108 many flows", kLevel, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 112},
  };
}

std::vector<ReportCulvert> exampleCulverts() {
  return {{"1", kLevel, {60, 100, 150}, 112}};
}

const std::vector<ReportCulvert>* documentCulverts(std::string_view name) {
  static const std::vector<ReportCulvert> fixture = fixtureCulverts();
  static const std::vector<ReportCulvert> paper = paperCulverts();
  static const std::vector<ReportCulvert> example = exampleCulverts();
  if (name == "fixture") {
    return &fixture;
  }
  if (name == "paper") {
    return &paper;
  }
  return name == "example" ? &example : nullptr;
}

// The picture's width and height and its frame's left and right, in the picture's units, which
// the test needs to read the chart's printed size from where its ticks stand.
void writeGeometry() {
  std::cout << kSvgPictureWidth << ' ' << kPagePictureHeight << ' ' << kSvgPlotLeft << ' '
            << kSvgPlotRight << '\n';
}

// Each culvert's design flows that have a headwater, a line each, as its chart labels them.
void writeFlows(const std::vector<ReportCulvert>& culverts) {
  for (const ReportCulvert& culvert : culverts) {
    const CulvertDesign design =
        computeDesign(culvert.input, culvert.designFlows, culvert.roadElev);
    const char* separator = "";
    for (const DesignRow& row : design.rows) {
      std::cout << separator << numberText(row.flow);
      separator = " ";
    }
    std::cout << '\n';
  }
}

int finishReport() {
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "html_report_driver: write error on standard output\n";
    return 1;
  }
  return 0;
}

int writeReport(const std::vector<ReportCulvert>& culverts) {
  const std::unique_ptr<RatingWriter> writer =
      findOutputFormat("html")->makeWriter(std::cout, DocumentTable::Rating);
  writer->beginDocument();
  for (const ReportCulvert& culvert : culverts) {
    std::optional<DesignRequest> design;
    if (!culvert.designFlows.empty()) {
      design = DesignRequest{culvert.designFlows, culvert.roadElev};
    }
    writer->writeCulvert(culvert.id, computeTables(culvert.input, design));
  }
  writer->endDocument();
  return finishReport();
}

// The skipped rows of `inventory`: one reason of each kind, in turn, and ids that are long, not
// UTF-8, or none.
std::vector<SkippedLine> skippedRows() {
  static const std::vector<std::pair<std::string, std::string>> kinds = {
      {"manning_n", "manning_n \"0,013\" is not a number"},
      {"", "the row has 12 cells, the header 11: quote a value that holds a comma"},
      {"",
       "the row has a quoted cell with text after its closing quote (the quote closes on "
       "line 10212, so lines 10203 to 10212 were read as this one row): quote the whole "
       "cell and double each quote inside it (\"24\"\" pipe\" for 24\" pipe)"},
      {"id", "id is empty"},
      {"road_elev_ft", "road_elev_ft \"110 ft\" is not a number"},
  };
  static const std::vector<std::string> ids = {"C-5", std::string(90, 'W'), "", "bad\xFF <east>",
                                               "C-9"};
  std::vector<SkippedLine> rows;
  for (long i = 0; i < 80; ++i) {
    const auto& [column, reason] = kinds[static_cast<std::size_t>(i) % kinds.size()];
    rows.push_back({10001 + i, ids[static_cast<std::size_t>(i) % ids.size()], column, reason});
  }
  return rows;
}

int writeInventoryReport() {
  const std::unique_ptr<RatingWriter> writer =
      findOutputFormat("html")->makeWriter(std::cout, DocumentTable::Rating);
  writer->beginDocument();
  const std::vector<ReportCulvert> culverts = exampleCulverts();
  writer->writeCulvert("C-1", computeTables(culverts[0].input, std::nullopt));
  const std::vector<SkippedLine> skipped = skippedRows();
  for (const SkippedLine& row : skipped) {
    writer->writeSkipped(row);
  }
  writer->writeCulvert("C-2", computeTables(culverts[0].input, std::nullopt));
  writer->writeSummary({2, static_cast<long long>(skipped.size())});
  writer->endDocument();
  return finishReport();
}

}  // namespace
}  // namespace culverts

namespace culverts {
namespace {

std::vector<testing_support::NamedPerformance> hds5Tables() {
  std::vector<testing_support::NamedPerformance> tables = testing_support::performanceCulverts();
  tables.push_back({"no flow", testing_support::faultedPerformance()});
  tables.back().table.rows.clear();
  return tables;
}

int writeHds5Report() {
  const std::unique_ptr<RatingWriter> writer =
      findOutputFormat("html")->makeWriter(std::cout, DocumentTable::Performance);
  writer->beginDocument();
  for (const auto& [id, table] : hds5Tables()) {
    writer->writePerformance(id, table);
  }
  writer->endDocument();
  return finishReport();
}

// A performance curve labels no flows: an empty line for each culvert.
void writeHds5Flows() {
  for (std::size_t i = 0; i < hds5Tables().size(); ++i) {
    std::cout << '\n';
  }
}

}  // namespace
}  // namespace culverts

namespace culverts {
namespace {

// A project whose name needs escaping in the page and in the margins' style sheet.
DocumentSetup screeningSetup(DocumentMethod method, ScreeningCriteria criteria) {
  DocumentSetup setup;
  setup.method = method;
  setup.keptColumns = {{"road", "road"}, {"", "column_12"}, {"owner", "owner"}};
  setup.screened = true;
  setup.criteria = criteria;
  setup.cover = {"Route 9 \"east\" <phase 2> & ditches", "A. Engineer", "2025-03-14",
                 "county-inventory.csv"};
  return setup;
}

const std::vector<std::string> kKeptCells = {"Mill Rd, \"north\"", "<script>alert(1)</script>",
                                             "=SUM(A1) & Co"};

// The paper's culverts, and two that pass between those that fail.
std::vector<ReportCulvert> screeningCulverts() {
  std::vector<ReportCulvert> culverts = *documentCulverts("paper");
  culverts.insert(culverts.begin() + 1, {"C-110 passes", kLevel, {10, 20}, 112});
  culverts.push_back({"C-111 passes too", kLevel, {15}, 112});
  return culverts;
}

const ScreeningCriteria kCriteria{1.2, 1, std::nullopt};
const ScreeningCriteria kHds5Criteria{2, std::nullopt, 15};

CulvertTables screenedTables(const ReportCulvert& culvert) {
  std::optional<DesignRequest> design;
  if (!culvert.designFlows.empty()) {
    design = DesignRequest{culvert.designFlows, culvert.roadElev};
  }
  return computeTables(culvert.input, design);
}

int writeScreening() {
  const DocumentSetup setup = screeningSetup(DocumentMethod::Orifice, kCriteria);
  const std::unique_ptr<RatingWriter> writer =
      findOutputFormat("html")->makeWriter(std::cout, DocumentTable::Rating);
  writer->setDocumentSetup(setup);
  writer->beginDocument();
  const std::vector<ReportCulvert> culverts = screeningCulverts();
  for (const ReportCulvert& culvert : culverts) {
    const CulvertTables tables = screenedTables(culvert);
    const ScreeningResult result = screenDesign(tables, kCriteria);
    writer->setCulvertExtras({kKeptCells, &result});
    writer->writeCulvert(culvert.id, tables);
  }
  const ScreeningResult skipped = skippedScreening("manning_n \"0,013\" is not a number");
  writer->setCulvertExtras({{}, &skipped});
  writer->writeSkipped({12, "C-109", "manning_n", "manning_n \"0,013\" is not a number"});
  writer->writeSummary({static_cast<long long>(culverts.size()), 1});
  writer->endDocument();
  return finishReport();
}

// Each culvert's status and id, a line each, in the order the driver gives them.
int writeStatuses(std::string_view document) {
  if (document == "screening") {
    for (const ReportCulvert& culvert : screeningCulverts()) {
      std::cout << statusName(screenDesign(screenedTables(culvert), kCriteria).status) << '\t'
                << culvert.id << '\n';
    }
  } else {
    for (const auto& [id, table] : hds5Tables()) {
      std::cout << statusName(screenPerformance(table, kHds5Criteria).status) << '\t' << id << '\n';
    }
  }
  return finishReport();
}

int writeHds5Screening() {
  const DocumentSetup setup = screeningSetup(DocumentMethod::Hds5, kHds5Criteria);
  const std::unique_ptr<RatingWriter> writer =
      findOutputFormat("html")->makeWriter(std::cout, DocumentTable::Performance);
  writer->setDocumentSetup(setup);
  writer->beginDocument();
  for (const auto& [id, table] : hds5Tables()) {
    const ScreeningResult result = screenPerformance(table, kHds5Criteria);
    writer->setCulvertExtras({kKeptCells, &result});
    writer->writePerformance(id, table);
  }
  writer->writeSummary({static_cast<long long>(hds5Tables().size()), 0});
  writer->endDocument();
  return finishReport();
}

}  // namespace
}  // namespace culverts

int main(int argc, char** argv) {
  using culverts::documentCulverts;
  const std::string_view command = argc >= 2 ? argv[1] : "";
  if (argc == 2 && command == "geometry") {
    culverts::writeGeometry();
    return 0;
  }
  if (argc == 3 && command == "flows" && documentCulverts(argv[2]) != nullptr) {
    culverts::writeFlows(*documentCulverts(argv[2]));
    return 0;
  }
  if (argc == 2 && command == "hds5") {
    return culverts::writeHds5Report();
  }
  if (argc == 3 && command == "flows" && std::string_view(argv[2]) == "hds5") {
    culverts::writeHds5Flows();
    return 0;
  }
  if (argc == 2 && command == "screening") {
    return culverts::writeScreening();
  }
  if (argc == 2 && command == "screening-hds5") {
    return culverts::writeHds5Screening();
  }
  if (argc == 3 && command == "statuses" &&
      (std::string_view(argv[2]) == "screening" || std::string_view(argv[2]) == "screening-hds5")) {
    return culverts::writeStatuses(argv[2]);
  }
  if (argc == 2 && command == "inventory") {
    return culverts::writeInventoryReport();
  }
  if (argc == 2 && documentCulverts(command) != nullptr) {
    return culverts::writeReport(*documentCulverts(command));
  }
  std::cerr
      << "usage: html_report_driver fixture|paper|example|hds5|inventory|screening|screening-hds5|"
         "geometry|flows DOCUMENT|statuses DOCUMENT\n";
  return 2;
}
