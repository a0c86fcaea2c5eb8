#include "output/swmm_writer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "text/escaped_text.h"
#include "text/number_entry.h"
#include "text/number_text.h"

namespace culverts {

namespace {

bool isNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

// The text and blanks after it up to the width, and one blank more: the columns of the section.
void writeColumn(std::ostream& out, std::string_view text, std::size_t width) {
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

// What becomes of a row in a curve that starts at (0, 0).
enum class RowFate { Kept, NotRising, NegativeFlow };

// The rows in rising order, each with its fate: the depths of the points kept rise strictly.
template <typename Visit>
void forEachRowFate(const CulvertRating& rating, Visit visit) {
  double lastDepth = 0;
  forEachRisingRow(rating, [&](const RatedHeadwater& row) {
    RowFate fate = RowFate::Kept;
    if (!(row.depthAboveInlet > lastDepth)) {
      fate = RowFate::NotRising;
    } else if (row.flowrate < 0) {
      fate = RowFate::NegativeFlow;
    } else {
      lastDepth = row.depthAboveInlet;
    }
    visit(row, fate);
  });
}

bool keepsARow(const CulvertRating& rating) {
  bool kept = false;
  forEachRowFate(
      rating, [&](const RatedHeadwater&, RowFate fate) { kept = kept || fate == RowFate::Kept; });
  return kept;
}

// Names are ASCII: the model compares them in upper case.
std::string lowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

// The id as a comment quotes it: whole, unless its text is longer than a comment line of the
// model has room for beside the rest of the note. Cut between bytes, so that no \xNN is split.
std::string commentId(std::string_view id) {
  constexpr std::size_t kLongestQuoted = 160;
  std::string quoted = printableText(id);
  if (quoted.size() <= kLongestQuoted) {
    return quoted;
  }
  quoted.clear();
  for (const char c : id) {
    const std::string byte = printableText(std::string_view(&c, 1));
    if (quoted.size() + byte.size() > kLongestQuoted - 3) {
      break;
    }
    quoted += byte;
  }
  return quoted + "...";
}

// Whether swmmCurveName made a character of the id "_".
bool hasOtherCharacters(std::string_view id) {
  const std::string_view kept = id.substr(0, kSwmmLongestName);
  return std::any_of(kept.begin(), kept.end(), [](char c) { return !isNameCharacter(c); });
}

// Why the curve of `id` is not named `id`: the reasons swmmCurveName had, and a suffix after it.
void writeNameNote(std::ostream& out, std::string_view id, const std::string& own,
                   const std::string& name) {
  std::vector<std::string> reasons;
  if (hasOtherCharacters(id)) {
    reasons.emplace_back(
        "characters other than letters, digits, \"_\", \"-\" and \".\" are made \"_\"");
  }
  if (id.size() > kSwmmLongestName) {
    reasons.push_back("a name is cut to " + std::to_string(kSwmmLongestName) + " characters");
  }
  if (name != own) {
    reasons.push_back(own +
                      " names a curve before it (names that differ only in letter case are one)");
  }
  if (reasons.empty()) {
    return;
  }
  out << "; id \"" << commentId(id) << "\" is named " << name << ": ";
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    out << (i == 0 ? "" : i + 1 == reasons.size() ? ", and " : ", ") << reasons[i];
  }
  out << '\n';
}

// The culvert's warnings, a comment line each, over its curve.
void writeWarningComments(std::ostream& out, const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) {
    out << "; " << warning << '\n';
  }
}

}  // namespace

std::string swmmCurveName(std::string_view id) {
  std::string name(id.empty() ? std::string_view("_") : id.substr(0, kSwmmLongestName));
  for (char& c : name) {
    if (!isNameCharacter(c)) {
      c = '_';
    }
  }
  return name;
}

void SwmmWriter::beginDocument() {
  givenNames_.clear();
  out_ << "; Rating curves of culverts: x is the depth of the headwater above the inlet invert "
          "(ft), y the flow (cfs).\n"
       << "[CURVES]\n"
       << ";;Name          Type       Depth_ft   Flow_cfs\n";
}

// `own` if no curve has it yet, else `own` with the first suffix _2, _3, ... that none has. The
// suffix to try next is kept with each name, so that many culverts of one id cost no search.
std::string SwmmWriter::uniqueName(const std::string& own) {
  auto [given, isNew] = givenNames_.try_emplace(lowerCase(own), 2);
  if (isNew) {
    return own;
  }
  unsigned long long& suffix = given->second;  // a reference into the map outlives its rehash
  std::string name;
  std::string key;
  do {
    name = own + '_' + std::to_string(suffix++);
    key = lowerCase(name);
  } while (givenNames_.count(key) > 0);
  givenNames_.emplace(std::move(key), 2);
  return name;
}

std::string SwmmWriter::beginCurve(std::string_view id, std::string_view description,
                                   const std::vector<std::string>& warnings) {
  const std::string own = swmmCurveName(id);
  const std::string name = uniqueName(own);
  out_ << ";\n; " << name << ": " << description << '\n';
  writeNameNote(out_, id, own, name);
  writeWarningComments(out_, warnings);
  return name;
}

void SwmmWriter::writeCurveStart(const std::string& name) {
  out_ << "; [OUTLETS] " << name << "  InletNode  OutletNode  0  TABULAR/DEPTH  " << name
       << "  (InletNode: the node at the inlet invert)\n";
  writePoint(name, "RATING", 0, 0);
}

void SwmmWriter::writeNoCurve() {
  out_ << "; no curve: every row is left out, and the point (0, 0) alone would let no flow "
          "through\n";
}

void SwmmWriter::writeCulvert(std::string_view id, const CulvertTables& tables) {
  const CulvertRating& rating = tables.rating;
  const CulvertInput& input = rating.input;
  const std::string name =
      beginCurve(id,
                 "diameter " + std::string(NumberText(input.diameter).view()) + " in, length " +
                     std::string(NumberText(input.length).view()) + " ft, inlet invert " +
                     std::string(NumberText(input.invElevIn).view()) + " ft",
                 tables.warnings);
  if (rating.fault) {
    out_ << "; " << (rating.fault->headwater ? "the rating ended" : "no curve") << ": "
         << rating.fault->fault.what() << '\n';
  }
  if (rating.rows.empty()) {
    return;
  }
  if (keepsARow(rating)) {
    writeCurveStart(name);
  } else {
    writeNoCurve();
  }
  writeRows(name, rating);
}

void SwmmWriter::writeSkipped(const SkippedLine& row) {
  out_ << ";\n;; skipped line " << row.line;
  if (!row.id.empty()) {
    out_ << " (id " << commentId(row.id) << ')';
  }
  out_ << ": " << row.reason << '\n';
}

void SwmmWriter::endDocument() {}

void SwmmWriter::writeRows(const std::string& name, const CulvertRating& rating) {
  forEachRowFate(rating, [&](const RatedHeadwater& row, RowFate fate) {
    const NumberText headwater(row.headwater);
    if (fate == RowFate::NotRising) {
      out_ << "; left out: headwater " << headwater.view() << " ft, depth "
           << NumberText(row.depthAboveInlet).view()
           << " ft, does not rise above the point before\n";
    } else if (fate == RowFate::NegativeFlow) {
      out_ << "; left out: headwater " << headwater.view() << " ft has a negative flow "
           << NumberText(row.flowrate).view() << " cfs\n";
    } else {
      writePoint(name, "", row.depthAboveInlet, row.flowrate);
    }
  });
}

void SwmmWriter::writePoint(const std::string& name, std::string_view type, double depth,
                            double flow) {
  writeColumn(out_, name, 15);
  writeColumn(out_, type, 10);
  writeColumn(out_, NumberText(depth).view(), 10);
  out_ << NumberText(flow).view() << '\n';
}

}  // namespace culverts
