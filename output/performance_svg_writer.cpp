/*
 * Draws each performance table as a picture in a stacked SVG document and refuses ratings;
 * placePicture supplies the stream and the top offset, so the drawing never chooses its own place.
 */
#include "output/performance_svg_writer.h"

#include <stdexcept>

#include "output/performance_picture.h"

namespace culverts {

void PerformanceSvgWriter::writeCulvert(std::string_view /*id*/, const CulvertTables& /*tables*/) {
  throw std::logic_error("a rating given to an svg document of performance curves");
}

void PerformanceSvgWriter::writePerformance(std::string_view id,
                                            const hds5::PerformanceTable& table) {
  placePicture(
      [&](std::ostream& out, long long top) { writePerformancePicture(out, id, table, top); });
}

}  // namespace culverts
