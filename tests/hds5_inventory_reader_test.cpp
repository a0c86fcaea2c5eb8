#include "inventory/hds5_inventory_reader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "hds5/inlet_type.h"
#include "inventory/hds5_columns.h"
#include "inventory/inventory_messages.h"
#include "tests/support/fixture_file.h"

namespace culverts {
namespace {

using testing_support::FixtureFile;

// The shortest text that reads back as the same double: equal texts are equal bits.
std::string exact(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string optionalText(const std::optional<double>& value) {
  return value ? exact(*value) : "-";
}

// The culvert as read, every value of it, the defaults filled in.
std::string describe(const Hds5Row& row) {
  const hds5::BarrelCulvert& c = row.culvert;
  std::string text =
      "line " + std::to_string(row.line) + " [" + row.id + "] " + std::string(c.inlet->name);
  for (const double value : {c.diameterIn, c.spanFt, c.riseFt, c.lengthFt, c.manningN, c.invOutFt,
                             c.invInFt, c.tailwaterFt}) {
    text += " " + exact(value);
  }
  text += " x" + std::to_string(c.barrels) + " ke " + exact(c.entranceLoss) + " road " +
          optionalText(c.roadElevFt) + " over " + optionalText(c.roadLengthFt) + " Cw " +
          exact(c.weirCoeff);
  for (std::size_t i = 0; i < row.designFlows.size(); ++i) {
    text += (i == 0 ? " flows " : ";") + exact(row.designFlows[i]);
  }
  return text;
}

std::string describe(const Hds5Item& item) {
  if (const auto* row = std::get_if<Hds5Row>(&item)) {
    return describe(*row);
  }
  if (const auto* skipped = std::get_if<SkippedRow>(&item)) {
    return "skipped: " + skippedRowMessage("inv.csv", *skipped);
  }
  return "error: " + std::get<InventoryError>(item).message;
}

// Everything the reader gives for the file, the header's error included.
std::vector<std::string> readAll(std::string_view text, Hds5InventoryOptions options = {}) {
  FixtureFile file(text);
  auto opened = Hds5InventoryReader::open(file.fd(), "inv.csv", options);
  if (auto* error = std::get_if<InventoryError>(&opened)) {
    return {"error: " + error->message};
  }
  Hds5InventoryReader& reader = std::get<Hds5InventoryReader>(opened);
  std::vector<std::string> items;
  while (std::optional<Hds5Item> item = reader.next()) {
    items.push_back(describe(*item));
  }
  EXPECT_FALSE(reader.next().has_value()) << "an ended reader stays ended";
  return items;
}

constexpr const char* kPipeHeader =
    "id,inlet_type,diameter_in,length_ft,manning_n,inv_out_ft,inv_in_ft,tailwater_ft";

// The columns read, every one, in a header of their own.
const std::vector<std::string> kAllColumns{
    "id",           "inlet_type",     "diameter_in", "span_ft",        "rise_ft", "length_ft",
    "manning_n",    "inv_out_ft",     "inv_in_ft",   "tailwater_ft",   "barrels", "entrance_loss",
    "road_elev_ft", "road_length_ft", "weir_coeff",  "design_flow_cfs"};

// A row of every column: an 18 in projecting pipe on a slope of 0.05 with a road over it, and a
// box of two barrels.
const std::map<std::string, std::string> kPipe{{"id", "P"},
                                               {"inlet_type", "cmp-projecting"},
                                               {"diameter_in", "18"},
                                               {"span_ft", ""},
                                               {"rise_ft", ""},
                                               {"length_ft", "80"},
                                               {"manning_n", "0.024"},
                                               {"inv_out_ft", "100"},
                                               {"inv_in_ft", "104"},
                                               {"tailwater_ft", "101.5"},
                                               {"barrels", "1"},
                                               {"entrance_loss", "0.5"},
                                               {"road_elev_ft", "110"},
                                               {"road_length_ft", "50"},
                                               {"weir_coeff", "2.8"},
                                               {"design_flow_cfs", "12.4"}};
const std::map<std::string, std::string> kBox{{"id", "B"},
                                              {"inlet_type", "box-wingwall-30-75"},
                                              {"diameter_in", ""},
                                              {"span_ft", "6"},
                                              {"rise_ft", "4"},
                                              {"length_ft", "100"},
                                              {"manning_n", "0.012"},
                                              {"inv_out_ft", "100"},
                                              {"inv_in_ft", "100.5"},
                                              {"tailwater_ft", "101"},
                                              {"barrels", "2"},
                                              {"entrance_loss", ""},
                                              {"road_elev_ft", "106"},
                                              {"road_length_ft", ""},
                                              {"weir_coeff", ""},
                                              {"design_flow_cfs", "100;200"}};

const std::string kPipeRead =
    "cmp-projecting 18 0 0 80 0.024 100 104 101.5 x1 ke 0.5 road 110 over 50 Cw 2.8 flows 12.4";
const std::string kBoxRead =
    "box-wingwall-30-75 0 6 4 100 0.012 100 100.5 101 x2 ke 0.4 road 106 over - Cw 3 flows 100;200";

std::string joined(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& cell : cells) {
    line += (line.empty() && &cell == &cells.front() ? "" : ",") + cell;
  }
  return line + "\n";
}

// A row of every column: `base` with `changes` made.
std::string rowOf(std::map<std::string, std::string> base,
                  const std::map<std::string, std::string>& changes) {
  for (const auto& [column, cell] : changes) {
    base.at(column) = cell;
  }
  std::vector<std::string> cells;
  for (const std::string& column : kAllColumns) {
    cells.push_back(base.at(column));
  }
  return joined(cells);
}

std::string everyColumn(const std::string& rows) {
  return joined(kAllColumns) + rows;
}

// A row that gives every column reads as given, and the optional ones fall back to their
// defaults when empty or not in the header; a circular inlet needs no span nor rise column.
TEST(Hds5Reader, ReadsRows) {
  EXPECT_EQ(readAll(everyColumn(rowOf(kPipe, {}) + rowOf(kBox, {}))),
            (std::vector<std::string>{"line 2 [P] " + kPipeRead, "line 3 [B] " + kBoxRead}));
  EXPECT_EQ(readAll(std::string(kPipeHeader) +
                    "\nP-1,concrete-square-headwall,36,110,0.013,340.70,341.25,342.50\n"),
            (std::vector<std::string>{"line 2 [P-1] concrete-square-headwall 36 0 0 110 0.013 "
                                      "340.7 341.25 342.5 x1 ke 0.5 road - over - Cw 3"}));
}

// Names in any case and order; unknown columns, the orifice method's among them, are not read,
// however their cells read; the inlet type is matched in any case, its blanks aside.
TEST(Hds5Reader, ColumnsInAnyCase) {
  EXPECT_EQ(
      readAll(
          "Tailwater_FT,ent_exit_coeff,INLET_TYPE,Rise_Ft,inlet_coeff,ID,span_ft,Length_ft,"
          "MANNING_N,step_ft,inv_in_FT,Notes,inv_OUT_ft,Barrels,Entrance_Loss\n"
          "101,abc,\" Box-Headwall-Chamfer \",4,,B-1,6,100,0.012,x,100.5,\"a, b\",100,3,0.45\n"),
      (std::vector<std::string>{"line 2 [B-1] box-headwall-chamfer 0 6 4 100 0.012 100 100.5 101 "
                                "x3 ke 0.45 road - over - Cw 3"}));
}

// Flows come as a cell's list, ranges and all, or not at all when the command line gives them:
// then the column's cells are not read.
TEST(Hds5Reader, DesignFlows) {
  const std::string text = std::string(kPipeHeader) +
                           ",design_flow_cfs\n"
                           "P-1,cmp-headwall,36,110,0.013,340.70,341.25,342.50,10;25:75:25\n"
                           "P-2,cmp-headwall,36,110,0.013,340.70,341.25,342.50,abc\n";
  const std::string read =
      "cmp-headwall 36 0 0 110 0.013 340.7 341.25 342.5 x1 ke 0.5 road - "
      "over - Cw 3";
  EXPECT_EQ(readAll(text),
            (std::vector<std::string>{"line 2 [P-1] " + read + " flows 10;25;50;75",
                                      "skipped: culverts: inv.csv line 3 (id P-2): design_flow_cfs "
                                      "\"abc\" is not a list of flows above 0 separated by \";\": "
                                      "\"abc\" is not a number"}));
  EXPECT_EQ(readAll(text, {DesignFlowColumn::Ignore}),
            (std::vector<std::string>{"line 2 [P-1] " + read, "line 3 [P-2] " + read}));
}

struct SkipCase {
  const std::map<std::string, std::string>* base;
  std::map<std::string, std::string> changes;
  std::string message;  // after "culverts: inv.csv line 2 (id ...): "
};

const std::string kNames(hds5::inletTypeNames());

// Each cell that does not fit its column skips its row, told by its line, id and column; so do
// the checks that take more than one cell.
TEST(Hds5Reader, SkippedRows) {
  const SkipCase cases[] = {
      {&kPipe,
       {{"inlet_type", "cmp"}},
       "inlet_type \"cmp\" is not an inlet type: give one of " + kNames},
      {&kPipe, {{"inlet_type", " "}}, "inlet_type is empty: give one of " + kNames},
      {&kPipe,
       {{"diameter_in", ""}},
       "diameter_in is empty: the circular inlet type cmp-projecting needs a diameter"},
      {&kPipe,
       {{"span_ft", "6"}},
       "span_ft \"6\" is given for the circular inlet type cmp-projecting, which has no span: "
       "leave it empty"},
      {&kPipe,
       {{"rise_ft", "4"}},
       "rise_ft \"4\" is given for the circular inlet type cmp-projecting, which has no rise: "
       "leave it empty"},
      {&kBox,
       {{"span_ft", ""}},
       "span_ft is empty: the box inlet type box-wingwall-30-75 needs a span"},
      {&kBox,
       {{"rise_ft", ""}},
       "rise_ft is empty: the box inlet type box-wingwall-30-75 needs a rise"},
      {&kBox,
       {{"diameter_in", "36"}},
       "diameter_in \"36\" is given for the box inlet type box-wingwall-30-75, which has no "
       "diameter: leave it empty"},
      {&kBox, {{"barrels", "0"}}, "barrels \"0\" is not a whole number of 1 or more"},
      {&kBox, {{"barrels", "2.5"}}, "barrels \"2.5\" is not a whole number of 1 or more"},
      {&kBox, {{"barrels", "-1"}}, "barrels \"-1\" is not a whole number of 1 or more"},
      {&kBox,
       {{"barrels", "1e300"}},
       "barrels \"1e300\" is more barrels than are counted exactly (at most 9007199254740992)"},
      {&kPipe, {{"length_ft", "0"}}, "length_ft \"0\" is not above 0"},
      {&kPipe, {{"diameter_in", "-18"}}, "diameter_in \"-18\" is not above 0"},
      {&kBox, {{"span_ft", "0"}}, "span_ft \"0\" is not above 0"},
      {&kBox, {{"rise_ft", "-4"}}, "rise_ft \"-4\" is not above 0"},
      {&kPipe, {{"manning_n", "0"}}, "manning_n \"0\" is not above 0"},
      {&kPipe, {{"manning_n", "\"0,024\""}}, "manning_n \"0,024\" is not a number"},
      {&kPipe, {{"entrance_loss", "-0.1"}}, "entrance_loss \"-0.1\" is below 0"},
      {&kPipe, {{"road_length_ft", "0"}}, "road_length_ft \"0\" is not above 0"},
      {&kPipe, {{"weir_coeff", "-3"}}, "weir_coeff \"-3\" is not above 0"},
      {&kPipe, {{"tailwater_ft", ""}}, "tailwater_ft is empty"},
      {&kPipe, {{"id", ""}}, "id is empty"},
      // A slope of 20 / 80 = 0.25.
      {&kPipe,
       {{"inv_in_ft", "120"}},
       "inv_in_ft \"120\" gives a slope of 0.25 ((inv_in_ft - inv_out_ft) / length_ft), above "
       "0.2, the steepest this program rates"},
      {&kPipe,
       {{"road_elev_ft", ""}},
       "road_length_ft \"50\" is given without a road: give road_elev_ft too, or leave it empty"},
      // The pipe's inlet term: 104 - 0.5 * 0.05 * 1.5.
      {&kPipe,
       {{"road_elev_ft", "103.9625"}},
       "road_elev_ft \"103.9625\" is at or below 103.9625, the barrels' headwater as the flow "
       "vanishes: the road is under water before any flow"},
      // The box's outlet: 100 + 4 / 2, above its tailwater; without a length, all the same.
      {&kBox,
       {{"road_elev_ft", "101"}},
       "road_elev_ft \"101\" is at or below 102, the barrels' headwater as the flow vanishes: the "
       "road is under water before any flow"},
      {&kBox,
       {{"road_elev_ft", "107"}, {"tailwater_ft", "107"}},
       "road_elev_ft \"107\" is at or below 107, the barrels' headwater as the flow vanishes: the "
       "road is under water before any flow"},
      {&kPipe,
       {{"design_flow_cfs", "25:300:0"}},
       "design_flow_cfs \"25:300:0\" is not a list of flows above 0 separated by \";\": the range "
       "\"25:300:0\" has a step of 0, not above 0"},
      // The first cell in the file's order that does not fit is the one told.
      {&kPipe,
       {{"length_ft", "0"}, {"inlet_type", "cmp"}},
       "inlet_type \"cmp\" is not an inlet type: give one of " + kNames},
      {&kPipe, {{"inv_in_ft", "120"}, {"weir_coeff", "0"}}, "weir_coeff \"0\" is not above 0"},
  };
  for (const SkipCase& c : cases) {
    const std::string id = c.changes.contains("id") ? c.changes.at("id") : c.base->at("id");
    const std::string prefix =
        "skipped: culverts: inv.csv line 2" + (id.empty() ? "" : " (id " + id + ")") + ": ";
    EXPECT_EQ(readAll(everyColumn(rowOf(*c.base, c.changes))),
              std::vector<std::string>{prefix + c.message})
        << c.message;
  }
}

// At the edges of the checks of more than one cell, the row is read.
TEST(Hds5Reader, EdgesRead) {
  const auto read = [](const std::map<std::string, std::string>& base,
                       const std::map<std::string, std::string>& changes) {
    const std::vector<std::string> items = readAll(everyColumn(rowOf(base, changes)));
    return items.size() == 1 && items.front().starts_with("line 2 [");
  };
  EXPECT_TRUE(read(kPipe, {{"inv_in_ft", "116"}, {"road_elev_ft", "120"}}));  // a slope of 0.2
  EXPECT_TRUE(read(kPipe, {{"inv_in_ft", "50"}}));                            // any fall
  EXPECT_TRUE(read(kPipe, {{"road_elev_ft", "103.96250000000002"}}));
  EXPECT_TRUE(read(kBox, {{"road_elev_ft", "102.00000000000001"}}));
  EXPECT_TRUE(read(kPipe, {{"entrance_loss", "0"}, {"barrels", "1.0"}}));
  EXPECT_TRUE(read(kPipe, {{"road_elev_ft", ""}, {"road_length_ft", ""}, {"weir_coeff", ""}}));
}

// A row's cells as the orifice method's inventory tells them: too many, too few, and a pipe's
// diameter that the header has no column for.
TEST(Hds5Reader, RowShape) {
  EXPECT_EQ(
      readAll(std::string(kPipeHeader) + "\nP-1,cmp-headwall,36,110,0.013,340.70,341.25,342.50,9\n"
                                         "P-2,cmp-headwall,36,110\n"),
      (std::vector<std::string>{
          "skipped: culverts: inv.csv line 2 (id P-1): the row has 9 cells, the header 8: quote "
          "a value that holds a comma",
          "skipped: culverts: inv.csv line 3 (id P-2): manning_n is missing: the row has 4 cells, "
          "the header 8"}));
  EXPECT_EQ(readAll("id,inlet_type,span_ft,rise_ft,length_ft,manning_n,inv_out_ft,inv_in_ft,"
                    "tailwater_ft\nB-1,box-wingwall-0,6,4,100,0.012,100,100,101\n"
                    "P-1,cmp-headwall,,,100,0.012,100,100,101\n"),
            (std::vector<std::string>{
                "line 2 [B-1] box-wingwall-0 0 6 4 100 0.012 100 100 101 x1 ke 0.7 road - over - "
                "Cw 3",
                "skipped: culverts: inv.csv line 3 (id P-1): diameter_in is missing: the circular "
                "inlet type cmp-headwall needs a diameter, and the header has no diameter_in "
                "column"}));
}

// A header without a required column, or with one named twice, refuses the file.
TEST(Hds5Reader, HeaderRefused) {
  const std::string names =
      "an inventory rated by hds5 names id, inlet_type, length_ft, manning_n, inv_out_ft, "
      "inv_in_ft and tailwater_ft, in any order, and diameter_in for a pipe or span_ft and "
      "rise_ft for a box";
  EXPECT_EQ(readAll("id,diameter_in,length_ft,manning_n,inv_out_ft,inv_in_ft,tailwater_ft\n"),
            std::vector<std::string>{
                "error: culverts: inv.csv line 1: no column inlet_type in the header; " + names});
  // The orifice method's inventory.
  EXPECT_EQ(readAll("id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,"
                    "INV_IN_FT,step_ft\nC-1,36,100,0.012,1,0.6,100,100,1\n"),
            std::vector<std::string>{"error: culverts: inv.csv line 1: no column inlet_type and "
                                     "tailwater_ft in the header; " +
                                     names});
  EXPECT_EQ(readAll(std::string(kPipeHeader) + ",Inlet_Type\n"),
            std::vector<std::string>{
                "error: culverts: inv.csv line 1: two columns are named inlet_type; keep one"});
  EXPECT_EQ(readAll(""), std::vector<std::string>{
                             "error: culverts: inv.csv is empty: its first line names the columns "
                             "id, inlet_type, length_ft, manning_n, inv_out_ft, inv_in_ft and "
                             "tailwater_ft"});
}

}  // namespace
}  // namespace culverts
