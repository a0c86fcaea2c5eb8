#pragma once

#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "output/rating_writer.h"

namespace culverts {

// Which table every culvert of a document shows: its rating, its design table when design flows
// are given, or its performance at the flows by the published method (hds5/).
enum class DocumentTable { Rating, Design, Performance };

// A format of the -f option: its name, its line in the help, and the writer that draws a
// culvert's table in it.
struct OutputFormat {
  std::string_view name;
  std::string_view description;
  // Makes the format's writer on the stream, for a document of that table.
  std::unique_ptr<RatingWriter> (*makeWriter)(std::ostream& out, DocumentTable table);
  // The console's own screen, written as 25 lines, for the culverts rated on it: the writer is
  // only for culverts that have no screen of their own (an inventory) or a design table.
  bool isScreen = false;
  // Why the format cannot hold design tables; empty when it can.
  std::string_view refusesDesign = {};
  // The format shows each culvert's screening: a run screens for it even without criteria (every
  // culvert rated without a fault is then RATED) and sets DocumentSetup::screened.
  bool needsScreening = false;
  // Why the format cannot write such a document (a map without location columns), or empty;
  // null for a format that writes any. Known before the first culvert: a run asks
  // documentRefusal before it opens its output.
  std::string (*refusesDocument)(DocumentTable table, const DocumentSetup& setup) = nullptr;
};

// Every format, the default first.
std::span<const OutputFormat> outputFormats();
// The format of that name, or null.
const OutputFormat* findOutputFormat(std::string_view name);
// Why the format cannot write a document of that table and setup ("--format geojson needs ..."),
// for a refusal with status 2 before anything is written; empty when it can.
std::string documentRefusal(const OutputFormat& format, DocumentTable table,
                            const DocumentSetup& setup);

}  // namespace culverts
