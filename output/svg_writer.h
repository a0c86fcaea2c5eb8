#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hydraulics/culvert_rating.h"
#include "output/rating_writer.h"
#include "output/svg_picture.h"

namespace culverts {

// How the document's root element gets its height, which depends on how many culverts follow.
enum class SvgRootHeight {
  // The stream can seek back (a file this program created and truncated, or a string stream):
  // after each culvert the document is closed and the root's height written in place, so the
  // file is a complete picture of every culvert so far whenever it is read. Not for a file opened
  // to append, where every write lands at the end.
  FixedInPlace,
  // A pipe, a terminal or a file opened to append: the root has no height, which leaves it to the
  // renderer. A converter such as rsvg-convert takes the drawing's own extent, every picture; a
  // browser gives the root its window's height and shows only the pictures that fit. Nothing is
  // written back.
  LeftToRenderer,
};

// The culverts' rating curves as one SVG document, streamed: one picture of kSvgPictureHeight
// per culvert, stacked from the top in the order written, and nothing of a culvert kept once its
// picture is written. A document with no culvert is a strip of kSvgNoCulvertsHeight that says so.
// An inventory's skipped rows are a strip under the pictures that counts them and gives the lines
// of the first kSvgSkippedLinesShown. It writes to the stream it was given and leaves the checking
// of that stream (and the naming of a failure) to its owner, which checks it after each call.
class SvgWriter : public RatingWriter {
 public:
  SvgWriter(std::ostream& out, SvgRootHeight rootHeight) : out_(out), rootHeight_(rootHeight) {}

  // The XML declaration and the root element's start.
  void beginDocument() override;
  // One culvert's picture under its id ("1", "2", ... for entries, the inventory's id), with its
  // design flows marked when there are any.
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void writePicture(std::string_view id, const CulvertRating& rating, const DesignMarks& marks);
  void writeSkipped(const SkippedLine& row) override;
  // The strip of skipped rows, when there are any.
  void writeSummary(const InventoryCounts& counts) override;
  // The root element's end.
  void endDocument() override;

 protected:
  // Draws one picture of kSvgPictureHeight (by `draw`, given the stream and the picture's top)
  // under the ones before it, and closes the document again where the stream seeks.
  void placePicture(const std::function<void(std::ostream&, long long top)>& draw);

 private:
  // Writes the closing tag and the root's height; the next picture goes over what follows
  // closingStart.
  void closeInPlace(std::ostream::pos_type closingStart);
  // Of everything drawn: the pictures, then the strips under them.
  long long height() const;

  std::ostream& out_;
  SvgRootHeight rootHeight_;
  long long pictures_ = 0;
  long long stripsHeight_ = 0;      // of the strips under the pictures
  std::vector<long> skippedLines_;  // the first kSvgSkippedLinesShown skipped rows' lines
  std::optional<std::ostream::pos_type> heightField_;  // where the root's height is written
  std::optional<std::ostream::pos_type> closingTag_;   // where the last closing tag begins
};

// The height of a document with no culvert.
inline constexpr long long kSvgNoCulvertsHeight = 40;

// How many skipped rows the strip of skipped rows gives the lines of: "and N more" after them.
inline constexpr std::size_t kSvgSkippedLinesShown = 10;

// The characters kept in the root's start tag for its height, when it is written in place.
inline constexpr std::size_t kSvgRootHeightField = 32;

// The start of a standalone document of stacked pictures (XML declaration, root element). The
// root has no height unless reserveHeight: then kSvgRootHeightField blanks, just before the
// tag's closing ">\n", stand in for svgRootHeight to be written over.
void writeSvgDocumentBegin(std::ostream& out, bool reserveHeight);
// The root element's end.
void writeSvgDocumentEnd(std::ostream& out);
// The root's height attribute for a document `height` units high, exactly kSvgRootHeightField
// characters, to write over the blanks writeSvgDocumentBegin reserved.
std::string svgRootHeight(long long height);

// What the strip of skipped rows says: "3 rows skipped: lines 4, 17, 230", the lines given of
// at most kSvgSkippedLinesShown rows, then "and N more".
std::string skippedRowsText(const std::vector<long>& lines, long long count);

// The marks of a design table on the rating curve: each flow at the headwater it needs, and the
// road. Nothing for no design.
DesignMarks designMarks(const CulvertDesign* design);

}  // namespace culverts
