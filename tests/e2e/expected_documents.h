#pragma once

// What the program should write for known culverts in each format: the writers' own text of the
// culverts' tables, so that the end-to-end tests check what reaches the file (which culverts,
// their ids and order, a whole document) and leave the writers' text to their unit tests.

#include <optional>
#include <string>

#include <utility>
#include <vector>

#include "hydraulics/culvert_input.h"
#include "inventory/kept_column.h"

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

// A skipped row of an inventory, as its document records it: it stands before culverts[before].
struct SkippedCase {
  std::size_t before = 0;
  long line = 0;
  std::string id;
  std::string column;  // empty for the row as a whole
  std::string reason;
};

// An inventory's kept columns (those its method does not read), and each culvert's and each
// skipped row's cells of them, in the order of the document's culverts and skipped rows.
struct KeptCase {
  std::vector<KeptColumn> columns;
  std::vector<std::vector<std::string>> culvertCells;
  std::vector<std::vector<std::string>> skippedCells;
};

// One document of the culverts, each rated, under their ids, in the format of that name.
std::string expectedDocument(const std::string& format,
                             const std::vector<std::pair<std::string, CulvertInput>>& culverts,
                             const KeptCase& kept = {});
// The same with each culvert's design table beside its rating.
std::string expectedDesignDocument(const std::string& format,
                                   const std::vector<DesignCase>& culverts);

// The documents of an inventory's rows: the culverts, the skipped rows in their places, and the
// summary of the rows.
std::string expectedInventoryDocument(
    const std::string& format, const std::vector<std::pair<std::string, CulvertInput>>& culverts,
    const std::vector<SkippedCase>& skipped = {}, const KeptCase& kept = {});
std::string expectedInventoryDesignDocument(const std::string& format,
                                            const std::vector<DesignCase>& culverts,
                                            const std::vector<SkippedCase>& skipped = {},
                                            const KeptCase& kept = {});

}  // namespace culverts::e2e
