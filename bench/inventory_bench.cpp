// Each inventory of 200,000 culverts (bench_inventories.h) rated to csv, read from a file and
// written to /dev/null, beside the computeControlFlows calls of its culverts' rows alone: the
// reading, the rating and the writing together should take at most three times the calls. Then
// each of the three alone.
//
// The rating makes no whole computeControlFlows call at each row: a culvert's reference levels,
// loss coefficient and equivalent pipe are worked out once for its rows (ControlFlowRater), so
// the rating alone takes about a quarter of the calls' time, and the rest of the run is reading
// and writing.
//
// Where the time of the 17-digit inventory went (perf record of BM_InventoryToCsv/
// seventeen_digits, 439 ms against its calls' 160 ms, before the ids kept and the warnings of
// suspect inputs, with its earlier culverts, a third of them unphysical; README, Performance):
//   54 %  the text of its 8 million numbers: std::to_chars's shortest digits, some 29 ns each
//         (its scientific form 27 ns, laid out as its plain form, which alone takes 31 ns;
//         fmt::format("{}") takes 51 to 57 ns with its string)
//   15 %  libcsv's parsing of the 47 MB file, some 1.4 ns a byte
//    7 %  the reader's records and cells: line ends, the kept cells copied, the rows
//    6 %  the numbers' cells read by std::from_chars, 1.8 million of them
//   11 %  the rating: two square roots a row, the sweep and the rows; pow under 1 %, as each
//         culvert's powers are worked out once; the 33,333 fault reports 2 %
//    7 %  the lines put together and written to the stream

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/bench_inventories.h"
#include "hydraulics/control_flows.h"
#include "hydraulics/culvert_rating.h"
#include "hydraulics/culvert_tables.h"
#include "hydraulics/pipe_section.h"
#include "hydraulics/unphysical_inputs.h"
#include "inventory/inventory_reader.h"
#include "output/inventory_run.h"
#include "output/rating_document.h"
#include "output/run_progress.h"
#include "terminal/progress_line.h"

namespace {

using culverts::BenchInventory;
using culverts::CulvertInput;
using culverts::kBenchCulverts;

// The run's messages (a line for each culvert that faults, and one for each that has suspect
// inputs), counted and dropped: they are put together as the program puts them together for its
// standard error.
class CountedLines : public std::streambuf {
 public:
  long lines() const { return lines_; }

 protected:
  int_type overflow(int_type c) override {
    lines_ += c == '\n' ? 1 : 0;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    lines_ += std::count(text, text + size, '\n');
    return size;
  }

 private:
  long lines_ = 0;
};

struct RunMessages {
  long faults = 0;
  long lines = 0;
};

RunMessages runMessages(const BenchInventory& inventory) {
  RunMessages messages;
  for (const CulvertInput& input : culverts::benchInventoryInputs(inventory)) {
    const long faults = culverts::computeRating(input).fault ? 1 : 0;
    messages.faults += faults;
    messages.lines += faults + (culverts::suspectInputs(input).empty() ? 0 : 1);
  }
  return messages;
}

// The time of one culvert, shown beside the time of the whole inventory.
void countCulverts(benchmark::State& state) {
  state.counters["culverts"] = kBenchCulverts;
  state.counters["per_culvert"] = benchmark::Counter(
      kBenchCulverts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A screen that takes every line and shows none.
class UnseenScreen final : public culverts::ProgressScreen {
 public:
  void draw(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
  void clear() override {}
  int width() override { return 80; }
};

// One row's call on the progress of a terminal between redraws, the look at the clock: its cost
// a row, beside the run's 2.5 us a culvert.
void BM_ProgressRowDone(benchmark::State& state) {
  std::ostringstream errors;
  culverts::ProgressLine line(std::make_unique<UnseenScreen>(), std::int64_t{1} << 30, errors);
  long long rows = 0;
  for (auto _ : state) {
    ++rows;
    line.rowDone(rows, rows * 100);
  }
}
BENCHMARK(BM_ProgressRowDone);

// Read, rate, write: the program's own inventory run, to /dev/null.
void BM_InventoryToCsv(benchmark::State& state, const BenchInventory* inventory) {
  const std::string file = culverts::benchInventoryFile(*inventory);
  const RunMessages expected = runMessages(*inventory);
  const int sink = open("/dev/null", O_WRONLY);
  for (auto _ : state) {
    CountedLines messages;
    std::ostream errors(&messages);
    const int fd = open(file.c_str(), O_RDONLY);
    auto opened = culverts::InventoryReader::open(fd, "bench.csv");
    culverts::OutputFile output(sink, "/dev/null");
    culverts::RatingDocument document(*culverts::findOutputFormat("csv"), output,
                                      culverts::DocumentClosing::AtEnd);
    const int status =
        culverts::rateInventory(std::get<culverts::InventoryReader>(opened), document, errors);
    document.close();
    close(fd);
    if (status != (expected.faults == 0 ? 0 : 1) || messages.lines() != expected.lines) {
      state.SkipWithError("the rows were not rated as outside the run");
    }
  }
  close(sink);
  countCulverts(state);
}
BENCHMARK_CAPTURE(BM_InventoryToCsv, agency, &culverts::kAgencyInventory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InventoryToCsv, seventeen_digits, &culverts::kSeventeenDigitInventory)
    ->Unit(benchmark::kMillisecond);

// The run of BM_InventoryToCsv with the progress of a terminal: a look at the clock after every
// row, a line put together every tenth of a second. It should take the time of the run without.
class LineProgress final : public culverts::RunProgress {
 public:
  explicit LineProgress(culverts::ProgressLine& line) : line_(line) {}
  void rowDone(long long rows, std::int64_t bytesRead) override { line_.rowDone(rows, bytesRead); }

 private:
  culverts::ProgressLine& line_;
};

void BM_InventoryToCsvWithProgress(benchmark::State& state, const BenchInventory* inventory) {
  const std::string file = culverts::benchInventoryFile(*inventory);
  const int sink = open("/dev/null", O_WRONLY);
  for (auto _ : state) {
    CountedLines messages;
    std::ostream errors(&messages);
    const int fd = open(file.c_str(), O_RDONLY);
    auto opened = culverts::InventoryReader::open(fd, "bench.csv");
    culverts::OutputFile output(sink, "/dev/null");
    culverts::RatingDocument document(*culverts::findOutputFormat("csv"), output,
                                      culverts::DocumentClosing::AtEnd);
    // The line from the start: a run of the benchmark is shorter than the second before it.
    const auto start = culverts::coarseNow() - std::chrono::seconds(1);
    culverts::ProgressLine line(std::make_unique<UnseenScreen>(), std::int64_t{1} << 30, errors,
                                [first = true, start]() mutable {
                                  return std::exchange(first, false) ? start
                                                                     : culverts::coarseNow();
                                });
    LineProgress progress(line);
    culverts::rateInventory(std::get<culverts::InventoryReader>(opened), document, line.messages(),
                            {}, progress);
    document.close();
    close(fd);
  }
  close(sink);
  countCulverts(state);
}
BENCHMARK_CAPTURE(BM_InventoryToCsvWithProgress, agency, &culverts::kAgencyInventory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InventoryToCsvWithProgress, seventeen_digits,
                  &culverts::kSeventeenDigitInventory)
    ->Unit(benchmark::kMillisecond);

// The same culverts' computeControlFlows calls, at the headwaters their tables rate, and nothing
// else: the sections and the headwaters are worked out before the clock starts. A call that
// faults is not among them: its row is not in the table.
void BM_InventoryControlFlows(benchmark::State& state, const BenchInventory* inventory) {
  struct Calls {
    CulvertInput input;
    culverts::PipeSection section;
    std::vector<double> headwaters;
  };
  std::vector<Calls> culvertCalls;
  for (const CulvertInput& input : culverts::benchInventoryInputs(*inventory)) {
    const culverts::CulvertRating rating = culverts::computeRating(input);
    Calls calls{rating.input, *rating.section, {}};
    for (const culverts::RatedHeadwater& row : rating.rows) {
      calls.headwaters.push_back(row.headwater);
    }
    culvertCalls.push_back(std::move(calls));
  }
  long rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (const Calls& calls : culvertCalls) {
      for (const double headwater : calls.headwaters) {
        benchmark::DoNotOptimize(headwater);
        auto flows = culverts::computeControlFlows(calls.input, calls.section, headwater);
        benchmark::DoNotOptimize(flows);
      }
      rows += static_cast<long>(calls.headwaters.size());
    }
  }
  countCulverts(state);
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(BM_InventoryControlFlows, agency, &culverts::kAgencyInventory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InventoryControlFlows, seventeen_digits, &culverts::kSeventeenDigitInventory)
    ->Unit(benchmark::kMillisecond);

// The run's three parts alone, to show where its time goes: the reading of the file, the
// ratings of the culverts read, and their csv lines (each culvert under one id).
void BM_InventoryReadingOnly(benchmark::State& state, const BenchInventory* inventory) {
  const std::string file = culverts::benchInventoryFile(*inventory);
  for (auto _ : state) {
    const int fd = open(file.c_str(), O_RDONLY);
    auto opened = culverts::InventoryReader::open(fd, "bench.csv");
    auto& reader = std::get<culverts::InventoryReader>(opened);
    long items = 0;
    while (auto item = reader.next()) {
      ++items;
    }
    benchmark::DoNotOptimize(items);
    close(fd);
  }
}
BENCHMARK_CAPTURE(BM_InventoryReadingOnly, agency, &culverts::kAgencyInventory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InventoryReadingOnly, seventeen_digits, &culverts::kSeventeenDigitInventory)
    ->Unit(benchmark::kMillisecond);

void BM_InventoryRatingOnly(benchmark::State& state, const BenchInventory* inventory) {
  const std::vector<CulvertInput> inputs = culverts::benchInventoryInputs(*inventory);
  culverts::CulvertRating rating;
  for (auto _ : state) {
    for (const CulvertInput& input : inputs) {
      culverts::computeRating(input, rating);
      benchmark::DoNotOptimize(rating.rows.data());
    }
  }
}
BENCHMARK_CAPTURE(BM_InventoryRatingOnly, agency, &culverts::kAgencyInventory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InventoryRatingOnly, seventeen_digits, &culverts::kSeventeenDigitInventory)
    ->Unit(benchmark::kMillisecond);

void BM_InventoryWritingOnly(benchmark::State& state, const BenchInventory* inventory) {
  std::vector<culverts::CulvertTables> rated;
  for (const CulvertInput& input : culverts::benchInventoryInputs(*inventory)) {
    rated.push_back(culverts::computeTables(input));
  }
  const int sink = open("/dev/null", O_WRONLY);
  for (auto _ : state) {
    culverts::OutputFile output(sink, "/dev/null");
    culverts::RatingDocument document(*culverts::findOutputFormat("csv"), output,
                                      culverts::DocumentClosing::AtEnd);
    for (const culverts::CulvertTables& tables : rated) {
      document.add("C-123456", tables);
    }
    document.close();
  }
  close(sink);
}
BENCHMARK_CAPTURE(BM_InventoryWritingOnly, agency, &culverts::kAgencyInventory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InventoryWritingOnly, seventeen_digits, &culverts::kSeventeenDigitInventory)
    ->Unit(benchmark::kMillisecond);

}  // namespace
