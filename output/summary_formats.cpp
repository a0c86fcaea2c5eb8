/*
 * Makes the writers of the summary and GeoJSON formats, and words the refusal of tables that lack
 * design flows.
 */
#include "output/summary_formats.h"

#include "output/geojson_writer.h"
#include "output/summary_writer.h"

namespace culverts {

std::unique_ptr<RatingWriter> makeSummaryWriter(std::ostream& out, DocumentTable table) {
  return std::make_unique<SummaryWriter>(out, table);
}

std::unique_ptr<RatingWriter> makeGeoJsonWriter(std::ostream& out, DocumentTable table) {
  return std::make_unique<GeoJsonWriter>(out, table);
}

std::string screenedRowsRefusal(std::string_view format, DocumentTable table) {
  // An empty string means no refusal, so the rating table alone is turned away. The message takes
  // the format's name from the caller, which lets several formats share it.
  if (table != DocumentTable::Rating) {
    return "";
  }
  return "--format " + std::string(format) +
         " shows each culvert at its design flows: give them with --flow, such as --flow "
         "100,250, or in a design_flow_cfs column of the inventory (--rating leaves them out)";
}

std::string summaryRefusal(DocumentTable table, const DocumentSetup& /*setup*/) {
  return screenedRowsRefusal("summary", table);
}

}  // namespace culverts
