#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "output/rating_writer.h"
#include "output/screening_pages.h"

namespace culverts {

// Draws a culvert's rating curve into the report: one <svg> element with a viewBox (so the page
// can scale it), and nothing before or after it (no XML declaration). The design is null when no
// design flows are given.
using CurvePicture = std::function<void(std::ostream& out, std::string_view id,
                                        const CulvertRating& rating, const CulvertDesign* design)>;

// One self-contained HTML5 document (styles inline, no script, nothing fetched) that a browser
// shows and prints, each culvert from the top of a printed page (A4 or US Letter, portrait): the
// heading and the culvert's warnings, highlighted, the nine inputs as used, the quantities worked
// out on the way (to every digit, so a reviewer can recompute the table), the rating table with
// two decimals as on the screen, the design table when design flows are given, the rating curve,
// and the method and its limits. A culvert without design flows takes one page; a picture that
// does not fit under the tables starts the next page whole, at its own size. A fault is shown as
// a fault after the rows rated before it. Each culvert is written as it comes: nothing of it is
// kept. An inventory's report ends in a page of its rows: how many were read, rated and skipped,
// and a table of the skipped rows (whose text is kept until then). Each culvert's page shows the
// inventory's kept columns under its inputs.
//
// A screened document with criteria is a screening report: it opens with a cover page
// (writeScreeningCover) and prints the project's name and the page numbers on every page; the
// culverts' pages follow, the failing ones first, and the skipped rows are on the cover. Since the
// cover counts every culvert, each page is held as its HTML until the end (ScreeningPages).
class HtmlWriter : public RatingWriter {
 public:
  HtmlWriter(std::ostream& out, CurvePicture picture);

  void beginDocument() override;
  void writeCulvert(std::string_view id, const CulvertTables& tables) override;
  void writeSkipped(const SkippedLine& row) override;
  void writeSummary(const InventoryCounts& counts) override;
  void endDocument() override;

 protected:
  // pageContents: what the report's head says each page holds; methodSummary: the method and its
  // limits in one paragraph (as HTML), for a screening report's cover.
  HtmlWriter(std::ostream& out, CurvePicture picture, std::string_view pageContents,
             std::string_view methodSummary);

  // Where a culvert's page is written: the document, or in a screening report the page held
  // until the end.
  std::ostream& out() { return screening_ ? screening_->page() : out_; }
  // The inventory's kept columns and the culvert's cells of them, as a table.
  void writeKeptCells(std::ostream& page) const;
  // A culvert's page up to its tables: the page's head (the id, and the barrel's line, as HTML)
  // and the culvert's warnings.
  void beginPage(std::string_view id, std::string_view barrel,
                 const std::vector<std::string>& warnings);
  // The method and its limits (as HTML), and the page's end.
  void endPage(std::string_view method);

 private:
  void writePage(std::string_view id, const CulvertRating& rating, const CulvertDesign* design,
                 const std::vector<std::string>& warnings);

  std::ostream& out_;
  CurvePicture picture_;
  std::string_view pageContents_;
  std::string_view methodSummary_;
  std::optional<ScreeningPages> screening_;  // in a screening report only
  bool anyCulvert_ = false;
  std::string skippedRows_;  // the skipped rows' table rows so far
  bool summarized_ = false;  // the page of the inventory's rows is written
};

}  // namespace culverts
