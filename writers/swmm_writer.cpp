/*
 * Writes each culvert's rating as a named curve with comment lines around it. writeCulvert puts
 * out the description, any fault and the outlet hint, then leaves the points to writeCurve, which
 * visits the rows from the lowest up and drops those that would break the curve. The rows rated
 * before a fault still make a curve; a culvert with no rows gets comments only.
 */
#include "writers/swmm_writer.h"

#include "writers/number_text.h"

namespace culverts {

namespace {

bool isNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

// The text and blanks after it up to the width, and one blank more: the columns of the section.
void writeColumn(std::ostream& out, std::string_view text, std::size_t width) {
  // Text wider than its column is not cut; the last blank still keeps it apart from the next one.
  out << text << std::string(text.size() < width ? width - text.size() : 0, ' ') << ' ';
}

// The rows from the lowest headwater up: a negative step rates downward.
template <typename Visit>
void forEachRisingRow(const CulvertRating& rating, Visit visit) {
  if (rating.input.elevIncrement < 0) {
    for (auto row = rating.rows.rbegin(); row != rating.rows.rend(); ++row) {
      visit(*row);
    }
  } else {
    for (const RatedHeadwater& row : rating.rows) {
      visit(row);
    }
  }
}

}  // namespace

std::string swmmCurveName(std::string_view id) {
  // An empty id becomes "_", as an empty name would leave the line without its first column.
  std::string name(id.empty() ? std::string_view("_") : id);
  for (char& c : name) {
    if (!isNameCharacter(c)) {
      c = '_';
    }
  }
  return name;
}

void SwmmWriter::beginDocument() {
  out_ << "; Rating curves of culverts: x is the depth of the headwater above the inlet invert "
          "(ft), y the flow (cfs).\n"
       << "[CURVES]\n"
       << ";;Name          Type       Depth_ft   Flow_cfs\n";
}

void SwmmWriter::writeCulvert(std::string_view id, const CulvertRating& rating,
                              const CulvertDesign* /*design*/) {
  const std::string name = swmmCurveName(id);
  const CulvertInput& input = rating.input;
  out_ << ";\n; " << name << ": diameter " << NumberText(input.diameter).view() << " in, length "
       << NumberText(input.length).view() << " ft, inlet invert "
       << NumberText(input.invElevIn).view() << " ft\n";
  if (rating.fault) {
    out_ << "; " << (rating.fault->headwater ? "the rating ended" : "no curve") << ": "
         << rating.fault->fault.what() << '\n';
  }
  if (!rating.rows.empty()) {
    out_ << "; [OUTLETS] " << name << "  InletNode  OutletNode  0  TABULAR/DEPTH  " << name
         << "  (InletNode: the node at the inlet invert)\n";
    writeCurve(name, rating);
  }
}

void SwmmWriter::endDocument() {}

void SwmmWriter::writeCurve(const std::string& name, const CulvertRating& rating) {
  // Only this first point carries the type; the later ones leave that column blank.
  writePoint(name, "RATING", 0, 0);
  double lastDepth = 0;
  forEachRisingRow(rating, [&](const RatedHeadwater& row) {
    const NumberText headwater(row.headwater);
    // Written as a negation so that a NaN depth is left out too. With lastDepth starting at 0,
    // depths 0, 0.5, 0.5, 1 add only the points 0.5 and 1 to the origin.
    if (!(row.depthAboveInlet > lastDepth)) {
      out_ << "; left out: headwater " << headwater.view() << " ft, depth "
           << NumberText(row.depthAboveInlet).view()
           << " ft, does not rise above the point before\n";
    } else if (row.flowrate < 0) {
      out_ << "; left out: headwater " << headwater.view() << " ft has a negative flow "
           << NumberText(row.flowrate).view() << " cfs\n";
    } else {
      writePoint(name, "", row.depthAboveInlet, row.flowrate);
      // Moves only when a point is written, so a row dropped for its negative flow does not hold
      // back a later one at the same depth.
      lastDepth = row.depthAboveInlet;
    }
  });
}

void SwmmWriter::writePoint(const std::string& name, std::string_view type, double depth,
                            double flow) {
  // The widths, each with its one blank more, line up with the heading in beginDocument: the type
  // starts after 16 characters, the depth after 27, the flow after 38.
  writeColumn(out_, name, 15);
  writeColumn(out_, type, 10);
  writeColumn(out_, NumberText(depth).view(), 10);
  out_ << NumberText(flow).view() << '\n';
}

}  // namespace culverts
