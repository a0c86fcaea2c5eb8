// The summary: one line a culvert in the inventory's order, its status and reasons, its figures
// at the largest design flow, its capacity, and its kept columns as the file gives them.

#include "output/summary_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "csv_records.h"
#include "output/output_formats.h"
#include "screened_documents.h"
#include "screening/design_screening.h"

namespace culverts {
namespace {

using testing_support::csvRecords;
using testing_support::keptColumns;
using testing_support::screened;
using testing_support::ScreenedItem;
using enum ScreeningStatus;

// Every figure with all its digits, so that a writer that rounds is caught; a negative freeboard
// is a number, not a text to neutralise.
const ScreenedValues kOutletAt180{
    180,         FlowControl::Outlet, 103.59192985960203, 1.1973099532006775, 0.4080701403979674,
    std::nullopt};
const ScreenedValues kInletAt180{
    180,         FlowControl::Inlet, 104.42953815671234, 1.6234567890123457, -0.30000000000000004,
    std::nullopt};
const ScreenedValues kNoRoadAt90{90, FlowControl::Outlet, 102.5, 1.25, std::nullopt, std::nullopt};

std::string summaryOf(const DocumentSetup& setup, const std::vector<ScreenedItem>& items,
                      DocumentTable table = DocumentTable::Design) {
  std::ostringstream out;
  SummaryWriter writer(out, table);
  return testing_support::screenedDocument(writer, out, setup, items,
                                           table == DocumentTable::Performance);
}

DocumentSetup screenedSetup(const std::vector<std::string>& headers) {
  DocumentSetup setup;
  setup.keptColumns = keptColumns(headers);
  setup.screened = true;
  setup.criteria.maxHwOverD = 1.5;
  setup.criteria.minFreeboardFt = 0.25;
  return setup;
}

// A row of each status, the skipped ones among the culverts in their place; the kept cells
// after the figures, a skipped row whose cells could not be told apart with empty ones.
TEST(Summary, RowOfEachStatus) {
  const std::vector<ScreenedItem> items{
      {"P-1", {"Main St", "north"}, screened(Pass, {}, kOutletAt180, 38.99295338707359)},
      {"F-2",
       {"Elm Rd", ""},
       screened(Fail, {"hw/d 1.62 > 1.5 at 180 cfs", "freeboard -0.3 < 0.25 at 180 cfs"},
                kInletAt180, 151.25)},
      {"X-3",
       {"", ""},
       screened(Fault, {"arithmetic fault: diameter 0 gives no pipe section"}, std::nullopt,
                std::nullopt)},
      {"S-4",
       {"Oak Ave", "west"},
       skippedScreening("line 5: manning_n \"0,013\" is not a number"),
       5},
      {"U-5",
       {"Pine St", "east"},
       screened(Unknown, {"freeboard unknown: no road"}, kNoRoadAt90, std::nullopt)},
      {"S-6", {}, std::nullopt, 7},
      {"R-7", {"Birch Ln", "south"}, screened(Rated, {}, kNoRoadAt90, std::nullopt)},
  };
  EXPECT_EQ(summaryOf(screenedSetup({"road", "side"}), items),
            "culvert,status,reasons,control,headwater_ft,hw_over_d,freeboard_ft,capacity_cfs,"
            "road,side\n"
            "P-1,PASS,,OC,103.59192985960203,1.1973099532006775,0.4080701403979674,"
            "38.99295338707359,Main St,north\n"
            "F-2,FAIL,hw/d 1.62 > 1.5 at 180 cfs;freeboard -0.3 < 0.25 at 180 cfs,IC,"
            "104.42953815671234,1.6234567890123457,-0.30000000000000004,151.25,Elm Rd,\n"
            "X-3,FAULT,arithmetic fault: diameter 0 gives no pipe section,,,,,,,\n"
            "S-4,SKIPPED,\"line 5: manning_n \"\"0,013\"\" is not a number\",,,,,,Oak Ave,west\n"
            "U-5,UNKNOWN,freeboard unknown: no road,OC,102.5,1.25,,,Pine St,east\n"
            "S-6,SKIPPED,\"line 7: manning_n \"\"0,013\"\" is not a number\",,,,,,,\n"
            "R-7,RATED,,OC,102.5,1.25,,,Birch Ln,south\n");
}

// By the published method the outlet velocity stands before the capacity.
TEST(Summary, PerformanceHasTheVelocity) {
  ScreenedValues atFlow = kOutletAt180;
  atFlow.outletVelocityFps = 6.769490823672704;
  const std::vector<ScreenedItem> items{
      {"P-36", {"Main St"}, screened(Pass, {}, atFlow, 16.31067312934494)},
      {"P-bad", {"Elm Rd"}, skippedScreening("line 3: inlet_type \"cmp\" is not an inlet type"), 3},
  };
  EXPECT_EQ(summaryOf(screenedSetup({"road"}), items, DocumentTable::Performance),
            "culvert,status,reasons,control,headwater_ft,hw_over_d,freeboard_ft,"
            "outlet_velocity_fps,capacity_cfs,road\n"
            "P-36,PASS,,OC,103.59192985960203,1.1973099532006775,0.4080701403979674,"
            "6.769490823672704,16.31067312934494,Main St\n"
            "P-bad,SKIPPED,\"line 3: inlet_type \"\"cmp\"\" is not an inlet type\",,,,,,,Elm Rd\n");
}

// A culvert handed over without its screening (a session's entries) is screened against the
// document's criteria by the screening's own function: the same line as the run's would be.
TEST(Summary, ScreensWhatItIsNotGiven) {
  DocumentSetup setup = screenedSetup({});
  const CulvertTables tables = testing_support::tablesOf(testing_support::kNoRoad, true);
  const ScreeningResult byRun = screenDesign(tables, setup.criteria);
  EXPECT_EQ(summaryOf(setup, {{"1", {}, std::nullopt}}), summaryOf(setup, {{"1", {}, byRun}}));
  // Over 1.5 rises at 150 cfs, and no road: the known failure stands before the unknown.
  EXPECT_EQ(byRun.status, Fail);
}

// The kept columns' headers and cells go through the csv escaping: a spreadsheet's importer gets
// back each text, a formula starter after its leading '.
TEST(Summary, KeptTextReadsBack) {
  const std::vector<std::string> headers{"road, name", "=owner", ""};
  const std::vector<std::string> cells{"Main St, \"north\"", "+1 555 0100", "Zürich – 北京"};
  const testing_support::Records records = csvRecords(summaryOf(
      screenedSetup(headers), {{"1", cells, screened(Rated, {}, kNoRoadAt90, std::nullopt)}}));
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(records[0].size(), 11u);
  EXPECT_EQ(std::vector(records[0].begin() + 8, records[0].end()),
            (std::vector<std::string>{"road, name", "'=owner", ""}));
  EXPECT_EQ(std::vector(records[1].begin() + 8, records[1].end()),
            (std::vector<std::string>{"Main St, \"north\"", "'+1 555 0100", "Zürich – 北京"}));
}

// The summary has nothing to show of ratings alone; design flows and performance tables it
// takes, from an inventory or from entries.
TEST(Summary, RefusesRatingsAlone) {
  const OutputFormat& summary = *findOutputFormat("summary");
  EXPECT_TRUE(summary.needsScreening);
  EXPECT_EQ(documentRefusal(summary, DocumentTable::Rating, {}),
            "--format summary shows each culvert at its design flows: give them with --flow, "
            "such as --flow 100,250, or in a design_flow_cfs column of the inventory (--rating "
            "leaves them out)");
  EXPECT_EQ(documentRefusal(summary, DocumentTable::Design, {}), "");
  EXPECT_EQ(documentRefusal(summary, DocumentTable::Performance, {}), "");
  EXPECT_EQ(documentRefusal(*findOutputFormat("csv"), DocumentTable::Rating, {}), "");
}

}  // namespace
}  // namespace culverts
