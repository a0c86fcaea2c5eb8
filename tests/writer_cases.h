#pragma once

// Culverts for the tests of the writers, and the writing of a whole document of them.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hydraulics/culvert_design.h"
#include "hydraulics/culvert_rating.h"
#include "hydraulics/culvert_tables.h"
#include "output/rating_writer.h"
#include "tests/support/level_culvert.h"

namespace culverts::testing_support {

inline const CulvertInput& kLevel = kLevelCulvert;
inline const CulvertInput kSloped{24, 80, 0.013, 0.9, 0.62, 96.5, 98.2, 97, 0.5};
// Down from the inlet crown 103 to the inlet centre 102, then a fault at 101.875.
inline const CulvertInput kFaultsDownward{24, 100, 0.012, 1, 0.6, 100, 101, 0, -0.125};
inline const CulvertInput kNoSection{0, 100, 0.012, 1, 0.6, 100, 100, 100, 1};
// An id a format has to quote or escape.
inline const std::string kAwkwardId = "C \"7\", east\t";

// A culvert with its design flows (none: no design table) and its road.
struct DesignedCulvert {
  std::string id;
  CulvertInput input;
  std::vector<double> flows = {};
  std::optional<double> road = std::nullopt;
};

// No road; outlet control, then inlet control.
inline const DesignedCulvert kNoRoad{"1", kLevel, {50, 100, 150}, std::nullopt};
// An unsubmerged inlet below the road, then two flows over it; the road lies halfway between two
// hundredths, which the screen rounds up.
inline const DesignedCulvert kOvertops{"C-2", kSloped, {5, 20, 40}, 100.125};
// An unsubmerged inlet below the road, one that overtops it as well, then a flow too large to
// work out: the fault comes part way.
inline const DesignedCulvert kFaultsPartWay{kAwkwardId, kLevel, {20, 30, 1e200}, 103.4};
// The fault comes before the first flow.
inline const DesignedCulvert kNoSectionDesign{"4", kNoSection, {50}, 104};

inline const std::vector<DesignedCulvert> kDesignCases{kNoRoad, kOvertops, kFaultsPartWay,
                                                       kNoSectionDesign};

inline CulvertDesign designOf(const DesignedCulvert& culvert) {
  return computeDesign(culvert.input, culvert.flows, culvert.road);
}

// The culvert's tables, as a run works them out: with its design table when `withDesign`.
inline CulvertTables tablesOf(const DesignedCulvert& culvert, bool withDesign) {
  std::optional<DesignRequest> design;
  if (withDesign) {
    design = DesignRequest{culvert.flows, culvert.road};
  }
  return computeTables(culvert.input, design);
}

// The whole document of the culverts: with their design tables when `withDesign`.
inline std::string written(RatingWriter& writer, const std::ostringstream& out,
                           const std::vector<DesignedCulvert>& culverts, bool withDesign) {
  writer.beginDocument();
  for (const DesignedCulvert& culvert : culverts) {
    writer.writeCulvert(culvert.id, tablesOf(culvert, withDesign));
  }
  writer.endDocument();
  return out.str();
}

}  // namespace culverts::testing_support
