#include "screen/rating_fault_note.h"

#include "screen/screen.h"
#include "screen/screen_frame.h"

namespace culverts {

namespace {

constexpr std::size_t kRoom = kScreenColumns;
constexpr std::string_view kCut = "...";

}  // namespace

std::string ratingFaultNote(const Fault& fault) {
  for (std::string note : {std::string(fault.what()), fault.brief(), fault.cause()}) {
    if (note.size() <= kRoom) {
      return note;
    }
  }
  // Cut between words, so that no number is shown cut short as if it were another.
  const std::string& cause = fault.cause();
  const std::size_t blank = cause.rfind(' ', kRoom - kCut.size());
  return cause.substr(0, blank == std::string::npos ? kRoom - kCut.size() : blank) +
         std::string(kCut);
}

void writeRatingFaultNote(Console& console, const Fault& fault) {
  // Before the footer, which leaves the cursor where every table's key wait has it.
  console.locate(kScreenRows, 1);
  console.printText(ratingFaultNote(fault), LineEnd::No);
  writeFooter(console);
}

}  // namespace culverts
