// An inventory of 200,000 culverts rated to csv, read from a file and written to /dev/null, beside
// the computeControlFlows calls of the same culverts alone: the reading, the rating and the
// writing together should take at most three times the calls. Then each of the three alone.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "hydraulics/control_flows.h"
#include "hydraulics/culvert_rating.h"
#include "hydraulics/pipe_section.h"
#include "inventory/inventory_reader.h"
#include "output/inventory_run.h"
#include "output/rating_document.h"

namespace {

using culverts::CulvertInput;

constexpr long kCulverts = 200000;

// A small generator of the same culverts on every run.
class Lcg {
 public:
  double uniform() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) * 0x1p-53;
  }
  template <typename T, std::size_t N>
  T pick(const T (&choices)[N]) {
    return choices[static_cast<std::size_t>(uniform() * N)];
  }

 private:
  unsigned long long state_ = 20260101;
};

// Culverts as an agency lists them: standard diameters, concrete and corrugated metal, a slope of
// up to 3 %, the tailwater somewhere in the outlet's height, a quarter, half or whole foot step;
// and the other columns an inventory carries.
std::string inventoryText(long culverts) {
  const double diameters[] = {12, 15, 18, 24, 30, 36, 42, 48, 54, 60, 72};
  const double roughness[] = {0.012, 0.013, 0.024};
  const double entExit[] = {1.2, 1.5, 1.7};
  const double steps[] = {0.25, 0.5, 1};
  const char* roads[] = {"Main St", "County Rd 12", "\"Old\" Mill Rd", "Route 9"};
  Lcg random;
  std::string text =
      "id,road,material,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,"
      "inv_out_ft,inv_in_ft,tailwater_ft,step_ft,latitude,longitude\n";
  char line[256];
  for (long i = 0; i < culverts; ++i) {
    const double diameter = random.pick(diameters);
    const double length = 30 + static_cast<int>(random.uniform() * 170);
    const double n = random.pick(roughness);
    const double invIn = 50 + static_cast<int>(random.uniform() * 45000) / 100.0;
    const double invOut = invIn - static_cast<int>(random.uniform() * 3 * length) / 100.0;
    const double tailwater = invOut + static_cast<int>(random.uniform() * diameter) / 12.0;
    const char* road = random.pick(roads);
    std::snprintf(line, sizeof line, "C-%ld,\"%s\",%s,%g,%g,%g,%g,%g,%.2f,%.2f,%.3f,%g,%.5f,%.5f\n",
                  i + 1, road[0] == '"' ? "\"\"Old\"\" Mill Rd" : road, n == 0.024 ? "CMP" : "RCP",
                  diameter, length, n, random.pick(entExit),
                  0.6 + static_cast<int>(random.uniform() * 5) / 100.0, invOut, invIn, tailwater,
                  random.pick(steps), 40 + random.uniform(), -75 - random.uniform());
    text += line;
  }
  return text;
}

// The inventory, written once into a temporary file for every benchmark of this run.
const std::filesystem::path& inventoryFile() {
  static const std::filesystem::path path = [] {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("culverts-bench-" + std::to_string(getpid()));
    std::ofstream(file) << inventoryText(kCulverts);
    std::atexit([] { std::filesystem::remove(inventoryFile()); });
    return file;
  }();
  return path;
}

// The culverts as the reader gives them, for the calls alone.
std::vector<CulvertInput> inventoryInputs() {
  const int fd = open(inventoryFile().c_str(), O_RDONLY);
  auto opened = culverts::InventoryReader::open(fd, "bench.csv");
  std::vector<CulvertInput> inputs;
  auto& reader = std::get<culverts::InventoryReader>(opened);
  while (auto item = reader.next()) {
    inputs.push_back(std::get<culverts::InventoryRow>(*item).input);
  }
  close(fd);
  return inputs;
}

// Read, rate, write: the program's own inventory run, to /dev/null.
void BM_InventoryToCsv(benchmark::State& state) {
  const std::filesystem::path& file = inventoryFile();
  const int sink = open("/dev/null", O_WRONLY);
  std::ostream nowhere(nullptr);  // the messages: this inventory has no row to report
  for (auto _ : state) {
    const int fd = open(file.c_str(), O_RDONLY);
    auto opened = culverts::InventoryReader::open(fd, "bench.csv");
    culverts::OutputFile output(sink, "/dev/null");
    culverts::RatingDocument document(*culverts::findOutputFormat("csv"), output,
                                      culverts::DocumentClosing::AtEnd);
    const int status =
        culverts::rateInventory(std::get<culverts::InventoryReader>(opened), document, nowhere);
    document.close();
    close(fd);
    if (status != 0) {
      state.SkipWithError("a row of the inventory was not rated");
    }
  }
  close(sink);
  state.counters["culverts"] = kCulverts;
}
BENCHMARK(BM_InventoryToCsv)->Unit(benchmark::kMillisecond);

// The same culverts' computeControlFlows calls, at the headwaters their tables rate, and nothing
// else: the sections and the headwaters are worked out before the clock starts.
void BM_InventoryControlFlows(benchmark::State& state) {
  struct Calls {
    CulvertInput input;
    culverts::PipeSection section;
    std::vector<double> headwaters;
  };
  std::vector<Calls> culvertCalls;
  for (const CulvertInput& input : inventoryInputs()) {
    const culverts::CulvertRating rating = culverts::computeRating(input);
    Calls calls{rating.input, *rating.section, {}};
    for (const culverts::RatedHeadwater& row : rating.rows) {
      calls.headwaters.push_back(row.headwater);
    }
    culvertCalls.push_back(std::move(calls));
  }
  for (auto _ : state) {
    for (const Calls& calls : culvertCalls) {
      for (const double headwater : calls.headwaters) {
        benchmark::DoNotOptimize(headwater);
        auto flows = culverts::computeControlFlows(calls.input, calls.section, headwater);
        benchmark::DoNotOptimize(flows);
      }
    }
  }
  state.counters["culverts"] = static_cast<double>(culvertCalls.size());
}
BENCHMARK(BM_InventoryControlFlows)->Unit(benchmark::kMillisecond);

// The run's three parts alone, to show where its time goes: the reading of the file, the
// ratings of the culverts read, and their csv lines (each culvert under one id).
void BM_InventoryReadingOnly(benchmark::State& state) {
  for (auto _ : state) {
    const int fd = open(inventoryFile().c_str(), O_RDONLY);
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
BENCHMARK(BM_InventoryReadingOnly)->Unit(benchmark::kMillisecond);

void BM_InventoryRatingOnly(benchmark::State& state) {
  const std::vector<CulvertInput> inputs = inventoryInputs();
  culverts::CulvertRating rating;
  for (auto _ : state) {
    for (const CulvertInput& input : inputs) {
      culverts::computeRating(input, rating);
      benchmark::DoNotOptimize(rating.rows.data());
    }
  }
}
BENCHMARK(BM_InventoryRatingOnly)->Unit(benchmark::kMillisecond);

void BM_InventoryWritingOnly(benchmark::State& state) {
  std::vector<culverts::CulvertRating> ratings;
  for (const CulvertInput& input : inventoryInputs()) {
    ratings.push_back(culverts::computeRating(input));
  }
  const int sink = open("/dev/null", O_WRONLY);
  for (auto _ : state) {
    culverts::OutputFile output(sink, "/dev/null");
    culverts::RatingDocument document(*culverts::findOutputFormat("csv"), output,
                                      culverts::DocumentClosing::AtEnd);
    for (const culverts::CulvertRating& rating : ratings) {
      document.add("C-123456", rating, nullptr);
    }
    document.close();
  }
  close(sink);
}
BENCHMARK(BM_InventoryWritingOnly)->Unit(benchmark::kMillisecond);

}  // namespace
