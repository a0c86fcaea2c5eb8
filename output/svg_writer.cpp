#include "output/svg_writer.h"

#include <string>

#include "output/svg_text.h"
#include "text/number_text.h"

namespace culverts {

namespace {

constexpr std::string_view kClosingTag = "</svg>\n";

// A rule between two stacked pictures, over the top edge of the lower one. Whole numbers: a
// document of many thousands of pictures reaches millions of units down.
void writeSeparator(std::ostream& out, long long top) {
  out << "<rect x=\"0\" y=\"" << integerText(top) << "\" width=\"" << integerText(kSvgPictureWidth)
      << "\" height=\"1\" fill=\"#b0b0b0\"/>\n";
}

// What a document with no culvert shows, in place of the pictures: a root with no height and
// nothing drawn has no size at all, which renderers refuse. Shorter than any picture, which goes
// over it when a culvert follows.
void writeNoCulverts(std::ostream& out) {
  out << "<rect x=\"0\" y=\"0\" width=\"" << integerText(kSvgPictureWidth) << "\" height=\""
      << integerText(kSvgNoCulvertsHeight)
      << "\" fill=\"white\"/>\n<text x=\"16\" y=\"26\" style=\"font-family: sans-serif; "
         "font-size: 16px\">No culverts were rated</text>\n";
}

// The skipped rows' strip at `top`, on the width of a picture; its height.
long long writeSkippedStrip(std::ostream& out, long long top, const std::string& text) {
  // Ten lines of seven digits and their count fit two lines of 14 px text across the width.
  constexpr std::size_t kColumns = 88;
  constexpr long long kLineHeight = 20;
  const std::vector<std::string> lines = wrapText(text, kColumns, 3);
  const long long height = kSvgNoCulvertsHeight + kLineHeight * (std::ssize(lines) - 1);
  out << "<rect x=\"0\" y=\"" << integerText(top) << "\" width=\"" << integerText(kSvgPictureWidth)
      << "\" height=\"" << integerText(height) << "\" fill=\"white\"/>\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const long long baseline = top + 26 + kLineHeight * static_cast<long long>(i);
    out << "<text x=\"16\" y=\"" << integerText(baseline)
        << "\" style=\"font-family: sans-serif; font-size: 14px\">" << lines[i] << "</text>\n";
  }
  return height;
}

}  // namespace

std::string skippedRowsText(const std::vector<long>& lines, long long count) {
  std::string text = integerText(count) + (count == 1 ? " row" : " rows") + " skipped: ";
  text += lines.size() == 1 ? "line " : "lines ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += (i == 0 ? "" : ", ") + integerText(lines[i]);
  }
  const long long more = count - std::ssize(lines);
  return more > 0 ? text + " and " + integerText(more) + " more" : text;
}

void writeSvgDocumentBegin(std::ostream& out, bool reserveHeight) {
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
      << integerText(kSvgPictureWidth) << '"';
  if (reserveHeight) {
    out << std::string(kSvgRootHeightField, ' ');
  }
  out << ">\n";  // SvgWriter finds the blanks by the length of this end
}

void writeSvgDocumentEnd(std::ostream& out) {
  out << kClosingTag;
}

std::string svgRootHeight(long long height) {
  std::string field = " height=\"" + integerText(height) + '"';
  field.resize(kSvgRootHeightField, ' ');
  return field;
}

void SvgWriter::beginDocument() {
  const bool inPlace = rootHeight_ == SvgRootHeight::FixedInPlace;
  writeSvgDocumentBegin(out_, inPlace);
  const std::ostream::pos_type end = out_.tellp();
  // A stream that cannot tell where it is cannot seek back either: its root keeps no height.
  if (inPlace && end != std::ostream::pos_type(-1)) {
    heightField_ = end - std::streamoff(kSvgRootHeightField + 2);  // the blanks, then ">\n"
  }
}

DesignMarks designMarks(const CulvertDesign* design) {
  DesignMarks marks;
  if (design == nullptr) {
    return marks;
  }
  marks.roadElev = design->roadElev;
  for (const DesignRow& row : design->rows) {
    marks.points.push_back({row.flow, row.headwaters.headwater});
  }
  return marks;
}

void SvgWriter::writeCulvert(std::string_view id, const CulvertTables& tables) {
  writePicture(id, tables.rating, designMarks(tables.designTable()));
}

void SvgWriter::writePicture(std::string_view id, const CulvertRating& rating,
                             const DesignMarks& marks) {
  placePicture(
      [&](std::ostream& out, long long top) { writeSvgPicture(out, id, rating, marks, top); });
}

void SvgWriter::placePicture(const std::function<void(std::ostream&, long long)>& draw) {
  if (closingTag_) {
    out_.seekp(*closingTag_);  // the new picture goes over the closing tag
  }
  const long long top = pictures_ * kSvgPictureHeight;
  draw(out_, top);
  if (pictures_ > 0) {
    writeSeparator(out_, top);
  }
  ++pictures_;
  if (heightField_) {
    closeInPlace(out_.tellp());
  }
}

void SvgWriter::closeInPlace(std::ostream::pos_type closingStart) {
  closingTag_ = closingStart;
  writeSvgDocumentEnd(out_);
  const std::ostream::pos_type end = out_.tellp();
  out_.seekp(*heightField_);
  out_ << svgRootHeight(height());
  out_.seekp(end);
}

long long SvgWriter::height() const {
  const long long drawn = pictures_ * kSvgPictureHeight + stripsHeight_;
  return drawn > 0 ? drawn : kSvgNoCulvertsHeight;
}

void SvgWriter::writeSkipped(const SkippedLine& row) {
  if (skippedLines_.size() < kSvgSkippedLinesShown) {
    skippedLines_.push_back(row.line);
  }
}

void SvgWriter::writeSummary(const InventoryCounts& counts) {
  if (counts.skipped == 0) {
    return;
  }
  if (closingTag_) {
    out_.seekp(*closingTag_);  // the strip goes over the closing tag, as a picture does
  }
  long long top = pictures_ * kSvgPictureHeight + stripsHeight_;
  const bool underPictures = top > 0;
  if (!underPictures) {
    writeNoCulverts(out_);
    stripsHeight_ = top = kSvgNoCulvertsHeight;
  }
  stripsHeight_ += writeSkippedStrip(out_, top, skippedRowsText(skippedLines_, counts.skipped));
  if (underPictures) {
    writeSeparator(out_, top);
  }
  if (heightField_) {
    closeInPlace(out_.tellp());
  }
}

void SvgWriter::endDocument() {
  if (closingTag_) {
    return;
  }
  const std::ostream::pos_type closingStart = out_.tellp();
  if (pictures_ == 0 && stripsHeight_ == 0) {
    writeNoCulverts(out_);
  }
  if (heightField_) {
    closeInPlace(closingStart);
  } else {
    writeSvgDocumentEnd(out_);
  }
}

}  // namespace culverts
