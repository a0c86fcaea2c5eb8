#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "output/rating_writer.h"

namespace culverts {

// Why design flows and this format do not go together, for the caller's refusal.
inline constexpr std::string_view kSwmmRefusesDesign =
    "a storm-water model's curve is a rating, not a design point: leave out the design flows, or "
    "choose another format";

// A [CURVES] section for a storm-water model's input file, and nothing else but ";" comment
// lines: one RATING curve per culvert with rows, x the depth above the inlet invert (ft), y the
// flow (cfs). The model needs x to rise strictly and holds the first point's flow below it, so a
// curve starts at (0, 0) and takes the rows in rising order; a row that would not rise strictly,
// or has a negative flow, is left out with a comment saying so; when every row is left out there is
// no curve, since (0, 0) alone would let no flow through. A comment shows the OUTLET line that
// uses the curve, and the culvert's warnings are a comment line each. Every curve name is given
// once in a document, in any letter case, as the model compares them: a name given already gets a
// suffix. A curve whose name is not its id (characters made "_", cut, or with a suffix) has a
// comment that names the id and says why. A skipped row of an inventory is a ";; skipped line N"
// comment where its curve would have stood. A design table has no place in the section and is
// not written (see kSwmmRefusesDesign).
//
// Unlike the other writers it keeps something of each culvert: the name it gave (a few dozen
// bytes), so that no two curves run together.
class SwmmWriter : public RatingWriter {
 public:
  explicit SwmmWriter(std::ostream& out) : out_(out) {}

  void beginDocument() override;
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void writeSkipped(const SkippedLine& row) override;
  // The skipped rows' comments are the record: the section needs no more.
  void writeSummary(const InventoryCounts& /*counts*/) override {}
  void endDocument() override;

 protected:
  std::ostream& out() { return out_; }
  // The comments over a culvert's curve: its name and the description, why the name is not the
  // id when it is not, and the warnings. Returns the name, given once in the document.
  std::string beginCurve(std::string_view id, std::string_view description,
                         const std::vector<std::string>& warnings);
  // The comment of the OUTLET line that uses the curve, and its first point, (0, 0).
  void writeCurveStart(const std::string& name);
  // The comment in place of a curve whose every row is left out.
  void writeNoCurve();
  // A point of the curve: its type ("RATING") on the first line, empty on the others.
  void writePoint(const std::string& name, std::string_view type, double depth, double flow);

 private:
  std::string uniqueName(const std::string& own);
  void writeRows(const std::string& name, const CulvertRating& rating);

  std::ostream& out_;
  // Every name given in this document, in lower case, with the suffix to try next when it is
  // asked for again (each suffix below it names a curve already).
  std::unordered_map<std::string, unsigned long long> givenNames_;
};

// The most characters of a curve name before its suffix: every line stays far inside the
// 1024 characters the model reads of a line.
inline constexpr std::size_t kSwmmLongestName = 63;

// The curve's name: the id with every character other than a letter, a digit, "_", "-" and "."
// made "_" (the model's names hold no blanks, and ";" or "[" would start a comment or a section),
// cut to kSwmmLongestName characters.
std::string swmmCurveName(std::string_view id);

}  // namespace culverts
