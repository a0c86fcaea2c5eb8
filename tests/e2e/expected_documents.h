#pragma once

// What the program should write for known culverts in each format: the writers' own text of the
// culverts' tables, so that the end-to-end tests check what reaches the file (which culverts,
// their ids and order, a whole document) and leave the writers' text to their unit tests.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hydraulics/culvert_input.h"

namespace culverts::e2e {

// The level culvert of levelCulvertEntries(), and the sloped one of sloped-culvert.txt.
CulvertInput levelCulvert();
CulvertInput slopedCulvert();
// The same sloped culvert as entry lines.
const std::vector<std::string>& slopedCulvertEntries();

// A culvert of a document of design tables: its id, input, design flows (cfs) and road (ft).
struct DesignCase {
  std::string id;
  CulvertInput input;
  std::vector<double> flows;
  std::optional<double> roadElev;
};

// One document of the culverts, each rated, under their ids, in the format of that name.
std::string expectedDocument(const std::string& format,
                             const std::vector<std::pair<std::string, CulvertInput>>& culverts);
// The same with each culvert's design table beside its rating.
std::string expectedDesignDocument(const std::string& format,
                                   const std::vector<DesignCase>& culverts);

}  // namespace culverts::e2e
