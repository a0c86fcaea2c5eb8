/*
 * Turns each performance table into a storm-water model curve of depth against flow.
 * writePerformance begins the curve's entry, notes a fault, marks the rows that can be points, and
 * then writes points and comments in row order. The choice of rows is made before anything is
 * written about them, because the curve's start depends on whether a single one is kept.
 */
#include "output/performance_swmm_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "output/barrel_text.h"
#include "text/number_text.h"

namespace culverts {

namespace {

double depthAboveInlet(const hds5::PerformanceTable& table, const hds5::PerformanceRow& row) {
  return row.headwater - table.culvert.invInFt;
}

// Whether each row rises above the point kept before it, (0, 0) the first.
std::vector<bool> risingRows(const hds5::PerformanceTable& table) {
  std::vector<bool> kept;
  double lastDepth = 0;
  for (const hds5::PerformanceRow& row : table.rows) {
    const double depth = depthAboveInlet(table, row);
    // Compared with the last kept depth, not the last row's: depths 1.2, 1.0, 1.1, 1.5 keep the
    // first and the fourth. A first depth of 0 or less is left out too.
    kept.push_back(depth > lastDepth);
    if (kept.back()) {
      lastDepth = depth;
    }
  }
  return kept;
}

// The barrels, the inlet type, the length and the inlet invert.
std::string description(const hds5::BarrelCulvert& culvert) {
  return barrelsText(culvert) + ", " + std::string(culvert.inlet->name) + ", length " +
         std::string(NumberText(culvert.lengthFt).view()) + " ft, inlet invert " +
         std::string(NumberText(culvert.invInFt).view()) + " ft";
}

}  // namespace

void PerformanceSwmmWriter::writeCulvert(std::string_view /*id*/, const CulvertTables& /*tables*/) {
  throw std::logic_error("a rating given to a storm-water model document of performance tables");
}

void PerformanceSwmmWriter::writePerformance(std::string_view id,
                                             const hds5::PerformanceTable& table) {
  const std::string name = beginCurve(id, description(table.culvert), table.warnings);
  if (table.fault) {
    out() << "; " << (table.rows.empty() ? "no curve" : "the table ended") << " at flow "
          << NumberText(table.fault->flow).view() << " cfs: " << table.fault->fault.what() << '\n';
  }
  if (table.rows.empty()) {
    return;
  }
  const std::vector<bool> kept = risingRows(table);
  if (std::find(kept.begin(), kept.end(), true) != kept.end()) {
    writeCurveStart(name);
  } else {
    writeNoCurve();
  }
  // Runs even when no curve was started, so that each row left out still gets its comment.
  writeRows(name, table, kept);
}

void PerformanceSwmmWriter::writeRows(const std::string& name, const hds5::PerformanceTable& table,
                                      const std::vector<bool>& kept) {
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const hds5::PerformanceRow& row = table.rows[i];
    const double depth = depthAboveInlet(table, row);
    if (kept[i]) {
      writePoint(name, "", depth, row.flow);
    } else {
      out() << "; left out: flow " << NumberText(row.flow).view() << " cfs, depth "
            << NumberText(depth).view() << " ft, does not rise above the point before\n";
    }
  }
}

}  // namespace culverts
