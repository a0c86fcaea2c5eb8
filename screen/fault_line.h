#pragma once

#include <cstddef>
#include <string>

#include "hydraulics/fault.h"

namespace culverts {

// The report of a fault in at most `room` columns, the first of these that fits: the whole
// report; the report without its kind; that with its values at 6 significant digits (more where
// two different values would read the same); the cause in fewer words after the category, then
// alone; the fewer words with 6 digits whatever the values. Every fault of the rating fits in 64
// columns so. A report that still does not fit (a long text of the console's own) is cut after
// its last word that does, and "..." follows.
std::string fittingFaultReport(const Fault& fault, std::size_t room);

}  // namespace culverts
