// Writes the picture of each culvert of svgCases() to OUTDIR/NAME.svg, and all of them stacked in
// OUTDIR/stacked.svg (the root's height written in place) and OUTDIR/stacked-unsized.svg (as to a
// pipe: no height), and documents of no culvert in OUTDIR/empty.svg and OUTDIR/empty-unsized.svg,
// for the tests that parse and render them with real tools.

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "output/svg_writer.h"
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
  return written ? 0 : 1;
}
