#pragma once

// The storm-water model's own engine, run on a model of ponds that drain through outlets rated by
// exported curves, and the curves read back as the model reads them.

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/process_tools.h"
#include "text/number_text.h"

namespace culverts::testing_support {

struct CurvePoint {
  double depth = 0;
  double flow = 0;
};

inline std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> found;
  for (std::string word; in >> word;) {
    found.push_back(word);
  }
  return found;
}

// The points of a curve as the model reads them: the pairs after its name (and its type, on the
// first line), on every line that starts with the name.
inline std::vector<CurvePoint> curvePoints(const std::string& section, const std::string& name) {
  std::vector<CurvePoint> points;
  std::istringstream lines(section);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> items = words(line);
    if (items.empty() || items[0] != name) {
      continue;
    }
    const std::size_t first = items.size() % 2 == 0 ? 2 : 1;  // past "RATING" when it is there
    for (std::size_t i = first; i + 1 < items.size(); i += 2) {
      points.push_back(
          {std::strtod(items[i].c_str(), nullptr), std::strtod(items[i + 1].c_str(), nullptr)});
    }
  }
  return points;
}

// A pond of 1000 ft2 at an inlet invert, with a steady inflow, draining through an outlet rated
// by a curve to an outfall far below.
struct Pond {
  std::string node;
  std::string curve;
  double invert = 0;
  double inflow = 0;
};

inline std::string pondModel(const std::string& curves, const std::vector<Pond>& ponds) {
  std::string storage;
  std::string outfalls;
  std::string outlets;
  std::string inflows;
  for (const Pond& pond : ponds) {
    const std::string outfall = pond.node + "_out";
    storage += pond.node + ' ' + std::string(NumberText(pond.invert).view()) +
               " 40 0 FUNCTIONAL 0 0 1000 0 0\n";
    outfalls += outfall + " -1000 FREE\n";
    outlets +=
        pond.curve + ' ' + pond.node + ' ' + outfall + " 0 TABULAR/DEPTH " + pond.curve + '\n';
    inflows +=
        pond.node + " FLOW \"\" FLOW 1 1 " + std::string(NumberText(pond.inflow).view()) + '\n';
  }
  return "[TITLE]\nSteady inflows through outlets rated by exported curves\n\n"
         "[OPTIONS]\nFLOW_UNITS CFS\nFLOW_ROUTING DYNWAVE\nSTART_DATE 01/01/2024\n"
         "START_TIME 00:00:00\nEND_DATE 01/01/2024\nEND_TIME 06:00:00\n"
         "REPORT_STEP 00:15:00\nROUTING_STEP 0:00:05\n\n[STORAGE]\n" +
         storage + "\n[OUTFALLS]\n" + outfalls + "\n[OUTLETS]\n" + outlets + "\n[INFLOWS]\n" +
         inflows + "\n[REPORT]\nNODES ALL\nLINKS ALL\n\n" + curves;
}

struct EngineRun {
  int status = 0;
  std::string messages;  // the engine's standard output and error
  std::string report;
};

inline EngineRun runEngine(const std::string& model) {
  e2e::TempDir dir;
  e2e::writeFile(dir.path() / "pond.inp", model);
  const e2e::ProcessResult run =
      e2e::runProcess({CULVERTS_SWMM_RUNNER, (dir.path() / "pond.inp").string(),
                       (dir.path() / "pond.rpt").string(), (dir.path() / "pond.out").string()});
  return {run.status, run.out + run.err, e2e::readFile(dir.path() / "pond.rpt")};
}

// The maximum depth of a node as the report's node depth summary writes it.
inline std::string reportedMaxDepth(const std::string& report, const std::string& node) {
  std::istringstream lines(report.substr(report.find("Node Depth Summary")));
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> items = words(line);
    if (items.size() > 3 && items[0] == node) {
      return items[3];
    }
  }
  return "(no " + node + " in the node depth summary)";
}

inline std::string twoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace culverts::testing_support
