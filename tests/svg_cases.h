#pragma once

// Culverts whose pictures the svg tests draw: the usual ones and the ones that strain a chart
// (no flow at all, one row, negative flows, elevations near the largest doubles).

#include <string>
#include <vector>

#include "hydraulics/culvert_rating.h"
#include "output/svg_picture.h"
#include "tests/support/level_culvert.h"

namespace culverts::testing_support {

struct SvgCase {
  std::string name;  // the file name of its picture
  std::string id;
  CulvertInput input;
  DesignMarks marks;
};

inline CulvertInput levelCulvert() {
  return kLevelCulvert;
}

inline std::vector<SvgCase> svgCases() {
  return {
      {"level", "1", levelCulvert(), {}},
      {"sloped", "2", CulvertInput{24, 80, 0.013, 0.9, 0.62, 96.5, 98.2, 97, 0.5}, {}},
      {"no-tailwater", "3", CulvertInput{48, 120, 0.024, 1.5, 0.6, 50, 51, 0, 0.25}, {}},
      {"faulted", "C-4", CulvertInput{24, 100, 0.012, 1.0, 0.6, 100, 101, 0, -0.125}, {}},
      {"negative-step", "C-5", CulvertInput{48, 120, 0.024, 1.5, 0.6, 90, 100, 0, -0.125}, {}},
      {"faulted-at-start", "C-6", CulvertInput{48, 120, 0.024, 1.5, 0.6, 50, 51, 55, -0.25}, {}},
      {"design", "Mill Creek & 5th <C-17>", levelCulvert(),
       DesignMarks{{{44.62, 104}, {99.23, 110}, {150, 125.5}}, 112.5}},
      {"no-rows",
       "C-0 \x1b[31m\xff\xfe",
       CulvertInput{0, 100, 0.012, 1.0, 0.6, 100, 100, 100, 1},
       {}},
      {"no-flow", "Z-1", CulvertInput{36, 100, 0.012, 1.0, 0, 100, 100, 100, 1}, {}},
      {"negative-flow", "Z-2", CulvertInput{36, 100, 0.012, 1.0, -0.6, 100, 100, 100, 1}, {}},
      {"one-row", "Z-3", CulvertInput{36, 100, 0.012, 1.0, 0.6, 100, 100, 100, 1e-300}, {}},
      {"huge", "Z-4", CulvertInput{36, 100, 0.012, 1.0, 0.6, 1e307, 1e307, -1e307, 1e306}, {}},
      {"close-design", "C-18", levelCulvert(),
       DesignMarks{{{40, 103.8}, {42, 103.89}, {44, 103.97}, {160, 123.6}}, 112}},
      {"huge-design", "Z-5", levelCulvert(),
       DesignMarks{{{1e308, 1e308}, {-1e308, -1e308}}, -1e308}},
      // The largest flow the smallest double of all, and one a few of them.
      {"denormal-flow", "Z-6", CulvertInput{2, 100, 0.012, 1.5, 5e-324, 100, 100, 100, 1}, {}},
      {"denormal-flows", "Z-7", CulvertInput{12, 100, 0.012, 1.5, 5e-324, 100, 100, 100, 1}, {}},
      // Headwaters a few of the smallest doubles apart, from 0.
      {"denormal-headwaters", "Z-8", CulvertInput{12, 100, 0.012, 1.5, 0.6, -1, -1, 0, 5e-324}, {}},
  };
}

}  // namespace culverts::testing_support
