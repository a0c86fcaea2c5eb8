#include "screen/rating_fault_note.h"

#include "screen/fault_line.h"
#include "screen/screen.h"
#include "screen/screen_frame.h"

namespace culverts {

std::string ratingFaultNote(const Fault& fault) {
  return fittingFaultReport(fault, kScreenColumns);
}

void writeRatingFaultNote(Console& console, const Fault& fault) {
  // Before the footer, which leaves the cursor where every table's key wait has it.
  console.locate(kScreenRows, 1);
  console.printText(ratingFaultNote(fault), LineEnd::No);
  writeFooter(console);
}

}  // namespace culverts
