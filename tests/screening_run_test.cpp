// An inventory's run screens each culvert into its document: the writer sees every culvert's kept
// cells and screening (a skipped row SKIPPED with its reason), for both methods; an unscreened
// document gets no screening; a FAIL leaves the status as it is, a skipped row does not.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <variant>

#include "inventory/hds5_inventory_reader.h"
#include "inventory/inventory_reader.h"
#include "output/hds5_inventory_run.h"
#include "output/inventory_run.h"
#include "output/rating_document.h"
#include "tests/support/fixture_file.h"

namespace culverts {
namespace {

using testing_support::FixtureFile;

// One line per culvert: its id, its kept cells and its screening, as the writer is given them.
class ExtrasWriter : public RatingWriter {
 public:
  explicit ExtrasWriter(std::ostream& out) : out_(out) {}

  void beginDocument() override {
    out_ << "begin screened " << documentSetup().screened << " kept";
    for (const KeptColumn& column : documentSetup().keptColumns) {
      out_ << " " << column.name;
    }
    out_ << "\n";
  }
  void writeCulvert(std::string_view id, const CulvertTables&) override { line(id); }
  void writePerformance(std::string_view id, const hds5::PerformanceTable&) override { line(id); }
  void writeSkipped(const SkippedLine& row) override {
    line("skipped " + std::to_string(row.line));
  }
  void writeSummary(const InventoryCounts&) override {}
  void endDocument() override { out_ << "end\n"; }

 private:
  void line(std::string_view what) {
    out_ << what << " [";
    for (const std::string& cell : culvertExtras().keptCells) {
      out_ << cell << ";";
    }
    out_ << "]";
    if (const ScreeningResult* screening = culvertExtras().screening) {
      out_ << " " << statusName(screening->status) << " " << joinedReasons(*screening);
    }
    out_ << "\n";
  }
  std::ostream& out_;
};

std::unique_ptr<RatingWriter> makeExtras(std::ostream& out, DocumentTable) {
  return std::make_unique<ExtrasWriter>(out);
}

const OutputFormat kExtras{"extras", "each culvert's extras on a line", makeExtras};

struct RunResult {
  int status = 0;
  std::string document;
};

const std::string kOrifice =
    "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
    "tailwater_ft,step_ft,road_elev_ft,design_flow_cfs,owner\n"
    "C-1,36,100,0.012,1.5,0.6,100,100,100,1,106,50,County\n"
    "C-2,24,80,0.013,1.2,0.62,96.5,98.2,97,0.5,,10,\"=A1, \"\"x\"\"\"\n"
    "C-3,24,80,oops,1.2,0.62,96.5,98.2,97,0.5,,10,State\n";

RunResult runOrifice(bool screened, const ScreeningCriteria& criteria) {
  FixtureFile input(kOrifice);
  auto opened = InventoryReader::open(input.fd(), "inv.csv");
  EXPECT_TRUE(std::holds_alternative<InventoryReader>(opened));
  InventoryReader& reader = std::get<InventoryReader>(opened);
  DocumentSetup setup;
  setup.keptColumns = reader.keptColumns();
  setup.screened = screened;
  setup.criteria = criteria;
  std::FILE* file = std::tmpfile();
  RunResult result;
  {
    OutputFile output(dup(fileno(file)), "the document");
    RatingDocument document(kExtras, output, DocumentClosing::AtEnd, DocumentTable::Design, setup);
    std::ostringstream errors;
    result.status = rateInventory(reader, document, errors, {true, {}});
    document.close();
    output.close();
  }
  std::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    result.document.append(buffer, n);
  }
  std::fclose(file);
  return result;
}

// C-1's HW/D at 50 cfs is 1.548 (its design table), C-2's 0.705 at 10 cfs without a road.
TEST(ScreenRun, OrificeStatuses) {
  ScreeningCriteria criteria;
  criteria.maxHwOverD = 1.5;
  criteria.minFreeboardFt = 1;
  const RunResult result = runOrifice(true, criteria);
  EXPECT_EQ(result.status, 1);  // the skipped row's, not the FAIL's
  EXPECT_EQ(result.document,
            "begin screened 1 kept owner\n"
            "C-1 [County;] FAIL hw/d 1.55 > 1.5 at 50 cfs\n"
            "C-2 [=A1, \"x\";] UNKNOWN freeboard unknown: no road\n"
            "skipped 4 [State;] SKIPPED manning_n \"oops\" is not a number\n"
            "end\n");
}

// Without criteria a screened document has every culvert RATED; an unscreened one none.
TEST(ScreenRun, RatedAndUnscreened) {
  EXPECT_EQ(runOrifice(true, {}).document,
            "begin screened 1 kept owner\n"
            "C-1 [County;] RATED \n"
            "C-2 [=A1, \"x\";] RATED \n"
            "skipped 4 [State;] SKIPPED manning_n \"oops\" is not a number\n"
            "end\n");
  EXPECT_EQ(runOrifice(false, {}).document,
            "begin screened 0 kept owner\n"
            "C-1 [County;]\n"
            "C-2 [=A1, \"x\";]\n"
            "skipped 4 [State;]\n"
            "end\n");
}

RunResult runHds5(const std::string& inventory, const ScreeningCriteria& criteria) {
  FixtureFile input(inventory);
  auto opened = Hds5InventoryReader::open(input.fd(), "inv.csv");
  EXPECT_TRUE(std::holds_alternative<Hds5InventoryReader>(opened));
  Hds5InventoryReader& reader = std::get<Hds5InventoryReader>(opened);
  DocumentSetup setup;
  setup.method = DocumentMethod::Hds5;
  setup.keptColumns = reader.keptColumns();
  setup.screened = true;
  setup.criteria = criteria;
  std::FILE* file = std::tmpfile();
  RunResult result;
  {
    OutputFile output(dup(fileno(file)), "the document");
    RatingDocument document(kExtras, output, DocumentClosing::AtEnd, DocumentTable::Performance,
                            setup);
    std::ostringstream errors;
    result.status = rateHds5Inventory(reader, document, errors, {});
    document.close();
    output.close();
  }
  std::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    result.document.append(buffer, n);
  }
  std::fclose(file);
  return result;
}

// A FAIL alone leaves the status 0; the published method's criteria reach the document too.
TEST(ScreenRun, Hds5FailKeepsStatus) {
  const std::string inventory =
      "id,inlet_type,diameter_in,length_ft,manning_n,inv_out_ft,inv_in_ft,tailwater_ft,"
      "road_elev_ft,design_flow_cfs,note\n"
      "P-1,concrete-square-headwall,36,110,0.013,340.70,341.25,342.50,347,10;25,low\n"
      "P-2,concrete-square-headwall,36,110,0.013,340.70,341.25,342.50,347,100,high\n";
  ScreeningCriteria criteria;
  criteria.maxHwOverD = 1.5;
  const RunResult result = runHds5(inventory, criteria);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.document.find("P-1 [low;] PASS \n"), std::string::npos) << result.document;
  EXPECT_NE(result.document.find("P-2 [high;] FAIL hw/d "), std::string::npos) << result.document;
  EXPECT_NE(result.document.find(" > 1.5 at 100 cfs\n"), std::string::npos) << result.document;
}

}  // namespace
}  // namespace culverts
