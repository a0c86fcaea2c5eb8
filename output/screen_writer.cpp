#include "output/screen_writer.h"

#include "output/culvert_screen.h"
#include "output/design_block.h"

namespace culverts {

void ScreenWriter::writeCulvert(std::string_view id, const CulvertRating& rating,
                                const CulvertDesign* design) {
  if (design) {
    writeDesignBlock(out_, id, *design);
  } else {
    // The screen shows no id: it is the program's own screen, character for character.
    out_ << culvertScreen(rating);
  }
}

}  // namespace culverts
