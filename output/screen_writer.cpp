#include "output/screen_writer.h"

#include "output/culvert_screen.h"
#include "output/design_block.h"
#include "text/escaped_text.h"

namespace culverts {

void ScreenWriter::writeCulvert(std::string_view id, const CulvertTables& tables) {
  if (const CulvertDesign* design = tables.designTable()) {
    writeDesignBlock(out_, id, *design, tables.warnings);
  } else {
    // The screen shows no id: the line above it names the culvert, as a design block's first does.
    out_ << "CULVERT " << printableText(id) << '\n' << culvertScreen(tables.rating);
  }
}

void ScreenWriter::writeSkipped(const SkippedLine& row) {
  out_ << "SKIPPED LINE " << row.line;
  if (!row.id.empty()) {
    out_ << " (ID " << printableText(row.id) << ')';
  }
  out_ << ": " << row.reason << '\n' << (table_ == DocumentTable::Rating ? "" : "\n");
}

}  // namespace culverts
