#include "writers/screen_writer.h"

#include "writers/culvert_screen.h"
#include "writers/design_block.h"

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
