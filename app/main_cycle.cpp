#include "app/main_cycle.h"

#include <string>

#include "app/rating_stage.h"
#include "forms/input_form.h"

namespace culverts {

namespace {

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

}  // namespace

void runPass(Console& console, TableOutput& output, std::string_view id) {
  prepareScreen(console);
  writeTitle(console);
  const CulvertInput input = readCulvertInput(console);
  const CulvertRating rating = showRating(console, input);
  if (rating.fault) {
    output.tableDone(id, rating, console.screen());
    throw rating.fault->fault;
  }
  writeFooter(console);
  output.tableDone(id, rating, console.screen());
}

KeyChoice waitForChoice(Console& console) {
  for (;;) {
    const std::string key = console.pollKey();
    if (key.empty()) {
      continue;
    }
    if (key == Console::charText(13)) {
      return KeyChoice::Repeat;
    }
    if (key == Console::charText(32)) {
      return KeyChoice::BackToMenu;
    }
    console.alert();
  }
}

void runMainCycle(Console& console, TableOutput& output) {
  for (long pass = 1;; ++pass) {
    runPass(console, output, std::to_string(pass));
    // A hand-over that comes back is a refused key: alert, and wait again.
    while (waitForChoice(console) == KeyChoice::BackToMenu) {
      output.handingOver();
      console.chainTo(std::string(kMenuProgram));
      console.alert();
    }
  }
}

}  // namespace culverts
