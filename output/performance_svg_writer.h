#pragma once

#include <ostream>
#include <string_view>

#include "output/svg_writer.h"

namespace culverts {

// The svg format of performance tables by the published method: each culvert's performance curve
// (writePerformancePicture), stacked as SvgWriter stacks the rating curves, with the strip of an
// inventory's skipped rows under them.
class PerformanceSvgWriter : public SvgWriter {
 public:
  PerformanceSvgWriter(std::ostream& out, SvgRootHeight rootHeight) : SvgWriter(out, rootHeight) {}

  // Throws std::logic_error: a document holds one kind of table.
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void writePerformance(std::string_view id, const hds5::PerformanceTable& table) override;
};

}  // namespace culverts
