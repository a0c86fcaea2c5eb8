#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "output/swmm_writer.h"

namespace culverts {

// The [CURVES] section of performance tables by the published method, as SwmmWriter writes the
// ratings' (names, comments, skipped rows): one RATING curve per culvert with rows, x the depth of
// the headwater above the inlet invert (ft), y the total flow (cfs), barrels and road together.
// The curve starts at (0, 0) and takes the rows in their order; a row whose depth is at or below
// the last point's is left out with a comment, since the model needs x to rise strictly. When
// every row is left out there is no curve.
class PerformanceSwmmWriter : public SwmmWriter {
 public:
  explicit PerformanceSwmmWriter(std::ostream& out) : SwmmWriter(out) {}

  // Throws std::logic_error: a document holds one kind of table.
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void writePerformance(std::string_view id, const hds5::PerformanceTable& table) override;

 private:
  // kept: whether each row is a point of the curve.
  void writeRows(const std::string& name, const hds5::PerformanceTable& table,
                 const std::vector<bool>& kept);
};

}  // namespace culverts
