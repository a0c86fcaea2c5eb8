#include "bench/hds5_bench_inventories.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>

#include "bench/bench_random.h"
#include "hds5/barrel_culvert.h"
#include "hds5/inlet_type.h"
#include "hds5/performance.h"
#include "inventory/hds5_inventory_reader.h"

namespace culverts {

namespace {

using hds5::BarrelCulvert;
using hds5::BarrelShape;

constexpr const char* kHeader =
    "id,inlet_type,diameter_in,span_ft,rise_ft,barrels,length_ft,manning_n,entrance_loss,"
    "inv_out_ft,inv_in_ft,tailwater_ft,road_elev_ft,road_length_ft,weir_coeff,design_flow_cfs\n";
const double kDiameters[] = {12, 15, 18, 24, 30, 36, 42, 48, 54, 60, 72};
const double kSpans[] = {3, 4, 5, 6, 8, 10, 12};
const double kRises[] = {2, 3, 4, 5, 6, 8};
// One barrel mostly, two often, three now and then.
const long kBarrels[] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 3};

// A row's cells, each number written as the file gives it and read back as the reader reads it,
// so that the road is placed from the culvert the reader gets.
class RowText {
 public:
  explicit RowText(long culvert) : text_("C-" + std::to_string(culvert)) {}

  void add(const char* cell) {
    text_ += ',';
    text_ += cell;
  }
  double add(const char* format, double value) {
    char cell[40];
    std::snprintf(cell, sizeof cell, format, value);
    add(cell);
    return std::strtod(cell, nullptr);
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The number to three significant digits, as a short cell writes it.
double threeDigits(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.3g", value);
  return std::strtod(text, nullptr);
}

// The section's cells: a diameter for a circular inlet, a span and a rise for a box.
void addSection(RowText& row, BarrelCulvert& culvert, BenchRandom& random) {
  if (culvert.inlet->shape == BarrelShape::Circle) {
    culvert.diameterIn = row.add("%g", random.pick(kDiameters));
    row.add("");
    row.add("");
  } else {
    row.add("");
    culvert.spanFt = row.add("%g", random.pick(kSpans));
    culvert.riseFt = row.add("%g", random.pick(kRises));
  }
}

// Ten flows FROM:TO:STEP, the step a seventh of the barrels' flow at X = 4 (the inlet
// submerged), to three digits.
std::vector<double> designFlows(const BarrelCulvert& culvert, std::string& cell) {
  const hds5::BarrelSection section = hds5::deriveBarrelSection(culvert);
  const double submerged =
      4 * section.area * std::sqrt(section.rise) * static_cast<double>(culvert.barrels);
  const double step = threeDigits(submerged / 7);
  char text[80];
  std::snprintf(text, sizeof text, "%.10g:%.10g:%.10g", step, kHds5BenchFlows * step, step);
  cell = text;
  std::vector<double> flows;
  for (long k = 0; k < kHds5BenchFlows; ++k) {
    flows.push_back(step + static_cast<double>(k) * step);
  }
  return flows;
}

// The road between the barrels' headwaters at the flows below and from the first of the
// `overtopping` upper flows on.
double roadBelowUpperFlows(const BarrelCulvert& culvert, std::span<const double> flows,
                           long overtopping) {
  const hds5::PerformanceTable table = hds5::computePerformance(culvert, flows);
  if (table.fault) {
    throw std::logic_error("a culvert of the benchmark faults");
  }
  const std::size_t first = flows.size() - static_cast<std::size_t>(overtopping);
  return (table.rows[first - 1].headwater + table.rows[first].headwater) / 2;
}

std::string culvertLine(long i, BenchRandom& random, bool roadLengths) {
  RowText row(i + 1);
  BarrelCulvert culvert;
  const std::span<const hds5::InletType> inlets = hds5::inletTypes();
  culvert.inlet = &inlets[static_cast<std::size_t>(random.uniform() * inlets.size())];
  row.add(std::string(culvert.inlet->name).c_str());
  addSection(row, culvert, random);
  culvert.barrels = random.pick(kBarrels);
  row.add(std::to_string(culvert.barrels).c_str());
  culvert.lengthFt = row.add("%g", 30 + std::floor(random.uniform() * 270));
  const bool metal = culvert.inlet->name.starts_with("cmp");
  culvert.manningN = row.add("%g", metal ? 0.024 : random.uniform() < 0.5 ? 0.012 : 0.013);
  // A fifth give their own entrance loss; the others take the inlet's.
  const double ke = culvert.inlet->defaultKe + 0.1 * std::floor(random.uniform() * 3);
  culvert.entranceLoss = culvert.inlet->defaultKe;
  if (random.uniform() < 0.2) {
    culvert.entranceLoss = row.add("%g", ke);
  } else {
    row.add("");
  }
  const double slope = -0.01 + 0.11 * random.uniform();
  const double invIn = 50 + std::floor(random.uniform() * 45000) / 100;
  culvert.invOutFt = row.add("%.2f", invIn - slope * culvert.lengthFt);
  culvert.invInFt = row.add("%.2f", invIn);
  const double rise = hds5::deriveBarrelSection(culvert).rise;
  // From the outlet invert to 1.6 rises above it: three in eight above the crown.
  culvert.tailwaterFt = row.add("%.2f", culvert.invOutFt + 1.6 * rise * random.uniform());
  std::string flowCell;
  const std::vector<double> flows = designFlows(culvert, flowCell);
  const long overtopping = i % 3 == 0 ? 4 : 3;
  row.add("%.2f", roadBelowUpperFlows(culvert, flows, overtopping));
  const double roadLength = 20 + std::floor(random.uniform() * 380);
  if (roadLengths) {
    row.add("%g", roadLength);
  } else {
    row.add("");
  }
  // A third take the default weir coefficient.
  const double weir = 2.6 + std::floor(random.uniform() * 50) / 100;
  if (random.uniform() < 1.0 / 3) {
    row.add("");
  } else {
    row.add("%g", weir);
  }
  row.add(flowCell.c_str());
  return row.text() + '\n';
}

std::string hds5Text(long culverts, bool roadLengths) {
  BenchRandom random;
  std::string text = kHeader;
  for (long i = 0; i < culverts; ++i) {
    text += culvertLine(i, random, roadLengths);
  }
  return text;
}

std::string withoutRoadLengths(long culverts) {
  return hds5Text(culverts, false);
}

std::string withRoadLengths(long culverts) {
  return hds5Text(culverts, true);
}

}  // namespace

const BenchInventory kHds5Inventory{"hds5", withoutRoadLengths, false};
const BenchInventory kHds5OvertoppingInventory{"hds5-overtopping", withRoadLengths, false};

std::vector<Hds5Row> benchHds5Rows(const BenchInventory& inventory) {
  const int fd = open(benchInventoryFile(inventory).c_str(), O_RDONLY);
  auto opened = Hds5InventoryReader::open(fd, "bench.csv");
  std::vector<Hds5Row> rows;
  auto& reader = std::get<Hds5InventoryReader>(opened);
  while (auto item = reader.next()) {
    // A benchmark of rows the reader skipped would measure less than it names.
    if (!std::holds_alternative<Hds5Row>(*item)) {
      throw std::logic_error("a row of the benchmark inventory was not read");
    }
    rows.push_back(std::get<Hds5Row>(std::move(*item)));
  }
  close(fd);
  return rows;
}

}  // namespace culverts
