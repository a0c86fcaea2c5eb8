#include "screen/fault_line.h"

#include <array>

namespace culverts {

namespace {

// As many as a value shows where it need not be exact: 111.441, -2.22507e-308.
constexpr int kShortDigits = 6;

constexpr std::string_view kCut = "...";

// The text cut after its last word that leaves room for the mark of the cut.
std::string cutAtWord(const std::string& text, std::size_t room) {
  if (room < kCut.size()) {
    return std::string(kCut.substr(0, room));
  }
  const std::size_t keep = room - kCut.size();
  const std::size_t blank = text.rfind(' ', keep);
  return text.substr(0, blank == std::string::npos ? keep : blank) + std::string(kCut);
}

}  // namespace

std::string fittingFaultReport(const Fault& fault, std::size_t room) {
  const std::string category = fault.category() + ": ";
  const int apart = fault.causeText().digitsApart(kShortDigits);
  const std::string terse = fault.terseText().text(apart);
  const std::array<std::string, 6> reports{
      fault.what(),     fault.brief(), category + fault.causeText().text(apart),
      category + terse, terse,         fault.terseText().text(kShortDigits),
  };
  for (const std::string& report : reports) {
    if (report.size() <= room) {
      return report;
    }
  }
  return cutAtWord(fault.brief(), room);
}

}  // namespace culverts
