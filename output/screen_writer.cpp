#include "output/screen_writer.h"

#include "output/culvert_screen.h"
#include "output/design_block.h"
#include "text/escaped_text.h"

namespace culverts {

void ScreenWriter::writeCulvert(std::string_view id, const CulvertRating& rating,
                                const CulvertDesign* design) {
  if (design) {
    writeDesignBlock(out_, id, *design);
  } else {
    // The screen shows no id: the line above it names the culvert, as a design block's first does.
    out_ << "CULVERT " << printableText(id) << '\n' << culvertScreen(rating);
  }
}

void ScreenWriter::writeSkipped(const SkippedLine& row) {
  out_ << "SKIPPED LINE " << row.line;
  if (!row.id.empty()) {
    out_ << " (ID " << printableText(row.id) << ')';
  }
  out_ << ": " << row.reason << '\n' << (table_ == DocumentTable::Design ? "\n" : "");
}

}  // namespace culverts
