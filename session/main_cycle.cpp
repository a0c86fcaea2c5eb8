#include "session/main_cycle.h"

#include <string>

#include "screen/input_form.h"
#include "screen/screen_frame.h"
#include "session/rating_stage.h"

namespace culverts {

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
