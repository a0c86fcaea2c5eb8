#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "writers/rating_writer.h"

namespace culverts {

// Why design flows and this format do not go together, for the caller's refusal.
inline constexpr std::string_view kSwmmRefusesDesign =
    "a storm-water model's curve is a rating, not a design point: leave out the design flows, or "
    "choose another format";

// A [CURVES] section for a storm-water model's input file, and nothing else but ";" comment
// lines: one RATING curve per culvert with rows, x the depth above the inlet invert (ft), y the
// flow (cfs). The model needs x to rise strictly and holds the first point's flow below it, so a
// curve starts at (0, 0) and takes the rows in rising order; a row that would not rise strictly,
// or has a negative flow, is left out with a comment saying so. A comment shows the OUTLET line
// that uses the curve. A design table has no place in the section and is not written (see
// kSwmmRefusesDesign).
class SwmmWriter : public RatingWriter {
 public:
  explicit SwmmWriter(std::ostream& out) : out_(out) {}

  void beginDocument() override;
  void writeCulvert(std::string_view id, const CulvertRating& rating,
                    const CulvertDesign* design) override;
  void endDocument() override;

 private:
  void writeCurve(const std::string& name, const CulvertRating& rating);
  void writePoint(const std::string& name, std::string_view type, double depth, double flow);

  std::ostream& out_;
};

// The curve's name: the id with every character other than a letter, a digit, "_", "-" and "."
// made "_" (the model's names hold no blanks, and ";" or "[" would start a comment or a section).
std::string swmmCurveName(std::string_view id);

}  // namespace culverts
