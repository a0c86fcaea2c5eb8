// The columns an inventory's method does not read, kept through both readers: their headers and
// names (column_N for an empty or repeated header), each row's cells as text exactly as in the
// file, a skipped row's too, the design columns a run leaves unread among them; and column maps,
// whose headers are read and not kept.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "inventory/hds5_inventory_reader.h"
#include "inventory/inventory_reader.h"
#include "tests/support/fixture_file.h"

namespace culverts {

bool operator==(const KeptColumn& a, const KeptColumn& b) {
  return a.header == b.header && a.name == b.name;
}
void PrintTo(const KeptColumn& column, std::ostream* out) {
  *out << "{" << column.header << ", " << column.name << "}";
}

namespace {

using testing_support::FixtureFile;
using Cells = std::vector<std::string>;

// Each item's kept cells, a skipped row's after "skipped:".
struct Read {
  std::vector<KeptColumn> columns;
  std::vector<Cells> rows;
  std::vector<std::string> ids;
};

template <typename Reader, typename Options>
Read readAll(const std::string& text, Options options) {
  FixtureFile file(text);
  auto opened = Reader::open(file.fd(), "inv.csv", options);
  if (const auto* error = std::get_if<InventoryError>(&opened)) {
    ADD_FAILURE() << error->message;
    return {};
  }
  Reader& reader = std::get<Reader>(opened);
  Read read{reader.keptColumns(), {}, {}};
  while (auto item = reader.next()) {
    if (const auto* skipped = std::get_if<SkippedRow>(&*item)) {
      read.rows.push_back(skipped->keptCells);
      read.ids.push_back("skipped:" + skipped->id + ":" + skipped->column);
    } else if (std::holds_alternative<InventoryError>(*item)) {
      ADD_FAILURE() << "error";
    } else {
      std::visit(
          [&](const auto& row) {
            if constexpr (requires { row.keptCells; }) {
              read.rows.push_back(row.keptCells);
              read.ids.push_back(row.id);
            }
          },
          *item);
    }
  }
  return read;
}

constexpr const char* kOrificeHeader =
    "Road,id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
    "tailwater_ft,step_ft,,Notes,NOTES,design_flow_cfs,road_elev_ft,column_2\n";
const std::string kOrifice =
    std::string(kOrificeHeader) +
    "\"Mill Rd, north\",C-1,36,100,0.012,1.5,0.6,100,100,100,1,=SUM(A1),\"say \"\"hi\"\"\","
    "é,50;100,106,1e3\n"
    "+1,C-2,24,80,oops,1.2,0.62,96.5,98.2,97,0.5,-2,@x,\"\tx \", y ,,\n"
    "x,C-3,24,80,0.013,1.2,0.62,96.5,98.2,97,0.5\n"
    "a,C-4,24,80,0.013,1.2,0.62,96.5,98.2,97,0.5,1,2,3,4,5,6,7\n";

const std::vector<KeptColumn> kOrificeKept{
    {"Road", "Road"}, {"", "column_12"}, {"Notes", "column_13"}, {"NOTES", "column_14"}};

// The orifice method reads its design columns: every other column is kept, its text as in the
// file (blanks around an unquoted cell dropped, as for every cell), never read as a number; a
// skipped row keeps its cells, one with too many keeps none.
TEST(Kept, OrificeDesignRead) {
  const Read read = readAll<InventoryReader>(kOrifice, InventoryOptions{});
  std::vector<KeptColumn> expected = kOrificeKept;
  expected.push_back({"column_2", "column_17"});
  EXPECT_EQ(read.columns, expected);
  EXPECT_EQ(read.ids,
            (std::vector<std::string>{"C-1", "skipped:C-2:manning_n", "skipped:C-3:design_flow_cfs",
                                      "skipped:C-4:the row"}));
  EXPECT_EQ(read.rows, (std::vector<Cells>{{"Mill Rd, north", "=SUM(A1)", "say \"hi\"", "é", "1e3"},
                                           {"+1", "-2", "@x", "\tx ", ""},
                                           {"x", "", "", "", ""},
                                           {}}));
}

// With --flow the design_flow_cfs column is not read, and is kept; with --rating neither design
// column is.
TEST(Kept, UnreadDesignKept) {
  InventoryOptions flows;
  flows.designFlows = DesignFlowColumn::Ignore;
  const Read withFlows = readAll<InventoryReader>(kOrifice, flows);
  std::vector<KeptColumn> expected = kOrificeKept;
  expected.push_back({"design_flow_cfs", "design_flow_cfs"});
  expected.push_back({"column_2", "column_17"});
  EXPECT_EQ(withFlows.columns, expected);
  EXPECT_EQ(withFlows.rows.front(),
            (Cells{"Mill Rd, north", "=SUM(A1)", "say \"hi\"", "é", "50;100", "1e3"}));

  InventoryOptions rating = flows;
  rating.roads = RoadColumn::Ignore;
  const Read alone = readAll<InventoryReader>(kOrifice, rating);
  expected.insert(expected.end() - 1, KeptColumn{"road_elev_ft", "road_elev_ft"});
  EXPECT_EQ(alone.columns, expected);
  EXPECT_EQ(alone.rows.front(),
            (Cells{"Mill Rd, north", "=SUM(A1)", "say \"hi\"", "é", "50;100", "106", "1e3"}));
}

constexpr const char* kHds5 =
    "id,inlet_type,diameter_in,length_ft,manning_n,inv_out_ft,inv_in_ft,tailwater_ft,"
    "ent_exit_coeff,owner,design_flow_cfs\n"
    "P-1,cmp-headwall,36,110,0.013,340.70,341.25,342.50,1.5,\"Cty, \"\"A\"\"\",25;50\n"
    "P-2,cmp-headwall,-36,110,0.013,340.70,341.25,342.50,x,B,25\n";

// The published method keeps the orifice method's columns with the rest.
TEST(Kept, Hds5) {
  const Read read = readAll<Hds5InventoryReader>(kHds5, Hds5InventoryOptions{});
  EXPECT_EQ(read.columns,
            (std::vector<KeptColumn>{{"ent_exit_coeff", "ent_exit_coeff"}, {"owner", "owner"}}));
  EXPECT_EQ(read.ids, (std::vector<std::string>{"P-1", "skipped:P-2:diameter_in"}));
  EXPECT_EQ(read.rows, (std::vector<Cells>{{"1.5", "Cty, \"A\""}, {"x", "B"}}));

  Hds5InventoryOptions flows;
  flows.designFlows = DesignFlowColumn::Ignore;
  const Read withFlows = readAll<Hds5InventoryReader>(kHds5, flows);
  EXPECT_EQ(withFlows.columns.back(), (KeptColumn{"design_flow_cfs", "design_flow_cfs"}));
  EXPECT_EQ(withFlows.rows.front().back(), "25;50");
}

ColumnMap mapOf(const std::string& text) {
  auto map = parseColumnMap(text);
  EXPECT_TRUE(std::holds_alternative<ColumnMap>(map)) << text;
  return std::get<ColumnMap>(map);
}

// A mapped header is read, not kept; the file's own column of the mapped name is kept instead;
// an empty header is mapped by its place.
TEST(Kept, MappedHeadersRead) {
  const std::string text =
      "diameter_in,,Width,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
      "tailwater_ft,step_ft\n"
      "99,C-1,3,100,0.012,1.5,0.6,100,100,100,1\n";
  InventoryOptions options;
  options.columnMaps = {mapOf("id=column_2"), mapOf("DIAMETER_IN=Width*12")};
  FixtureFile file(text);
  auto opened = InventoryReader::open(file.fd(), "inv.csv", options);
  ASSERT_TRUE(std::holds_alternative<InventoryReader>(opened));
  InventoryReader& reader = std::get<InventoryReader>(opened);
  EXPECT_EQ(reader.keptColumns(), (std::vector<KeptColumn>{{"diameter_in", "diameter_in"}}));
  auto item = reader.next();
  ASSERT_TRUE(item && std::holds_alternative<InventoryRow>(*item));
  const InventoryRow& row = std::get<InventoryRow>(*item);
  EXPECT_EQ(row.id, "C-1");
  EXPECT_EQ(row.input.diameter, 36.0);
  EXPECT_EQ(row.keptCells, Cells{"99"});
}

// The factor is one multiplication of the number as read, in every numeric column the published
// method reads, the design flows among them.
TEST(Kept, Hds5FactorOneProduct) {
  const std::string text =
      "id,inlet_type,D,length_ft,manning_n,inv_out_ft,inv_in_ft,tailwater_ft,Q\n"
      "P-1,cmp-headwall,0.1,110,0.013,340.70,341.25,342.50,0.1;0.7\n";
  Hds5InventoryOptions options;
  options.columnMaps = {mapOf("diameter_in=D*3"), mapOf("design_flow_cfs=Q*0.3")};
  FixtureFile file(text);
  auto opened = Hds5InventoryReader::open(file.fd(), "inv.csv", options);
  ASSERT_TRUE(std::holds_alternative<Hds5InventoryReader>(opened));
  auto item = std::get<Hds5InventoryReader>(opened).next();
  ASSERT_TRUE(item && std::holds_alternative<Hds5Row>(*item));
  const Hds5Row& row = std::get<Hds5Row>(*item);
  const double d = 0.1, factor = 3, q1 = 0.1, q2 = 0.7, qFactor = 0.3;
  EXPECT_EQ(row.culvert.diameterIn, d * factor);  // 0.30000000000000004, not 0.3
  EXPECT_EQ(row.designFlows, (std::vector<double>{q1 * qFactor, q2 * qFactor}));
  EXPECT_TRUE(std::get<Hds5InventoryReader>(opened).keptColumns().empty());
}

}  // namespace
}  // namespace culverts
