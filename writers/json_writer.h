#pragma once

#include <ostream>
#include <string_view>

#include "writers/rating_writer.h"

namespace culverts {

// One JSON document, {"culverts": [...]}, written one culvert object at a time:
// {"id", "input" (the nine values as used), "rows" (headwater_ft, inlet_flow_cfs,
// outlet_flow_cfs, control, flow_cfs, notes), "fault" (null or the report)}.
class JsonWriter : public RatingWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  void beginDocument() override;
  void writeCulvert(std::string_view id, const CulvertRating& rating) override;
  void endDocument() override;

 private:
  void writeInput(const CulvertInput& input);
  void writeRow(const RatedHeadwater& row);

  std::ostream& out_;
  bool first_ = true;
};

}  // namespace culverts
