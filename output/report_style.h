#pragma once

#include <string_view>

namespace culverts {

// The HTML report's style sheet, held in the document: each culvert a sheet on the screen and one
// printed page, A4 or US Letter portrait, on the printer's paper.
extern const std::string_view kReportStyle;

}  // namespace culverts
