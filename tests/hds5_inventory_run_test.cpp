// An hds5 inventory rated the way the program rates one, into a document whose writer records
// each call: every row rated gets its performance table at its flows (the command line's, or its
// own), a skipped row its place among them, an id given twice a warning; standard error tells
// them as it tells an orifice inventory's, and the status says whether any row failed.

#include "output/hds5_inventory_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "inventory/hds5_inventory_reader.h"
#include "output/rating_document.h"
#include "tests/support/fixture_file.h"

namespace culverts {
namespace {

using testing_support::FixtureFile;

std::string exact(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// Writes one line per call: what the document was given, and nothing of how a format draws it.
class RecordingWriter : public RatingWriter {
 public:
  explicit RecordingWriter(std::ostream& out) : out_(out) {}

  void beginDocument() override { out_ << "begin\n"; }
  void writeCulvert(std::string_view id, const CulvertTables&) override {
    out_ << "orifice " << id << "\n";
  }
  void writePerformance(std::string_view id, const hds5::PerformanceTable& table) override {
    out_ << "culvert " << id << " " << table.culvert.inlet->name << " x" << table.culvert.barrels
         << " ke " << exact(table.culvert.entranceLoss) << " flows";
    for (const hds5::PerformanceRow& row : table.rows) {
      out_ << " " << exact(row.flow);
    }
    out_ << (table.fault ? " FAULT" : "");
    for (const std::string& warning : table.warnings) {
      out_ << "; " << warning;
    }
    out_ << "\n";
  }
  void writeSkipped(const SkippedLine& row) override {
    out_ << "skipped line " << row.line << " [" << row.id << "] " << row.column << ": "
         << row.reason << "\n";
  }
  void writeSummary(const InventoryCounts& counts) override {
    out_ << "rated " << counts.rated << " skipped " << counts.skipped << "\n";
  }
  void endDocument() override { out_ << "end\n"; }

 private:
  std::ostream& out_;
};

std::unique_ptr<RatingWriter> makeRecording(std::ostream& out, DocumentTable table) {
  EXPECT_EQ(table, DocumentTable::Performance);
  return std::make_unique<RecordingWriter>(out);
}

const OutputFormat kRecording{"record", "each writer call on a line", makeRecording};

struct RunResult {
  int status = 0;
  std::string document;
  std::string errors;
};

RunResult rate(const std::string& inventory, const std::vector<double>& flows) {
  FixtureFile input(inventory);
  Hds5InventoryOptions options;
  options.designFlows = flows.empty() ? DesignFlowColumn::Read : DesignFlowColumn::Ignore;
  auto opened = Hds5InventoryReader::open(input.fd(), "inv.csv", options);
  EXPECT_TRUE(std::holds_alternative<Hds5InventoryReader>(opened));
  std::FILE* file = std::tmpfile();
  RunResult run;
  {
    OutputFile output(dup(fileno(file)), "the document");
    RatingDocument document(kRecording, output, DocumentClosing::AtEnd, DocumentTable::Performance);
    std::ostringstream errors;
    run.status = rateHds5Inventory(std::get<Hds5InventoryReader>(opened), document, errors, flows);
    document.close();
    output.close();
    run.errors = errors.str();
  }
  std::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    run.document.append(buffer, n);
  }
  std::fclose(file);
  return run;
}

constexpr const char* kHeader =
    "id,inlet_type,diameter_in,span_ft,rise_ft,length_ft,manning_n,inv_out_ft,inv_in_ft,"
    "tailwater_ft,barrels,design_flow_cfs\n";

const std::string kInventory =
    std::string(kHeader) +
    "P-1,concrete-square-headwall,36,,,110,0.013,340.70,341.25,342.50,,25\n"
    "P-2,cmp,36,,,110,0.013,340.70,341.25,342.50,,25\n"
    "B-1,box-wingwall-0,,6,4,100,0.012,100,100.5,101,2,10;25:75:25\n"
    "P-2,cmp-headwall,18,,,80,0.024,100,104,101.5,,12.4\n";

const std::string kSkipped =
    "inlet_type \"cmp\" is not an inlet type: give one of concrete-square-headwall, "
    "concrete-groove-headwall, concrete-groove-projecting, cmp-headwall, cmp-mitered, "
    "cmp-projecting, bevel-45, bevel-33.7, box-wingwall-30-75, box-wingwall-90-15, "
    "box-wingwall-0, box-headwall-chamfer, box-headwall-bevel-45, box-headwall-bevel-33.7";

// Each row at its own flows, a skipped row in its place, and the id that a skipped row gave
// first warned of.
TEST(Hds5Run, RowsAtTheirFlows) {
  const RunResult run = rate(kInventory, {});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.document,
            "begin\n"
            "culvert P-1 concrete-square-headwall x1 ke 0.5 flows 25\n"
            "skipped line 3 [P-2] inlet_type: " +
                kSkipped +
                "\n"
                "culvert B-1 box-wingwall-0 x2 ke 0.7 flows 10 25 50 75\n"
                "culvert P-2 cmp-headwall x1 ke 0.5 flows 12.4; duplicate id: lines 3 and 5 "
                "have the same id\n"
                "rated 3 skipped 1\n"
                "end\n");
  EXPECT_EQ(run.errors, "culverts: inv.csv line 3 (id P-2): " + kSkipped +
                            "\n"
                            "culverts: inv.csv line 5 (id P-2): duplicate id: lines 3 and 5 have "
                            "the same id\n");
}

// The command line's flows are every row's: the column is not read, and no row is skipped for
// it.
TEST(Hds5Run, FlowsOfTheCommandLine) {
  const RunResult run =
      rate(std::string(kHeader) +
               "P-1,concrete-square-headwall,36,,,110,0.013,340.70,341.25,342.50,,x\n"
               "B-1,box-wingwall-0,,6,4,100,0.012,100,100.5,101,2,\n",
           {5, 50});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.document,
            "begin\n"
            "culvert P-1 concrete-square-headwall x1 ke 0.5 flows 5 50\n"
            "culvert B-1 box-wingwall-0 x2 ke 0.7 flows 5 50\n"
            "rated 2 skipped 0\n"
            "end\n");
  EXPECT_EQ(run.errors, "");
}

// A culvert too large for a double faults: its fault is told with its line and id, the
// document has it, and the rows after it are rated.
TEST(Hds5Run, FaultCounts) {
  const RunResult run =
      rate(std::string(kHeader) +
               "H-1,concrete-square-headwall,1e306,,,110,0.013,340.70,341.25,342.50,,"
               "25\n"
               "P-1,concrete-square-headwall,36,,,110,0.013,340.70,341.25,342.50,,25\n",
           {});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.document.find("culvert H-1 concrete-square-headwall x1 ke 0.5 flows FAULT\n"),
            std::string::npos)
      << run.document;
  EXPECT_NE(run.document.find("culvert P-1 concrete-square-headwall x1 ke 0.5 flows 25\n"),
            std::string::npos)
      << run.document;
  EXPECT_TRUE(run.errors.starts_with("culverts: inv.csv line 2 (id H-1): arithmetic fault: "))
      << run.errors;
  EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
}

}  // namespace
}  // namespace culverts
