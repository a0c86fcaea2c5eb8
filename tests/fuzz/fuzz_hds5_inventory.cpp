// Fuzzes the inventory of the published method (--method=hds5): the input is the whole file, any
// bytes.
//
// The file is read in the reader's own blocks, in blocks of a few bytes (which must change
// nothing), and with the design-flow column ignored. Each time, every row starts on a line after
// the header and after the row before; a culvert read has an id, an inlet type, finite values,
// sizes above 0, a slope of at most kMaxSlope and a road above the barrels' headwater as the flow
// vanishes; every message is one printable line; an error is the last thing read.
//
// Each culvert read is rated at a few flows scaled to its barrels and at its own design flows
// (performance_checks.h), and every table and skipped row is written into a document of each
// format, which is checked as the orifice method's documents are. Then the program's own run
// rates the file into a json and an svg document on a file, at the rows' design flows: it tells
// only printable lines, and its documents parse.

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "hds5/barrel_culvert.h"
#include "hds5/performance.h"
#include "inventory/hds5_inventory_reader.h"
#include "inventory/inventory_messages.h"
#include "io/output_file.h"
#include "output/hds5_inventory_run.h"
#include "output/output_formats.h"
#include "output/rating_document.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/memory_file.h"
#include "tests/fuzz/performance_checks.h"

namespace {

using culverts::DesignFlowColumn;
using culverts::Hds5InventoryOptions;
using culverts::Hds5InventoryReader;
using culverts::Hds5Item;
using culverts::Hds5Row;
using culverts::InventoryError;
using culverts::SkippedRow;
using culverts::hds5::BarrelCulvert;
using culverts::hds5::BarrelShape;

using culverts::fuzz::isPrintableAscii;
using culverts::fuzz::LineOrder;
using culverts::fuzz::MemoryFile;
using culverts::fuzz::require;

constexpr std::string_view kFileName = "culverts.csv";

void checkMessage(const std::string& message) {
  require(message.starts_with("culverts: "), "a message starts with the program's name");
  require(isPrintableAscii(message), "a message is one printable line");
}

void checkSection(const BarrelCulvert& c) {
  if (c.inlet->shape == BarrelShape::Circle) {
    require(c.diameterIn > 0 && c.spanFt == 0 && c.riseFt == 0, "a pipe has a diameter only");
  } else {
    require(c.diameterIn == 0 && c.spanFt > 0 && c.riseFt > 0, "a box has a span and a rise");
  }
}

void checkRow(const Hds5Row& row) {
  require(!row.id.empty(), "a culvert read has an id");
  const BarrelCulvert& c = row.culvert;
  require(c.inlet != nullptr, "a culvert read has an inlet type");
  for (const double value : {c.diameterIn, c.spanFt, c.riseFt, c.lengthFt, c.manningN, c.invOutFt,
                             c.invInFt, c.tailwaterFt, c.entranceLoss, c.weirCoeff}) {
    require(std::isfinite(value), "the values read are finite");
  }
  checkSection(c);
  require(c.lengthFt > 0 && c.manningN > 0 && c.weirCoeff > 0, "a length, n and Cw above 0");
  require(c.entranceLoss >= 0 && c.barrels >= 1, "ke not below 0, at least one barrel");
  const culverts::hds5::BarrelSection section = culverts::hds5::deriveBarrelSection(c);
  require(!(section.slope > culverts::hds5::kMaxSlope), "a slope of at most kMaxSlope");
  if (c.roadElevFt) {
    require(std::isfinite(*c.roadElevFt), "a road elevation is finite");
    require(*c.roadElevFt > culverts::hds5::vanishingFlowHeadwater(c, section),
            "a road stands above the barrels' headwater as the flow vanishes");
  }
  require(
      !c.roadLengthFt || (c.roadElevFt && std::isfinite(*c.roadLengthFt) && *c.roadLengthFt > 0),
      "a road length is above 0 and beside a road elevation");
  for (const double flow : row.designFlows) {
    require(std::isfinite(flow) && flow > 0, "a design flow is finite and above 0");
  }
  checkMessage(culverts::inventoryRowPrefix(kFileName, row.line, row.id));
}

void checkSkipped(const SkippedRow& row) {
  require(!row.column.empty() && !row.problem.empty(), "a skipped row names column and problem");
  checkMessage(culverts::skippedRowMessage(kFileName, row));
}

// Every number of the culvert read, to compare readings bit for bit.
std::string describe(const Hds5Row& row) {
  const BarrelCulvert& c = row.culvert;
  std::ostringstream text;
  text.precision(17);
  text << culverts::inventoryRowPrefix(kFileName, row.line, row.id) << ' ' << c.inlet->name;
  for (const double value : {c.diameterIn, c.spanFt, c.riseFt, c.lengthFt, c.manningN, c.invOutFt,
                             c.invInFt, c.tailwaterFt, c.entranceLoss, c.weirCoeff}) {
    text << ' ' << value;
  }
  text << " x" << c.barrels << " road " << c.roadElevFt.value_or(NAN) << " over "
       << c.roadLengthFt.value_or(NAN);
  for (const double flow : row.designFlows) {
    text << ' ' << flow;
  }
  return text.str();
}

// Rates a culvert read at its flows, checks its table and writes it in every format.
void rateChecked(const Hds5Row& row, culverts::fuzz::PerformanceDocuments& documents) {
  const std::vector<double> flows = culverts::fuzz::fuzzFlows(row.culvert, row.designFlows);
  const culverts::hds5::PerformanceTable table =
      culverts::hds5::computePerformance(row.culvert, flows);
  culverts::fuzz::checkPerformance(row.culvert, flows, table);
  documents.add(table);
}

void skipWritten(const SkippedRow& row, culverts::fuzz::PerformanceDocuments& documents) {
  documents.skip(row.line, row.column == culverts::kWholeRowColumn ? std::string_view()
                                                                   : std::string_view(row.column));
}

// Checks every item read; gives a line per item that names it whole, to compare readings. With
// `documents`, each culvert is rated and written, and each skipped row written.
std::vector<std::string> readChecked(int fd, std::string_view bytes, Hds5InventoryOptions options,
                                     culverts::fuzz::PerformanceDocuments* documents = nullptr) {
  auto opened = Hds5InventoryReader::open(fd, std::string(kFileName), options);
  if (const auto* error = std::get_if<InventoryError>(&opened)) {
    checkMessage(error->message);
    return {error->message};
  }
  Hds5InventoryReader& reader = std::get<Hds5InventoryReader>(opened);
  LineOrder lines(bytes);
  std::vector<std::string> items;
  culverts::InventoryCounts counts;
  while (std::optional<Hds5Item> item = reader.next()) {
    if (const auto* row = std::get_if<Hds5Row>(&*item)) {
      lines.check(row->line);
      checkRow(*row);
      items.push_back(describe(*row));
      ++counts.rated;
      if (documents != nullptr) {
        rateChecked(*row, *documents);
      }
    } else if (const auto* skipped = std::get_if<SkippedRow>(&*item)) {
      lines.check(skipped->line);
      checkSkipped(*skipped);
      items.push_back(culverts::skippedRowMessage(kFileName, *skipped));
      ++counts.skipped;
      if (documents != nullptr) {
        skipWritten(*skipped, *documents);
      }
    } else {
      const std::string& message = std::get<InventoryError>(*item).message;
      checkMessage(message);
      require(!reader.next(), "nothing is read after an error");
      items.push_back(message);
    }
  }
  require(!reader.next(), "an ended reader stays ended");
  if (documents != nullptr) {
    documents->finish(counts);
  }
  return items;
}

// The bytes of a memory file from its start.
std::string fileText(int fd) {
  std::string text;
  char block[4096];
  require(::lseek(fd, 0, SEEK_SET) == 0, "the document can be read back");
  for (ssize_t count; (count = ::read(fd, block, sizeof block)) > 0;) {
    text.append(block, static_cast<std::size_t>(count));
  }
  return text;
}

// The program's own run of the file into a document of the format on a file, at the rows' design
// flows: every line it tells is printable, and the document, which holds the file's own text,
// parses.
void runInto(const MemoryFile& file, std::string_view formatName) {
  auto opened = Hds5InventoryReader::open(file.rewound(), std::string(kFileName));
  if (std::holds_alternative<InventoryError>(opened)) {
    return;
  }
  const int fd = memfd_create("document", 0);
  require(fd >= 0, "a memory file can be made");
  std::ostringstream errors;
  {
    culverts::OutputFile output(fd, "document");
    culverts::RatingDocument document(*culverts::findOutputFormat(formatName), output,
                                      culverts::DocumentClosing::AtEnd,
                                      culverts::DocumentTable::Performance);
    const int status =
        culverts::rateHds5Inventory(std::get<Hds5InventoryReader>(opened), document, errors, {});
    require(status == 0 || status == 1, "a run ends with status 0 or 1");
    document.close();
  }
  std::istringstream told(errors.str());
  for (std::string line; std::getline(told, line);) {
    checkMessage(line);
  }
  const std::string text = fileText(fd);
  ::close(fd);
  if (formatName == "json") {
    require(!nlohmann::json::parse(text, nullptr, false).is_discarded(), "the run's json parses");
  } else {
    require(culverts::fuzz::isWellFormedXml(text), "the run's svg is well-formed XML");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const MemoryFile file(bytes);
  culverts::fuzz::PerformanceDocuments documents;
  const std::vector<std::string> whole = readChecked(file.rewound(), bytes, {}, &documents);
  const std::size_t smallBlock = 3 + size % 5;
  require(readChecked(file.rewound(), bytes, {DesignFlowColumn::Read, smallBlock}) == whole,
          "the size of the reads changes nothing");
  readChecked(file.rewound(), bytes, {DesignFlowColumn::Ignore});
  runInto(file, "json");
  runInto(file, "svg");
  return 0;
}
