/*
 * Puts each performance table on the output stream as a plain-text block and refuses ratings with
 * an exception; whatever else the document needs is left to the ScreenWriter base.
 */
#include "output/performance_screen_writer.h"

#include <stdexcept>

#include "output/performance_block.h"

namespace culverts {

void PerformanceScreenWriter::writeCulvert(std::string_view /*id*/,
                                           const CulvertTables& /*tables*/) {
  throw std::logic_error("a rating given to a screen document of performance tables");
}

void PerformanceScreenWriter::writePerformance(std::string_view id,
                                               const hds5::PerformanceTable& table) {
  writePerformanceBlock(out(), id, table);
}

}  // namespace culverts
