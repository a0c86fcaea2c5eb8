// The published method's inventories of 200,000 culverts at ten flows each (2,000,000 rows,
// hds5_bench_inventories.h) rated to csv, read from a file and written to /dev/null, as
// `culverts --method=hds5 --inventory FILE -f csv` rates them: at most 5 us a row. Then each of
// the three parts alone: the reading of the file, the rating of the rows read, and the writing
// of their csv lines. The inventory whose roads have a length has a third of its rows overtop.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "bench/hds5_bench_inventories.h"
#include "hds5/performance.h"
#include "inventory/hds5_inventory_reader.h"
#include "output/hds5_inventory_run.h"
#include "output/rating_document.h"

namespace {

using culverts::BenchInventory;
using culverts::Hds5Row;
using culverts::hds5::PerformanceTable;

constexpr long kRows = culverts::kBenchCulverts * culverts::kHds5BenchFlows;

struct RowCounts {
  long rows = 0;
  long overtopping = 0;
};

// The rows the inventory's culverts rate, and how many of them overtop a road with a length:
// worked out once for each inventory, so that a profile of the repetitions is of the run.
RowCounts rowCounts(const BenchInventory& inventory) {
  static std::map<const BenchInventory*, RowCounts> counted;
  auto [counts, added] = counted.try_emplace(&inventory);
  if (added) {
    PerformanceTable table;
    for (const Hds5Row& row : culverts::benchHds5Rows(inventory)) {
      culverts::hds5::computePerformance(row.culvert, row.designFlows, table);
      counts->second.rows += static_cast<long>(table.rows.size());
      for (const auto& rated : table.rows) {
        counts->second.overtopping += rated.roadFlow > 0 ? 1 : 0;
      }
    }
  }
  return counts->second;
}

// The time of one row, and how many of the rows overtop.
void countRows(benchmark::State& state, const BenchInventory& inventory) {
  const RowCounts counts = rowCounts(inventory);
  if (counts.rows != kRows) {
    state.SkipWithError("the inventory does not rate ten flows a culvert");
  }
  state.counters["rows"] = kRows;
  state.counters["overtopping_rows"] = static_cast<double>(counts.overtopping);
  state.counters["per_row"] = benchmark::Counter(
      kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

culverts::RatingDocument csvDocument(culverts::OutputFile& output) {
  return culverts::RatingDocument(*culverts::findOutputFormat("csv"), output,
                                  culverts::DocumentClosing::AtEnd,
                                  culverts::DocumentTable::Performance);
}

// Read, rate, write: the program's own run of an inventory by the published method, each row at
// its design flows, to /dev/null. No row of these inventories is skipped or faults, so the run
// has nothing to tell.
void BM_Hds5InventoryToCsv(benchmark::State& state, const BenchInventory* inventory) {
  const std::string file = culverts::benchInventoryFile(*inventory);
  const int sink = open("/dev/null", O_WRONLY);
  for (auto _ : state) {
    std::ostringstream errors;
    const int fd = open(file.c_str(), O_RDONLY);
    auto opened = culverts::Hds5InventoryReader::open(fd, "bench.csv");
    culverts::OutputFile output(sink, "/dev/null");
    culverts::RatingDocument document = csvDocument(output);
    const int status = culverts::rateHds5Inventory(std::get<culverts::Hds5InventoryReader>(opened),
                                                   document, errors, {});
    document.close();
    close(fd);
    if (status != 0 || !errors.str().empty()) {
      state.SkipWithError("the inventory was not rated whole");
    }
  }
  close(sink);
  countRows(state, *inventory);
}
BENCHMARK_CAPTURE(BM_Hds5InventoryToCsv, no_overtopping, &culverts::kHds5Inventory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hds5InventoryToCsv, third_overtopping, &culverts::kHds5OvertoppingInventory)
    ->Unit(benchmark::kMillisecond);

// The run's three parts alone, to show where its time goes.
void BM_Hds5InventoryReadingOnly(benchmark::State& state, const BenchInventory* inventory) {
  const std::string file = culverts::benchInventoryFile(*inventory);
  for (auto _ : state) {
    const int fd = open(file.c_str(), O_RDONLY);
    auto opened = culverts::Hds5InventoryReader::open(fd, "bench.csv");
    auto& reader = std::get<culverts::Hds5InventoryReader>(opened);
    long items = 0;
    while (auto item = reader.next()) {
      ++items;
    }
    benchmark::DoNotOptimize(items);
    close(fd);
  }
  countRows(state, *inventory);
}
BENCHMARK_CAPTURE(BM_Hds5InventoryReadingOnly, no_overtopping, &culverts::kHds5Inventory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hds5InventoryReadingOnly, third_overtopping,
                  &culverts::kHds5OvertoppingInventory)
    ->Unit(benchmark::kMillisecond);

void BM_Hds5InventoryRatingOnly(benchmark::State& state, const BenchInventory* inventory) {
  const std::vector<Hds5Row> rows = culverts::benchHds5Rows(*inventory);
  PerformanceTable table;
  for (auto _ : state) {
    for (const Hds5Row& row : rows) {
      culverts::hds5::computePerformance(row.culvert, row.designFlows, table);
      benchmark::DoNotOptimize(table.rows.data());
    }
  }
  countRows(state, *inventory);
}
BENCHMARK_CAPTURE(BM_Hds5InventoryRatingOnly, no_overtopping, &culverts::kHds5Inventory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hds5InventoryRatingOnly, third_overtopping,
                  &culverts::kHds5OvertoppingInventory)
    ->Unit(benchmark::kMillisecond);

// Each culvert under one id, as in the orifice method's benchmark of the writing.
void BM_Hds5InventoryWritingOnly(benchmark::State& state, const BenchInventory* inventory) {
  std::vector<PerformanceTable> rated;
  for (const Hds5Row& row : culverts::benchHds5Rows(*inventory)) {
    rated.push_back(culverts::hds5::computePerformance(row.culvert, row.designFlows));
  }
  const int sink = open("/dev/null", O_WRONLY);
  for (auto _ : state) {
    culverts::OutputFile output(sink, "/dev/null");
    culverts::RatingDocument document = csvDocument(output);
    for (const PerformanceTable& table : rated) {
      document.add("C-123456", table);
    }
    document.close();
  }
  close(sink);
  countRows(state, *inventory);
}
BENCHMARK_CAPTURE(BM_Hds5InventoryWritingOnly, no_overtopping, &culverts::kHds5Inventory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hds5InventoryWritingOnly, third_overtopping,
                  &culverts::kHds5OvertoppingInventory)
    ->Unit(benchmark::kMillisecond);

}  // namespace
