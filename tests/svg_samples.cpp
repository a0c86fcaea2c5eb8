// Writes the picture of each culvert of svgCases() to OUTDIR/NAME.svg, and all of them stacked in
// OUTDIR/stacked.svg, for the tests that parse and render them with real tools.

#include <fstream>
#include <iostream>
#include <string>

#include "svg_cases.h"
#include "writers/svg_writer.h"

namespace {

bool writeDocument(const std::string& path,
                   const std::vector<culverts::testing_support::SvgCase>& cases) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  culverts::SvgWriter writer(file, culverts::SvgRootHeight::FixedInPlace);
  writer.beginDocument();
  for (const auto& svgCase : cases) {
    writer.writeCulvert(svgCase.name, culverts::computeRating(svgCase.input), svgCase.marks);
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
  const auto cases = culverts::testing_support::svgCases();
  bool written = writeDocument(folder + "/stacked.svg", cases);
  for (const auto& svgCase : cases) {
    written = writeDocument(folder + "/" + svgCase.name + ".svg", {svgCase}) && written;
  }
  return written ? 0 : 1;
}
