/*
 * Writes the first page of a screening report as one HTML section, and the style sheet for that
 * page and the printed margins. writeScreeningCover calls the helpers in page order; each reads
 * the cover it is given and appends to the stream, so the order of calls is the order on the page.
 * The failing and other lists feed both the chart and the table, while the totals arrive already
 * counted. Names and reasons are escaped for the place they stand in, but the method and the
 * skipped rows' table arrive as HTML and go out unchanged.
 */
#include "output/screening_cover.h"

#include <vector>

#include "output/css_text.h"
#include "output/html_text.h"
#include "output/report_cells.h"
#include "output/screening_chart.h"
#include "text/number_text.h"

namespace culverts {

namespace {

constexpr std::string_view kCoverName = "Culvert screening report";

// The style of the cover, and of the margins of every printed page; the sizes are the report's.
constexpr std::string_view kCoverStyle = R"css(
.cover .facts { width: auto; margin-top: 3mm; }
.cover .facts th { padding-right: 4mm; color: var(--muted); }
.cover .summary, .cover .criteria { margin: 3mm 0 0; line-height: 1.35; }
.cover .totals { margin-top: 3mm; }
.cover .totals td { text-align: center; font-size: 11pt; font-weight: bold; }
.cover .totals th { text-align: center; }
.cover .screening-chart { margin-top: 3mm; }
.cover .screened { margin-top: 4mm; table-layout: fixed; break-inside: auto; }
.cover .screened tr.fail td.status { color: var(--fault); font-weight: bold; }
.cover .screened thead th { text-align: left; }
.cover .screened thead th.num { text-align: right; }
.cover .skipped-rows { margin-top: 4mm; table-layout: fixed; break-inside: auto; }
.cover .skipped-rows thead th { text-align: left; }
)css";

// Ends with its own semicolon and follows each content declaration in writeScreeningStyle, so the
// three margin boxes share one font.
constexpr std::string_view kMarginFont =
    "font: 7.5pt \"Liberation Sans\", Arial, Helvetica, \"Nimbus Sans\", \"DejaVu Sans\", "
    "sans-serif; color: #5b6672;";

// An empty value leaves no row, so writeHead can pass its fields untested. The name goes out
// unescaped and must already be valid HTML; the value is escaped.
void writeFact(std::ostream& out, std::string_view name, std::string_view value) {
  if (value.empty()) {
    return;
  }
  out << "<tr><th scope=\"row\">" << name << "</th><td>";
  writeHtmlText(out, value);
  out << "</td></tr>\n";
}

void writeHead(std::ostream& out, const ReportCover& cover) {
  out << "<header class=\"page-head\">\n<p class=\"report-name\">" << kCoverName << "</p>\n<h2>";
  // The heading falls back from the project to the inventory to a bare word: with no project and
  // an inventory named Route 9 it reads "Screening of Route 9".
  if (!cover.project.empty()) {
    writeHtmlText(out, cover.project);
  } else if (!cover.inventoryName.empty()) {
    out << "Screening of ";
    writeHtmlText(out, cover.inventoryName);
  } else {
    out << "Screening";
  }
  out << "</h2>\n</header>\n<table class=\"facts\">\n<tbody>\n";
  writeFact(out, "Project", cover.project);
  writeFact(out, "Engineer", cover.engineer);
  writeFact(out, "Date", cover.date);
  writeFact(out, "Inventory", cover.inventoryName);
  out << "</tbody>\n</table>\n";
}

// The criteria that are set are gathered first, so that the separator falls only between phrases:
// a headwater limit and a velocity limit without a freeboard are joined by a single "; ".
void writeCriteria(std::ostream& out, const ScreeningCriteria& criteria) {
  std::vector<std::string> parts;
  if (criteria.maxHwOverD) {
    parts.push_back("HW/D (the headwater above the inlet invert over the rise) at most " +
                    numberText(*criteria.maxHwOverD));
  }
  if (criteria.minFreeboardFt) {
    parts.push_back("a freeboard (the road less the headwater) of at least " +
                    numberText(*criteria.minFreeboardFt) + " ft");
  }
  if (criteria.maxOutletVelocityFps) {
    parts.push_back("an outlet velocity of at most " + numberText(*criteria.maxOutletVelocityFps) +
                    " ft/s");
  }
  out << "<p class=\"criteria\"><b>Criteria</b>, at each design flow: ";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    out << (i == 0 ? "" : "; ") << parts[i];
  }
  out << ". A value on its bound meets it. A culvert fails when any design flow misses any "
         "criterion; it is UNKNOWN when a criterion cannot be checked (a freeboard without a "
         "road, no design flow) and none fails, FAULT when a design value has a fault.</p>\n";
}

void writeTotals(std::ostream& out, const ScreeningTotals& totals) {
  out << "<table class=\"totals\">\n<caption>Totals</caption>\n";
  // The counts below match these headings by position alone, so a column added or moved must
  // change in both lists. The table body closed at the end is not opened here, which relies on
  // writeHeadings leaving it open.
  report::writeHeadings(out, {"READ", "RATED", "PASS", "FAIL", "FAULT", "UNKNOWN", "SKIPPED"});
  out << "<tr>";
  for (const long long count : {totals.read, totals.rated, totals.pass, totals.fail, totals.fault,
                                totals.unknown, totals.skipped}) {
    out << "<td>" << integerText(count) << "</td>";
  }
  out << "</tr>\n</tbody>\n</table>\n";
}

void writeChart(std::ostream& out, const ScreeningCover& cover) {
  std::vector<ChartedCulvert> charted;
  // The loop copies the spans, not the culverts, so the ids put in charted view the cover's own
  // strings and stay good while the chart is written.
  for (const auto list : {cover.failing, cover.others}) {
    for (const CoverCulvert& culvert : list) {
      if (culvert.hwOverD) {
        charted.push_back({culvert.id, *culvert.hwOverD, culvert.status});
      }
    }
  }
  // Taken before charted is moved from. With 12 culverts rated and 9 that have an HW/D, left is 3
  // and the caption mentions 3 culverts not shown; this needs totals that count the same culverts
  // as the two lists.
  const long long left = cover.totals.rated - static_cast<long long>(charted.size());
  if (charted.empty()) {
    out << "<p class=\"summary\">No culvert has a design flow to chart.</p>\n";
    return;
  }
  out << "<figure class=\"curve screening-chart\">\n";
  writeScreeningChart(out, std::move(charted), cover.setup.criteria.maxHwOverD);
  out << "\n<figcaption>HW/D of each culvert at its largest design flow, the failing ones as "
         "filled triangles";
  if (left > 0) {
    out << "; " << integerText(left) << (left == 1 ? " culvert" : " culverts")
        << " without one (a fault, no design flow) not shown";
  }
  out << "</figcaption>\n</figure>\n";
}

// The row's fail class is what lets kCoverStyle colour the status cell. A missing HW/D becomes a
// dash in a cell of its own, so the reasons stay under their heading.
void writeCulvertRow(std::ostream& out, const CoverCulvert& culvert) {
  const bool fails = culvert.status == ScreeningStatus::Fail;
  out << (fails ? "<tr class=\"fail\">" : "<tr>") << "<th scope=\"row\">";
  writeHtmlText(out, culvert.id);
  out << "</th><td class=\"status\">" << statusName(culvert.status) << "</td>";
  if (culvert.hwOverD) {
    report::writeNumber(out, *culvert.hwOverD);
  } else {
    out << "<td class=\"num\">&#8212;</td>";
  }
  out << "<td>";
  writeHtmlText(out, culvert.reasons);
  out << "</td></tr>\n";
}

void writeCulvertsTable(std::ostream& out, const ScreeningCover& cover) {
  if (cover.failing.empty() && cover.others.empty()) {
    out << "<p class=\"summary\">No culvert was rated.</p>\n";
    return;
  }
  // The first three columns take 76 mm together and the one without a width gets the rest, for the
  // reasons. Their order must stay that of the cells in writeCulvertRow.
  out << "<table class=\"screened\">\n<caption>Culverts <span class=\"key\">the failing ones "
         "first, then the others, each in the inventory's order; HW/D at the largest design "
         "flow</span></caption>\n<colgroup><col style=\"width: 40mm\"><col style=\"width: "
         "20mm\"><col style=\"width: 16mm\"><col></colgroup>\n<thead><tr><th "
         "scope=\"col\">CULVERT</th><th scope=\"col\">STATUS</th><th scope=\"col\" "
         "class=\"num\">HW/D</th><th scope=\"col\">REASONS</th></tr></thead>\n<tbody>\n";
  for (const auto list : {cover.failing, cover.others}) {
    for (const CoverCulvert& culvert : list) {
      writeCulvertRow(out, culvert);
    }
  }
  out << "</tbody>\n</table>\n";
}

}  // namespace

void writeScreeningCover(std::ostream& out, const ScreeningCover& cover) {
  out << "<section class=\"culvert cover\">\n";
  writeHead(out, cover.setup.cover);
  out << "<p class=\"summary\">" << cover.method << "</p>\n";
  writeCriteria(out, cover.setup.criteria);
  writeTotals(out, cover.totals);
  writeChart(out, cover);
  writeCulvertsTable(out, cover);
  if (cover.skippedTable.empty()) {
    out << "<p class=\"summary\">No row was skipped.</p>\n";
  } else {
    out << cover.skippedTable;
  }
  out << "</section>\n";
}

void writeScreeningStyle(std::ostream& out, const ReportCover& cover) {
  // The same preference as the heading in writeHead. An HTML style element does not decode
  // character references, so the name is quoted as a CSS string here rather than escaped as on the
  // cover.
  const std::string_view name = cover.project.empty() ? cover.inventoryName : cover.project;
  out << "<style>" << kCoverStyle << "@page {\n  @top-left { content: ";
  writeCssString(out, name);
  out << "; " << kMarginFont << " }\n  @top-right { content: ";
  // Without a date the comma goes too, leaving the report's name alone.
  writeCssString(out, cover.date.empty() ? std::string(kCoverName)
                                         : std::string(kCoverName) + ", " + cover.date);
  out << "; " << kMarginFont
      << " }\n  @bottom-right { content: \"Page \" counter(page) \" of \" "
         "counter(pages); "
      << kMarginFont << " }\n}\n</style>\n";
}

}  // namespace culverts
