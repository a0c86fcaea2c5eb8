#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "output/output_formats.h"

namespace culverts {

// The formats of a screening, a line or a feature a culvert: the summary and the map.

std::unique_ptr<RatingWriter> makeSummaryWriter(std::ostream& out, DocumentTable table);
std::unique_ptr<RatingWriter> makeGeoJsonWriter(std::ostream& out, DocumentTable table);

// Why `format` ("summary", "geojson") has nothing to show of ratings alone: its figures are at
// the design flows. Empty for design and performance tables.
std::string screenedRowsRefusal(std::string_view format, DocumentTable table);

// The summary's refusal, for OutputFormat::refusesDocument.
std::string summaryRefusal(DocumentTable table, const DocumentSetup& setup);

}  // namespace culverts
