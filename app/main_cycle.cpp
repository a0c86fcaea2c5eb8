#include "app/main_cycle.h"

#include <string>

#include "app/rating_stage.h"
#include "forms/input_form.h"
#include "forms/screen_frame.h"

namespace culverts {

void runPass(Console& console) {
  prepareScreen(console);
  writeTitle(console);
  const CulvertInput input = readCulvertInput(console);
  rateCulvert(console, input);
  writeFooter(console);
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

void runMainCycle(Console& console) {
  for (;;) {
    runPass(console);
    // A hand-over that comes back is a refused key: alert, and wait again.
    while (waitForChoice(console) == KeyChoice::BackToMenu) {
      console.chainTo(std::string(kMenuProgram));
      console.alert();
    }
  }
}

}  // namespace culverts
