#include "screen/screen_frame.h"

#include <string>

namespace culverts {

void prepareScreen(Console& console) {
  console.resetScreen(-1);
  console.locate(std::nullopt, std::nullopt, 1);
  console.setScreenOption(0);
  for (int option = 1; option <= 14; ++option) {
    console.setNumberedOption(option);
  }
}

void writeTitle(Console& console) {
  // The title follows the preparation with no placing of its own: 34 blanks, so it stands in
  // columns 35 to 42.
  console.printAdvance(34);
  console.printText("CULVERTS", LineEnd::Yes);
}

void writeFooter(Console& console) {
  console.locate(23, 1, 0);
  console.printText(kKeyLegend, LineEnd::Yes);
  // 79 hyphens and no line end: the hidden cursor stops in column 80 and nothing scrolls.
  console.printText(std::string(79, '-'), LineEnd::No);
}

}  // namespace culverts
