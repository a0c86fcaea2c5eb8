// What an inventory's run tells its progress: after each row, rated or skipped, the rows done and
// the bytes of the file the reader has taken, which are the bytes up to that row's end, whatever
// the reader's block size.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "inventory/hds5_inventory_reader.h"
#include "inventory/inventory_reader.h"
#include "output/hds5_inventory_run.h"
#include "output/inventory_run.h"
#include "output/output_formats.h"
#include "output/rating_document.h"
#include "output/run_progress.h"
#include "tests/support/fixture_file.h"

namespace culverts {
namespace {

using testing_support::FixtureFile;

class RecordedProgress final : public RunProgress {
 public:
  void rowDone(long long rows, std::int64_t bytesRead) override {
    calls.emplace_back(rows, bytesRead);
  }
  std::vector<std::pair<long long, std::int64_t>> calls;
};

// The offsets just after the line ends that close the rows on the lines given: after the CR of a
// CRLF, whose LF the reader takes with the next row.
std::vector<std::pair<long long, std::int64_t>> rowEnds(const std::string& text,
                                                        const std::vector<std::size_t>& lines) {
  std::vector<std::pair<long long, std::int64_t>> ends;
  std::size_t at = 0;
  std::size_t line = 1;
  for (const std::size_t last : lines) {
    for (; line < last; ++line) {
      at = text.find('\n', at) + 1;
    }
    const std::size_t end = text.find_first_of("\r\n", at);
    ends.emplace_back(static_cast<long long>(ends.size() + 1),
                      end == std::string::npos ? text.size() : end + 1);
  }
  return ends;
}

// A csv document written to /dev/null.
class DocumentToNowhere {
 public:
  explicit DocumentToNowhere(DocumentTable table = DocumentTable::Rating)
      : fd_(open("/dev/null", O_WRONLY | O_CLOEXEC)),
        output_(fd_, "/dev/null"),
        document_(*findOutputFormat("csv"), output_, DocumentClosing::AtEnd, table) {}
  ~DocumentToNowhere() { close(fd_); }
  DocumentToNowhere(const DocumentToNowhere&) = delete;
  DocumentToNowhere& operator=(const DocumentToNowhere&) = delete;
  RatingDocument& document() { return document_; }

 private:
  int fd_;
  OutputFile output_;
  RatingDocument document_;
};

// A byte-order mark, a quoted cell across two lines, a skipped row, a blank line and a last row
// without its line end.
const std::string kOrifice =
    "\xEF\xBB\xBFid,road,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,"
    "inv_in_ft,tailwater_ft,step_ft\n"
    "C-1,\"Mill Rd,\nnorth\",36,100,0.012,1.5,0.6,100,100,100,1\n"
    "C-2,Main,x,100,0.012,1.5,0.6,100,100,100,1\n"
    "\n"
    "C-3,Main,24,80,0.013,1.2,0.62,96.5,98.2,97,0.5";

class RowEnds : public testing::TestWithParam<std::size_t> {};

TEST_P(RowEnds, Orifice) {
  FixtureFile input(kOrifice);
  InventoryOptions options;
  options.readBlockBytes = GetParam();
  auto opened = InventoryReader::open(input.fd(), "inv.csv", options);
  ASSERT_TRUE(std::holds_alternative<InventoryReader>(opened));
  DocumentToNowhere nowhere;
  std::ostringstream errors;
  RecordedProgress progress;
  EXPECT_EQ(
      rateInventory(std::get<InventoryReader>(opened), nowhere.document(), errors, {}, progress),
      1);
  EXPECT_EQ(progress.calls, rowEnds(kOrifice, {3, 4, 6}));
  EXPECT_EQ(progress.calls.back().second, static_cast<std::int64_t>(kOrifice.size()));
}

INSTANTIATE_TEST_SUITE_P(Blocks, RowEnds, testing::Values(3, 7, 64 * 1024));

const std::string kHds5 =
    "id,inlet_type,diameter_in,length_ft,manning_n,inv_out_ft,inv_in_ft,tailwater_ft\r\n"
    "P-1,concrete-square-headwall,36,110,0.013,340.70,341.25,342.50\r\n"
    "P-2,cmp,36,110,0.013,340.70,341.25,342.50\r\n";

TEST(RowEndsHds5, CrLf) {
  FixtureFile input(kHds5);
  Hds5InventoryOptions options;
  options.designFlows = DesignFlowColumn::Ignore;
  options.readBlockBytes = 5;
  auto opened = Hds5InventoryReader::open(input.fd(), "inv.csv", options);
  ASSERT_TRUE(std::holds_alternative<Hds5InventoryReader>(opened));
  DocumentToNowhere nowhere(DocumentTable::Performance);
  std::ostringstream errors;
  RecordedProgress progress;
  const std::vector<double> flows{25};
  EXPECT_EQ(rateHds5Inventory(std::get<Hds5InventoryReader>(opened), nowhere.document(), errors,
                              flows, progress),
            1);
  EXPECT_EQ(progress.calls, rowEnds(kHds5, {2, 3}));
}

}  // namespace
}  // namespace culverts
