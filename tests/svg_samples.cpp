// Writes the picture of each culvert of svgCases() to OUTDIR/NAME.svg, and all of them stacked in
// OUTDIR/stacked.svg (the root's height written in place) and OUTDIR/stacked-unsized.svg (as to a
// pipe: no height), and documents of no culvert in OUTDIR/empty.svg and OUTDIR/empty-unsized.svg,
// for the tests that parse and render them with real tools. The performance curves of the
// published method's tables go to OUTDIR/hds5-NAME.svg, and stacked to OUTDIR/hds5-stacked.svg.

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "output/performance_svg_writer.h"
#include "output/svg_writer.h"
#include "support/performance_tables.h"
#include "svg_cases.h"

using culverts::SvgRootHeight;
using culverts::testing_support::SvgCase;

namespace {

bool writeDocument(const std::string& path, const std::vector<SvgCase>& cases,
                   SvgRootHeight rootHeight = SvgRootHeight::FixedInPlace) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  culverts::SvgWriter writer(file, rootHeight);
  writer.beginDocument();
  for (const SvgCase& svgCase : cases) {
    writer.writePicture(svgCase.id, culverts::computeRating(svgCase.input), svgCase.marks);
  }
  writer.endDocument();
  file.close();
  if (!file) {
    std::cerr << "svg_samples: cannot write " << path << '\n';
    return false;
  }
  return true;
}

bool writePerformanceDocument(
    const std::string& path,
    const std::vector<culverts::testing_support::NamedPerformance>& tables) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  culverts::PerformanceSvgWriter writer(file, SvgRootHeight::FixedInPlace);
  writer.beginDocument();
  for (const auto& [id, table] : tables) {
    writer.writePerformance(id, table);
  }
  writer.endDocument();
  file.close();
  if (!file) {
    std::cerr << "svg_samples: cannot write " << path << '\n';
    return false;
  }
  return true;
}

// The fixture's tables, and one with no rows.
bool writePerformanceDocuments(const std::string& folder) {
  auto tables = culverts::testing_support::performanceCulverts();
  tables.push_back({"none", culverts::testing_support::faultedPerformance()});
  tables.back().table.rows.clear();
  bool written = writePerformanceDocument(folder + "/hds5-stacked.svg", tables);
  for (std::size_t i = 0; i < tables.size(); ++i) {
    written =
        writePerformanceDocument(folder + "/hds5-" + std::to_string(i + 1) + ".svg", {tables[i]}) &&
        written;
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: svg_samples OUTDIR\n";
    return 2;
  }
  const std::string folder = argv[1];
  const std::vector<SvgCase> cases = culverts::testing_support::svgCases();
  bool written = writeDocument(folder + "/stacked.svg", cases);
  written = writeDocument(folder + "/stacked-unsized.svg", cases, SvgRootHeight::LeftToRenderer) &&
            written;
  written = writeDocument(folder + "/empty.svg", {}) && written;
  written =
      writeDocument(folder + "/empty-unsized.svg", {}, SvgRootHeight::LeftToRenderer) && written;
  for (const SvgCase& svgCase : cases) {
    written = writeDocument(folder + "/" + svgCase.name + ".svg", {svgCase}) && written;
  }
  written = writePerformanceDocuments(folder) && written;
  return written ? 0 : 1;
}
