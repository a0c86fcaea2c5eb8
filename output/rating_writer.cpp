/*
 * Supplies the empty setup used when none was set, and a writePerformance that throws unless a
 * format overrides it.
 */
#include "output/rating_writer.h"

#include <stdexcept>

namespace culverts {

const DocumentSetup RatingWriter::kNoSetup{};

void RatingWriter::writePerformance(std::string_view /*id*/,
                                    const hds5::PerformanceTable& /*table*/) {
  throw std::logic_error("a performance table given to a document of another table");
}

}  // namespace culverts
