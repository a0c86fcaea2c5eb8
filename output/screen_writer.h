#pragma once

#include <ostream>
#include <string_view>

#include "output/rating_writer.h"

namespace culverts {

// The screen format, for culverts that did not come from the keyboard form. Without a design, each
// culvert's 25-line screen as the program writes it where there is no terminal (culvertScreen);
// with one, its design table as a plain-text block (writeDesignBlock).
class ScreenWriter : public RatingWriter {
 public:
  explicit ScreenWriter(std::ostream& out) : out_(out) {}

  void beginDocument() override {}
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void endDocument() override {}

 private:
  std::ostream& out_;
};

}  // namespace culverts
