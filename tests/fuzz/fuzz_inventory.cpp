// Fuzzes the inventory reader: the input is the whole file, any bytes.
//
// The file is read three times: in the reader's own blocks, in blocks of a few bytes (which must
// change nothing), and with the design-flow column ignored. Each time, every row starts on a
// line after the header and after the row before, within the file's lines; a culvert read has an
// id and finite values; every message is one printable line; an error is the last thing read.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/inventory_messages.h"
#include "inventory/inventory_reader.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/memory_file.h"

namespace {

using culverts::DesignFlowColumn;
using culverts::InventoryError;
using culverts::InventoryItem;
using culverts::InventoryOptions;
using culverts::InventoryReader;
using culverts::InventoryRow;
using culverts::SkippedRow;

using culverts::fuzz::isPrintableAscii;
using culverts::fuzz::LineOrder;
using culverts::fuzz::MemoryFile;
using culverts::fuzz::require;

constexpr std::string_view kFileName = "inventory.csv";

void checkMessage(const std::string& message) {
  require(message.starts_with("culverts: "), "a message starts with the program's name");
  require(isPrintableAscii(message), "a message is one printable line");
}

void checkRow(const InventoryRow& row) {
  require(!row.id.empty(), "a culvert read has an id");
  const culverts::CulvertInput& in = row.input;
  for (const double value :
       {in.diameter, in.length, in.frictionCoeff, in.entExitCoeff, in.inletControlCoeff,
        in.invElevOut, in.invElevIn, in.tailwaterElev, in.elevIncrement}) {
    require(std::isfinite(value), "the nine values read are finite");
  }
  for (const double flow : row.designFlows) {
    require(std::isfinite(flow) && flow > 0, "a design flow is finite and above 0");
  }
  require(!row.roadElev || std::isfinite(*row.roadElev), "a road elevation is finite");
  checkMessage(culverts::inventoryRowPrefix(kFileName, row.line, row.id));
}

void checkSkipped(const SkippedRow& row) {
  require(!row.column.empty() && !row.problem.empty(), "a skipped row names column and problem");
  checkMessage(culverts::skippedRowMessage(kFileName, row));
}

// Checks every item read; gives a line per item that names it whole, to compare readings.
std::vector<std::string> readChecked(int fd, std::string_view bytes, InventoryOptions options) {
  auto opened = InventoryReader::open(fd, std::string(kFileName), options);
  if (const auto* error = std::get_if<InventoryError>(&opened)) {
    checkMessage(error->message);
    return {error->message};
  }
  InventoryReader& reader = std::get<InventoryReader>(opened);
  LineOrder lines(bytes);
  std::vector<std::string> items;
  while (std::optional<InventoryItem> item = reader.next()) {
    if (const auto* row = std::get_if<InventoryRow>(&*item)) {
      lines.check(row->line);
      checkRow(*row);
      items.push_back(culverts::inventoryRowPrefix(kFileName, row->line, row->id));
    } else if (const auto* skipped = std::get_if<SkippedRow>(&*item)) {
      lines.check(skipped->line);
      checkSkipped(*skipped);
      items.push_back(culverts::skippedRowMessage(kFileName, *skipped));
    } else {
      const std::string& message = std::get<InventoryError>(*item).message;
      checkMessage(message);
      require(!reader.next(), "nothing is read after an error");
      items.push_back(message);
    }
  }
  require(!reader.next(), "an ended reader stays ended");
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const MemoryFile file(bytes);
  const std::vector<std::string> whole = readChecked(file.rewound(), bytes, {});
  const std::size_t smallBlock = 3 + size % 5;
  require(readChecked(file.rewound(), bytes, {DesignFlowColumn::Read, smallBlock}) == whole,
          "the size of the reads changes nothing");
  readChecked(file.rewound(), bytes, {DesignFlowColumn::Ignore});
  // --strict reads the same rows and skips some more: each item is as before, or a row skipped
  // for a suspect cell.
  InventoryOptions strict;
  strict.suspectRows = culverts::SuspectRows::Skip;
  const std::vector<std::string> skipping = readChecked(file.rewound(), bytes, strict);
  require(skipping.size() == whole.size(), "--strict reads as many rows");
  for (std::size_t i = 0; i < whole.size(); ++i) {
    require(
        skipping[i] == whole[i] || skipping[i].ends_with(": suspect, so --strict skips the row"),
        "--strict only skips rows for a suspect cell");
  }
  return 0;
}
