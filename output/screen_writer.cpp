#include "output/screen_writer.h"

#include "output/culvert_screen.h"
#include "output/design_block.h"

namespace culverts {

void ScreenWriter::writeCulvert(std::string_view id, const CulvertTables& tables) {
  if (const CulvertDesign* design = tables.designTable()) {
    writeDesignBlock(out_, id, *design, tables.warnings);
  } else {
    // The screen shows no id: it is the program's own screen, character for character.
    out_ << culvertScreen(tables.rating);
  }
}

}  // namespace culverts
