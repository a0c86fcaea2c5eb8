#include "output/html_writer.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "output/html_text.h"
#include "output/kept_cells_table.h"
#include "output/report_style.h"
#include "output/report_tables.h"
#include "text/number_text.h"

namespace culverts {

namespace {

constexpr std::string_view kReportName = "Culvert rating report";

// The method and its limits, in a short paragraph each, under every culvert's tables.
constexpr std::string_view kMethod = R"html(<div class="pair explained">
<div class="method">
<h3>Method</h3>
<p>At each headwater elevation HW the barrel can pass two flows; the smaller controls (equal
flows count as inlet control). <b>Inlet control</b> treats the inlet as a submerged orifice:
Q<sub>I</sub> = C<sub>i</sub>&#8239;A&#8239;&#8730;(2g&#8239;(HW&#8239;&#8722;&#8239;X<sub>i</sub>)).
<b>Outlet control</b> treats the barrel as flowing full, its Manning friction and its entrance and
exit losses gathered into K = L&#8239;(n&#8239;&#247;&#8239;(1.486&#8239;A&#8239;R<sup>2/3</sup>))&#178;
+ K<sub>e</sub>&#8239;&#247;&#8239;(2g&#8239;A&#178;), the head lost at 1&#160;cfs: Q<sub>O</sub>
is the flow of an equivalent pipe of the same K (n&#160;0.01, 1000&#160;ft long, diameter Y),
within a few parts in ten million of
&#8730;((HW&#8239;&#8722;&#8239;X<sub>o</sub>)&#8239;&#247;&#8239;K). 2g&#160;=&#160;64.4&#160;ft/s&#178;.
A design flow needs the higher of the two headwaters at which the forms pass it.</p>
</div>
<div class="method">
<h3>Limits</h3>
<p><b>Full-barrel flow only:</b> partly full flow and critical depth at the outlet are not
modelled. <b>The orifice form assumes a submerged inlet:</b> flows at headwaters less than 1.2
diameters above the inlet invert (noted inlet-unsubmerged) are rough. <b>No roadway
overflow:</b> flow over the road is not modelled; a headwater above the road (noted overtops) is
one the culvert alone cannot pass below it.</p>
</div>
</div>
)html";

// The same, in one paragraph, for a screening report's cover.
constexpr std::string_view kMethodSummary =
    "<b>Method and limits.</b> Each culvert is rated by the orifice method: inlet control treats "
    "the inlet as a submerged orifice, outlet control the barrel as flowing full with its Manning "
    "friction and its entrance and exit losses; at each headwater the smaller flow controls, and a "
    "design flow needs the higher of the two headwaters at which they pass it. Partly full flow "
    "and critical depth at the outlet are not modelled; flows at headwaters less than 1.2 "
    "diameters above the inlet invert are rough; flow over the road is not modelled, so a "
    "headwater above the road is one the culvert alone cannot pass below it.";

// barrel: the line under the id, as HTML.
void writePageHead(std::ostream& out, std::string_view id, std::string_view barrel) {
  out << "<header class=\"page-head\">\n<p class=\"report-name\">" << kReportName
      << "</p>\n<h2>Culvert ";
  writeHtmlText(out, id);
  out << "</h2>\n<p class=\"barrel\">" << barrel << "</p>\n</header>\n";
}

std::string circularBarrel(const CulvertInput& input) {
  return "Circular barrel, " + std::string(NumberText(input.diameter).view()) + " in diameter, " +
         std::string(NumberText(input.length).view()) + " ft long";
}

// Each warning on a highlighted line of its own under the page's heading, where a reviewer sees it
// before the numbers it is about.
void writeWarnings(std::ostream& out, const std::vector<std::string>& warnings) {
  if (warnings.empty()) {
    return;
  }
  out << "<div class=\"warnings\">\n";
  for (const std::string& warning : warnings) {
    out << "<p><b>Warning:</b> ";
    writeHtmlText(out, warning);
    out << "</p>\n";
  }
  out << "</div>\n";
}

// "1 row", "2 rows".
std::string counted(long long count, std::string_view thing) {
  return std::to_string(count) + ' ' + std::string(thing) + (count == 1 ? "" : "s");
}

// A text cell, or a dash for an empty text.
void writeTextCell(std::ostream& out, std::string_view text) {
  out << "<td>";
  if (text.empty()) {
    out << "&#8212;";
  } else {
    writeHtmlText(out, text);
  }
  out << "</td>";
}

void writeSkippedRow(std::ostream& out, const SkippedLine& row) {
  out << "<tr><th scope=\"row\">" << row.line << "</th>";
  writeTextCell(out, row.id);
  writeTextCell(out, row.column);
  writeTextCell(out, row.reason);
  out << "</tr>\n";
}

// The style sheet is written before the report knows it is an inventory's, and is the same for
// every report: what this table needs besides it is on its elements. It may run over several
// pages, where the sheet keeps a table whole; its columns have widths of their own, so that a long
// id breaks in its cell rather than crowding out the reasons; its headings are text, to the left,
// where the sheet sets numbers' headings to the right.
constexpr std::string_view kSkippedTableStart =
    "<table class=\"skipped-rows\" style=\"margin-top: 4mm; table-layout: fixed; break-inside: "
    "auto\">\n<caption>Skipped rows <span class=\"key\">not rated; each reason as standard error "
    "gives it</span></caption>\n<colgroup><col style=\"width: 15mm\"><col "
    "style=\"width: 40mm\"><col style=\"width: 28mm\"><col></colgroup>\n<thead><tr><th "
    "scope=\"col\">LINE</th><th scope=\"col\" style=\"text-align: left\">ID</th><th "
    "scope=\"col\" style=\"text-align: left\">COLUMN</th><th scope=\"col\" style=\"text-align: "
    "left\">REASON</th></tr></thead>\n<tbody>\n";

// The last page of an inventory's report: a sheet like a culvert's, with the counts as its
// heading's line and the skipped rows' table (`rows`, as writeSkippedRow wrote them).
void writeRowsPage(std::ostream& out, const InventoryCounts& counts, std::string_view rows) {
  out << "<section class=\"culvert inventory-rows\">\n<header class=\"page-head\">\n"
         "<p class=\"report-name\">"
      << kReportName << "</p>\n<h2>Rows of the inventory</h2>\n<p class=\"barrel\">"
      << counted(counts.read(), "row") << " read: " << counted(counts.rated, "culvert")
      << " rated, " << counted(counts.skipped, "row") << " skipped</p>\n</header>\n";
  if (rows.empty()) {
    out << "<p>No row was skipped.</p>\n</section>\n";
    return;
  }
  out << kSkippedTableStart << rows << "</tbody>\n</table>\n</section>\n";
}

}  // namespace

HtmlWriter::HtmlWriter(std::ostream& out, CurvePicture picture)
    : HtmlWriter(out, std::move(picture),
                 "the inputs, the quantities worked out on the way, the rating, the design flows "
                 "when given, and the rating curve",
                 kMethodSummary) {}

HtmlWriter::HtmlWriter(std::ostream& out, CurvePicture picture, std::string_view pageContents,
                       std::string_view methodSummary)
    : out_(out),
      picture_(std::move(picture)),
      pageContents_(pageContents),
      methodSummary_(methodSummary) {}

void HtmlWriter::beginDocument() {
  const DocumentSetup& setup = documentSetup();
  if (setup.screened && setup.criteria.any()) {
    screening_.emplace();
  }
  out_ << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>"
       << kReportName << "</title>\n<style>" << kReportStyle << "</style>\n";
  if (screening_) {
    writeScreeningStyle(out_, setup.cover);
  }
  out_ << "</head>\n<body>\n"
       << "<header class=\"report-head\">\n<h1>" << kReportName
       << "</h1>\n<p>One page per culvert: " << pageContents_ << ".</p>\n</header>\n<main>\n";
}

void HtmlWriter::writeCulvert(std::string_view id, const CulvertTables& tables) {
  writePage(id, tables.rating, tables.designTable(), tables.warnings);
}

void HtmlWriter::writeSkipped(const SkippedLine& row) {
  if (screening_) {
    screening_->countSkipped();
  }
  std::ostringstream cells;
  writeSkippedRow(cells, row);
  skippedRows_ += cells.str();
}

void HtmlWriter::writeSummary(const InventoryCounts& counts) {
  summarized_ = true;
  if (screening_) {
    return;  // the cover counts the rows and holds the skipped ones
  }
  writeRowsPage(out_, counts, skippedRows_);
  skippedRows_.clear();
}

void HtmlWriter::endDocument() {
  if (screening_) {
    const std::string skippedTable =
        skippedRows_.empty()
            ? std::string()
            : std::string(kSkippedTableStart) + skippedRows_ + "</tbody>\n</table>\n";
    writeScreeningCover(out_, {documentSetup(), methodSummary_, screening_->totals(),
                               screening_->failing(), screening_->others(), skippedTable});
    screening_->writePages(out_);
  } else if (!anyCulvert_ && !summarized_) {
    out_ << "<p class=\"none\">No culvert was rated.</p>\n";
  }
  out_ << "</main>\n</body>\n</html>\n";
}

void HtmlWriter::writePage(std::string_view id, const CulvertRating& rating,
                           const CulvertDesign* design, const std::vector<std::string>& warnings) {
  beginPage(id, circularBarrel(rating.input), warnings);
  std::ostream& page = out();
  page << (hasLongNumbers(rating) ? "<div class=\"tables wide\">" : "<div class=\"tables\">")
       << "\n<div class=\"given\">\n";
  writeInputsTable(page, rating.input);
  writeKeptCells(page);
  writeWorkedQuantities(page, rating);
  page << "</div>\n";
  writeRatingTable(page, rating);
  page << "</div>\n";
  if (design != nullptr) {
    writeDesignTable(page, *design);
  }
  if (picture_) {
    page << "<figure class=\"curve\">\n";
    picture_(page, id, rating, design);
    page << "\n<figcaption>Rating curve: headwater elevation against flow</figcaption>\n"
            "</figure>\n";
  }
  endPage(kMethod);
}

void HtmlWriter::beginPage(std::string_view id, std::string_view barrel,
                           const std::vector<std::string>& warnings) {
  anyCulvert_ = true;
  if (screening_) {
    screening_->beginCulvert(id, culvertExtras().screening);
  }
  std::ostream& page = out();
  page << "<section class=\"culvert\">\n";
  writePageHead(page, id, barrel);
  writeWarnings(page, warnings);
}

void HtmlWriter::endPage(std::string_view method) {
  out() << method << "</section>\n";
  if (screening_) {
    screening_->endCulvert();
  }
}

void HtmlWriter::writeKeptCells(std::ostream& page) const {
  writeKeptCellsTable(page, documentSetup().keptColumns, culvertExtras().keptCells);
}

}  // namespace culverts
