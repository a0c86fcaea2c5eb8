// A screening report's cover counts the culverts the summary lists: read, rated and each status,
// for either method, on an inventory with culverts that pass, fail, cannot be checked, fault and
// are skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/csv_records.h"
#include "tests/e2e/process_tools.h"

namespace culverts::e2e {
namespace {

struct ScreenedRun {
  const char* name;
  const char* inventory;
  std::vector<std::string> options;
  bool faults;  // whether one of its culverts faults
};

// The default method: C-1 fails, C-2 passes, C-3 has no road (UNKNOWN), C-4 faults at its design
// flow (a step down below the outlet crown is no fault of a design table, a zero diameter is), C-5
// is skipped.
constexpr const char* kOrificeInventory =
    "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
    "tailwater_ft,step_ft,road_elev_ft,design_flow_cfs\n"
    "C-1,36,100,0.012,1.5,0.6,100,100,100,1,106,50;100;180\n"
    "C-2,48,80,0.013,1.2,0.62,96.5,98.2,97,0.5,110,10;25\n"
    "C-3,24,80,0.013,1.2,0.62,96.5,98.2,97,0.5,,10\n"
    "C-4,1e-320,80,0.013,1.2,0.62,96.5,98.2,97,0.5,110,10\n"
    "C-5,24,80,0.013,1.2,0.62,96.5,98.2,97,abc,110,10\n";

// The published method: pass, fail, no road, skipped.
constexpr const char* kHds5Inventory =
    "id,inlet_type,diameter_in,length_ft,manning_n,inv_out_ft,inv_in_ft,tailwater_ft,"
    "road_elev_ft,design_flow_cfs\n"
    "P-1,concrete-square-headwall,36,110,0.013,340.70,341.25,342.5,347,25;50\n"
    "P-2,cmp-projecting,18,80,0.024,100,104,101.5,106,12.4\n"
    "P-3,bevel-45,24,60,0.013,200,200.3,200,,5\n"
    "P-4,cmp-projecting,0,60,0.013,200,200.3,200,,30\n";

std::map<std::string, long> summaryTotals(const std::string& summary) {
  const testing_support::Records records = testing_support::csvRecords(summary);
  std::map<std::string, long> totals;
  EXPECT_GE(records.size(), 1U);
  EXPECT_EQ(records.front().at(1), "status");
  for (auto row = records.begin() + 1; row != records.end(); ++row) {
    ++totals["READ"];
    const std::string& status = row->at(1);
    ++totals[status];
    if (status != "SKIPPED") {
      ++totals["RATED"];
    }
  }
  return totals;
}

// The cells of the cover's totals table, by its column headings.
std::map<std::string, long> coverTotals(const std::string& html) {
  const std::size_t table = html.find("<table class=\"totals\">");
  EXPECT_NE(table, std::string::npos);
  const std::size_t end = html.find("</table>", table);
  const std::string text = html.substr(table, end - table);
  auto cells = [&](const std::string& open, const std::string& close) {
    std::vector<std::string> found;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
      at += open.size();
      found.push_back(text.substr(at, text.find(close, at) - at));
    }
    return found;
  };
  const std::vector<std::string> headings = cells("<th scope=\"col\">", "</th>");
  const std::vector<std::string> values = cells("<td>", "</td>");
  EXPECT_EQ(headings.size(), values.size());
  std::map<std::string, long> totals;
  for (std::size_t i = 0; i < std::min(headings.size(), values.size()); ++i) {
    totals[headings[i]] = std::stol(values[i]);
  }
  return totals;
}

class Cover : public ::testing::TestWithParam<ScreenedRun> {};

TEST_P(Cover, Sums) {
  const ScreenedRun& run = GetParam();
  TempDir dir;
  const auto inventory = dir.path() / "inventory.csv";
  writeFile(inventory, run.inventory);
  std::vector<std::string> argv{programPath().string(),
                                "--inventory",
                                inventory.string(),
                                "--max-hw-over-d",
                                "1.5",
                                "--min-freeboard",
                                "1"};
  argv.insert(argv.end(), run.options.begin(), run.options.end());
  auto inFormat = [&](const std::string& format) {
    std::vector<std::string> command = argv;
    command.insert(command.end(), {"-f", format});
    return runProcess(command);
  };
  const ProcessResult summary = inFormat("summary");
  const ProcessResult report = inFormat("html");
  ASSERT_EQ(summary.status, 1) << summary.err;  // a skipped row, or a fault
  ASSERT_EQ(report.status, 1) << report.err;
  std::map<std::string, long> expected = summaryTotals(summary.out);
  const std::map<std::string, long> cover = coverTotals(report.out);
  for (const char* heading : {"READ", "RATED", "PASS", "FAIL", "FAULT", "UNKNOWN", "SKIPPED"}) {
    EXPECT_EQ(cover.count(heading), 1U) << heading;
    EXPECT_EQ(cover.count(heading) ? cover.at(heading) : -1, expected[heading]) << heading;
  }
  // Every status the inventory was made to give is among them.
  EXPECT_GT(expected["PASS"], 0);
  EXPECT_GT(expected["FAIL"], 0);
  EXPECT_GT(expected["UNKNOWN"], 0);
  EXPECT_GT(expected["SKIPPED"], 0);
  EXPECT_EQ(expected["FAULT"] > 0, run.faults);
}

INSTANTIATE_TEST_SUITE_P(
    M, Cover,
    ::testing::Values(ScreenedRun{"orifice", kOrificeInventory, {}, true},
                      ScreenedRun{"hds5", kHds5Inventory, {"--method=hds5"}, false}),
    [](const ::testing::TestParamInfo<ScreenedRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace culverts::e2e
