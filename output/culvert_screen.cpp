#include "output/culvert_screen.h"

#include "screen/drawing_console.h"
#include "screen/form_prompts.h"
#include "screen/results_panel.h"
#include "screen/screen_frame.h"
#include "text/number_text.h"

namespace culverts {

namespace {

void showInput(DrawingConsole& console, const CulvertInput& input) {
  for (const FormPrompt& prompt : kFormPrompts) {
    console.locate(prompt.row, 1);
    console.showValue(prompt.text, NumberText(input.*prompt.field).view());
  }
}

}  // namespace

std::string culvertScreen(const CulvertRating& rating) {
  // The steps of a pass of the main cycle, in its order, so the two screens cannot drift apart.
  DrawingConsole console;
  prepareScreen(console);
  writeTitle(console);
  showInput(console, rating.input);
  writeResultsHeadings(console);
  writeRatingTable(console, rating);
  if (rating.fault) {
    console.reportFault(rating.fault->fault);
  } else {
    writeFooter(console);
  }
  return writtenScreen(console.screen());
}

}  // namespace culverts
