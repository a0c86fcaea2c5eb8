#include "output/culvert_screen.h"

#include "screen/culvert_screen.h"
#include "screen/drawing_console.h"

namespace culverts {

std::string culvertScreen(const CulvertRating& rating) {
  // The program's own screen, drawn by its own steps on a console that takes the values as typed.
  DrawingConsole console(rating.input);
  showForm(console);
  showRating(console, rating);
  if (rating.fault) {
    console.reportFault(rating.fault->fault);
  }
  return writtenScreen(console.screen());
}

}  // namespace culverts
