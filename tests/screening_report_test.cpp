// The html format's screening report, built from screenings made by hand: what its cover counts
// and lists, the order of its pages, its chart read back as values through a real XML parser, and
// the escaping of what an inventory and a command line give it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hydraulics/culvert_tables.h"
#include "output/output_formats.h"
#include "output/rating_writer.h"
#include "tests/support/level_culvert.h"
#include "tests/support/performance_tables.h"
#include "tests/svg_chart.h"

namespace culverts {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;
using testing_support::parseXml;
using testing_support::XmlElement;

// Makes a screening by hand. Without `hwOverD`, `largestFlow` stays empty, and such a culvert gets
// no mark on the cover's chart. With it, the flow of 180, the inlet control and the headwater of
// 104 are the same for every culvert, so only the ratio tells them apart.
ScreeningResult screened(ScreeningStatus status, std::optional<double> hwOverD,
                         std::vector<std::string> reasons = {}) {
  ScreeningResult result;
  result.status = status;
  result.reasons = std::move(reasons);
  if (hwOverD) {
    result.largestFlow = ScreenedValues{180, FlowControl::Inlet, 104, *hwOverD, {}, {}};
  }
  return result;
}

// `orificeReport` hands the writer the address of `result`, so the vector of these must neither
// resize nor go away before `endDocument` returns.
struct ScreenedCulvert {
  std::string id;
  ScreeningResult result;
};

// Culverts of every status, the failing ones among the others, and two skipped rows.
std::vector<ScreenedCulvert> mixedCulverts() {
  using enum ScreeningStatus;
  // Two pass, two fail, one fault and two unknown: the tests' counts rest on this. C-2 and C-5
  // stand after passing culverts so that moving the failing ones to the front shows. C-6 is
  // exactly on the bound of 1.5 and passes. C-3 and C-7 have no HW/D.
  return {
      {"C-1", screened(Pass, 0.8)},
      {"C-2", screened(Fail, 1.62, {"hw/d 1.62 > 1.5 at 180 cfs"})},
      {"C-3", screened(Fault, {}, {"arithmetic fault: diameter 0 gives no pipe section"})},
      {"C-4", screened(Unknown, 1.1, {"freeboard unknown: no road"})},
      {"C-5",
       screened(Fail, 2.4, {"hw/d 2.4 > 1.5 at 180 cfs", "freeboard 0.53 ft < 1 ft at 180 cfs"})},
      {"C-6", screened(Pass, 1.5)},
      {"C-7", screened(Unknown, {}, {"hw/d unknown: no design flow"})},
  };
}

// `screened` is set even when `criteria` is empty; a test that wants an unscreened report clears
// it afterwards.
DocumentSetup setupWith(ScreeningCriteria criteria,
                        DocumentMethod method = DocumentMethod::Orifice) {
  DocumentSetup setup;
  setup.method = method;
  setup.screened = true;
  setup.criteria = criteria;
  setup.cover = {"Route 9", "A. Engineer", "2025-03-14", "county.csv"};
  return setup;
}

// The bounds go by position: HW/D, then freeboard in ft, then outlet velocity in ft/s, with
// `nullopt` for one not asked for. The reasons in `mixedCulverts` are worded for these two bounds.
const ScreeningCriteria kHwOverD{1.5, 1, std::nullopt};

// The whole report of the culverts and `skipped` skipped rows, by the default method.
std::string orificeReport(const DocumentSetup& setup, const std::vector<ScreenedCulvert>& culverts,
                          int skipped = 0, std::span<const std::string> cells = {}) {
  // Declared before the writer, which writes to it, so that it is destroyed after the writer.
  std::ostringstream out;
  const std::unique_ptr<RatingWriter> writer =
      findOutputFormat("html")->makeWriter(out, DocumentTable::Rating);
  writer->setDocumentSetup(setup);
  writer->beginDocument();
  // Every culvert gets the same tables, which need not agree with its hand-made screening.
  const CulvertTables tables = computeTables(testing_support::kLevelCulvert);
  const ScreeningResult skippedResult = skippedScreening("id is empty");
  for (std::size_t i = 0; i < culverts.size(); ++i) {
    // Extras belong to the row written next, so they are set before each `writeCulvert` and
    // `writeSkipped`.
    writer->setCulvertExtras({cells, &culverts[i].result});
    writer->writeCulvert(culverts[i].id, tables);
    if (static_cast<int>(i) < skipped) {
      writer->setCulvertExtras({{}, &skippedResult});
      writer->writeSkipped({static_cast<long>(100 + i), "", "id", "id is empty"});
    }
  }
  writer->writeSummary({static_cast<long long>(culverts.size()), skipped});
  writer->endDocument();
  return out.str();
}

// The text between the first `start` and the `end` after it.
std::string between(const std::string& text, std::string_view start, std::string_view end) {
  // Both markers are kept in the result: "<b>" and "</b>" in "a<b>c</b>" give "<b>c</b>", from 1,
  // to 5, length 5 - 1 + 4 = 8. A missing `start` gives an empty string, a missing `end` the rest
  // of the text. The search for `end` begins at `start` itself, so `end` must not occur inside
  // `start`.
  const std::size_t from = text.find(start);
  if (from == std::string::npos) {
    return {};
  }
  const std::size_t to = text.find(end, from);
  return text.substr(from, to == std::string::npos ? std::string::npos : to - from + end.size());
}

// Gives the first capture group of each match, so a pattern needs one; any other grouping in it
// has to be non-capturing. The regex is a named local because the iterators refer to it while they
// run.
std::vector<std::string> matches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex expression(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), expression);
       it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

// Empty when the report has no cover. It stops at the first section end tag, so it counts on no
// section being nested in the cover.
std::string cover(const std::string& report) {
  return between(report, "<section class=\"culvert cover\">", "</section>");
}

// Nine rows read are the seven rated and the two skipped; the faulted culvert and the unknown ones
// count as rated too.
TEST(Screened, CoverCountsStatuses) {
  const std::string report = orificeReport(setupWith(kHwOverD), mixedCulverts(), 2);
  const std::string totals = between(cover(report), "<table class=\"totals\">", "</table>");
  // read, rated, pass, fail, fault, unknown, skipped
  EXPECT_THAT(matches(totals, "<td>([0-9]+)</td>"), ElementsAre("9", "7", "2", "2", "1", "2", "2"));
  EXPECT_THAT(matches(between(cover(report), "skipped-rows", "</table>"),
                      "<tr><th scope=\"row\">([0-9]+)</th>"),
              ElementsAre("100", "101"));
  // The cover has the skipped rows: no page of the inventory's rows at the end.
  EXPECT_THAT(report, Not(HasSubstr("Rows of the inventory")));
}

// Only failing culverts move to the front. Among themselves, and among the rest, the inventory's
// order stays, so the fault C-3 keeps its place after C-1. The cover's table and the pages must
// agree on this order.
TEST(Screened, FailingFirst) {
  const std::string report = orificeReport(setupWith(kHwOverD), mixedCulverts(), 1);
  const std::vector<std::string> order{"C-2", "C-5", "C-1", "C-3", "C-4", "C-6", "C-7"};
  EXPECT_THAT(matches(between(cover(report), "<table class=\"screened\">", "</table>"),
                      "<tr(?: class=\"fail\")?><th scope=\"row\">([^<]*)</th>"),
              ElementsAreArray(order));
  EXPECT_THAT(matches(report, "<h2>Culvert ([^<]*)</h2>"), ElementsAreArray(order));
  // The cover before every culvert's page.
  EXPECT_LT(report.find("class=\"culvert cover\""), report.find("<h2>Culvert "));
  // The table's own figure has two decimals, 2.40, while the reason keeps its text, 2.4. Several
  // reasons share one cell, joined by "; ".
  EXPECT_THAT(cover(report), HasSubstr("<td class=\"status\">FAIL</td><td class=\"num\">2.40</td>"
                                       "<td>hw/d 2.4 &gt; 1.5 at 180 cfs; freeboard 0.53 ft &lt; 1 "
                                       "ft at 180 cfs</td>"));
}

// A mark read back from the chart: its status by its class, its place.
struct ChartMark {
  // What follows "mark " in the class: "pass", "fail" or "other".
  std::string status;
  std::string shape;  // the element it is drawn as
  std::string title;
  double x = 0;
  double y = 0;
};

struct ReadChart {
  std::vector<std::pair<double, double>> ticks;  // value, y
  std::vector<ChartMark> marks;
  // Empty when the chart draws no line for an allowed HW/D.
  std::optional<double> allowedY;
  std::string allowedLabel;

  // The value at a height, between the ticks drawn.
  double valueAt(double y) const {
    // Reads the scale as linear through the first and last ticks, and goes on beyond them. With
    // ticks 0 at y 200 and 2 at y 100, y 150 gives 0 + (-50 / -100) * 2 = 1. It needs two ticks at
    // different heights.
    const auto& [low, lowY] = ticks.front();
    const auto& [high, highY] = ticks.back();
    return low + (y - lowY) / (highY - lowY) * (high - low);
  }
};

// Both start as NaN, so a transform that cannot be read fails the nearness checks instead of
// passing for a place at 0.
std::pair<double, double> translation(const XmlElement& element) {
  double x = NAN;
  double y = NAN;
  std::sscanf(element.attribute("transform").c_str(), "translate(%lf %lf)", &x, &y);
  return {x, y};
}

// Walks the tree depth first and adds to `chart` in document order, which makes the first and last
// ticks drawn the ends that `valueAt` uses.
void readElements(const XmlElement& element, ReadChart& chart) {
  const std::string type = element.attribute("class");
  if (type == "hw-tick") {
    for (const XmlElement& child : element.children) {
      if (child.name == "text") {
        // The height is that of the tick's group, not of its label, which may be set off from it.
        chart.ticks.push_back({std::stod(child.text), translation(element).second});
      }
    }
  } else if (type.starts_with("mark ")) {
    // A mark's first child holds its title and its last child is the shape drawn; 5 is the length
    // of "mark ".
    ChartMark mark{type.substr(5), element.children.back().name, element.children.front().text};
    std::tie(mark.x, mark.y) = translation(element);
    chart.marks.push_back(mark);
  } else if (type == "allowed") {
    // The line is the group's first child and its label the last.
    chart.allowedY = element.children.front().number("y1");
    chart.allowedLabel = element.children.back().text;
  }
  for (const XmlElement& child : element.children) {
    readElements(child, chart);
  }
}

// Failures are reported with `EXPECT`, since `ASSERT` cannot be used in a function that returns a
// value. The chart then comes back empty, so a caller checks the ticks before calling `valueAt`.
ReadChart readCoverChart(const std::string& report) {
  const std::string svg = between(cover(report), "<svg ", "</svg>");
  const testing_support::ParsedXml parsed = parseXml(svg);
  EXPECT_TRUE(parsed.root) << parsed.error;
  ReadChart chart;
  if (parsed.root) {
    readElements(*parsed.root, chart);
  }
  return chart;
}

TEST(Screened, ChartValuesSorted) {
  const ReadChart chart = readCoverChart(orificeReport(setupWith(kHwOverD), mixedCulverts()));
  ASSERT_GE(chart.ticks.size(), 2u);
  // Those with a largest design flow, lowest first; a fault and no design flow are not charted.
  const std::vector<std::pair<std::string, double>> expected = {
      {"C-1", 0.8}, {"C-4", 1.1}, {"C-6", 1.5}, {"C-2", 1.62}, {"C-5", 2.4}};
  ASSERT_EQ(chart.marks.size(), expected.size());
  // Sorted by x because the marks' order in the SVG need not be their order across the chart.
  std::vector<ChartMark> byPlace = chart.marks;
  std::sort(byPlace.begin(), byPlace.end(),
            [](const ChartMark& a, const ChartMark& b) { return a.x < b.x; });
  // The tolerance is the HW/D that 0.01 of the chart's height units stands for.
  const double resolution = std::abs(chart.valueAt(0) - chart.valueAt(0.01));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& [id, value] = expected[i];
    EXPECT_THAT(byPlace[i].title, HasSubstr(id + ": HW/D ")) << i;
    EXPECT_NEAR(chart.valueAt(byPlace[i].y), value, resolution) << id;
  }
  // The failing ones by a shape of their own, not a colour alone.
  for (const ChartMark& mark : chart.marks) {
    const bool fails = mark.title.starts_with("C-2") || mark.title.starts_with("C-5");
    EXPECT_EQ(mark.status, fails ? "fail" : (mark.title.starts_with("C-4") ? "other" : "pass"));
    EXPECT_EQ(mark.shape, fails ? "path" : (mark.title.starts_with("C-4") ? "rect" : "circle"));
  }
  ASSERT_TRUE(chart.allowedY);
  EXPECT_NEAR(chart.valueAt(*chart.allowedY), 1.5, resolution);
  EXPECT_EQ(chart.allowedLabel, "allowed 1.5");
}

// Without a bound on HW/D only the line goes: the five culverts with a ratio are still charted.
TEST(Screened, ChartWithoutHwLine) {
  const ReadChart chart =
      readCoverChart(orificeReport(setupWith({std::nullopt, 1, std::nullopt}), mixedCulverts()));
  EXPECT_EQ(chart.marks.size(), 5u);
  EXPECT_FALSE(chart.allowedY);
}

// One cell each for tags, an ampersand, both kinds of quote and nothing at all. They match the
// four kept columns of `hostileSetup` by position.
const std::vector<std::string> kHostileCells = {"<script>alert(\"x\")</script>", "Smith & Sons",
                                                "it's \"quoted\"", ""};

// An unscreened setup has no criteria either. The second column has an empty header, so its label
// in the report has to come from the other name, `column_7`.
DocumentSetup hostileSetup(bool screened) {
  DocumentSetup setup = setupWith(screened ? kHwOverD : ScreeningCriteria{});
  setup.screened = screened;
  setup.keptColumns = {{"road", "road"}, {"", "column_7"}, {"owner", "owner"}, {"note", "note"}};
  setup.cover.project = "Route \"9\" </style><script>x</script> \\ & co";
  return setup;
}

TEST(Screened, KeptCellsEscaped) {
  for (const bool screenedReport : {true, false}) {
    SCOPED_TRACE(screenedReport ? "screened" : "not screened");
    const std::string report =
        orificeReport(hostileSetup(screenedReport), {{"C-1", screened(ScreeningStatus::Pass, 1)}},
                      0, kHostileCells);
    // Checked over the whole report, so it covers the project's name as well as the cells.
    EXPECT_THAT(report, Not(HasSubstr("<script")));
    const std::string kept = between(report, "<table class=\"inputs kept\">", "</table>");
    EXPECT_THAT(matches(kept, "<tr><th scope=\"row\">([^<]*)</th>"),
                ElementsAre("road", "column_7", "owner", "note"));
    EXPECT_THAT(matches(kept, "<td class=\"text\">([^<]*)</td>"),
                ElementsAre("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;", "Smith &amp; Sons",
                            "it&#39;s &quot;quoted&quot;", ""));
  }
}

TEST(Screened, ProjectCssEscaped) {
  const std::string report = orificeReport(hostileSetup(true), {}, 0);
  // One style element for the margins, ended only by its own end tag.
  const std::string style = between(report, "<style>\n.cover", "</style>");
  // 8 is the length of the end tag, so the first "</style" must be the one that ends the cut.
  EXPECT_EQ(style.find("</style"), style.size() - 8);
  // In CSS an escape is a backslash, the character's hex code and a space that ends it: 22 is the
  // double quote, 3c and 3e the angle brackets, 2f the slash, 5c the backslash, 26 the ampersand.
  // Where two spaces follow a code, the second is the project's own.
  EXPECT_THAT(style, HasSubstr("@top-left { content: \"Route \\22 9\\22  \\3c \\2f style\\3e \\3c "
                               "script\\3e x\\3c \\2f script\\3e  \\5c  \\26  co\";"));
  EXPECT_THAT(style, HasSubstr("@bottom-right { content: \"Page \" counter(page) \" of \" "
                               "counter(pages);"));
  EXPECT_THAT(cover(report), HasSubstr("<p class=\"summary\">No culvert was rated.</p>"));
}

// Without criteria, or unscreened, a report is today's to the byte: the same as one made
// without a setup at all.
TEST(Screened, NoCriteriaUnchanged) {
  std::ostringstream plain;
  const std::unique_ptr<RatingWriter> writer =
      findOutputFormat("html")->makeWriter(plain, DocumentTable::Rating);
  writer->beginDocument();
  writer->writeCulvert("C-1", computeTables(testing_support::kLevelCulvert));
  writer->writeSkipped({100, "", "id", "id is empty"});
  writer->writeSummary({1, 1});
  writer->endDocument();
  const ScreeningResult rated = screened(ScreeningStatus::Rated, {});
  // Still marked as screened, with no bounds; the second setup has bounds but is not marked.
  // Either lack alone must leave out the cover and its project text.
  DocumentSetup noCriteria = setupWith({});
  EXPECT_EQ(orificeReport(noCriteria, {{"C-1", rated}}, 1), plain.str());
  DocumentSetup unscreened = setupWith(kHwOverD);
  unscreened.screened = false;
  EXPECT_EQ(orificeReport(unscreened, {{"C-1", rated}}, 1), plain.str());
}

// `writeSummary` is not called here, so the cover's totals must come from the culverts written.
// P-1 passes and is written first, which lets the pages show B-2 moved ahead of it.
TEST(Screened, PerformanceCover) {
  std::ostringstream out;
  const std::unique_ptr<RatingWriter> writer =
      findOutputFormat("html")->makeWriter(out, DocumentTable::Performance);
  DocumentSetup setup = setupWith({1.5, std::nullopt, 12}, DocumentMethod::Hds5);
  setup.keptColumns = {{"owner", "owner"}};
  writer->setDocumentSetup(setup);
  writer->beginDocument();
  const std::vector<std::string> cells = {"<b>county</b>"};
  const std::vector<ScreenedCulvert> culverts = {
      {"P-1", screened(ScreeningStatus::Pass, 0.79)},
      {"B-2",
       screened(ScreeningStatus::Fail, 1.9, {"outlet velocity 12.6 ft/s > 12 ft/s at 100 cfs"})}};
  for (const ScreenedCulvert& culvert : culverts) {
    writer->setCulvertExtras({cells, &culvert.result});
    writer->writePerformance(culvert.id, testing_support::pipePerformance());
  }
  writer->endDocument();
  const std::string report = out.str();
  EXPECT_THAT(cover(report), HasSubstr("rated by HDS-5"));
  EXPECT_THAT(cover(report), HasSubstr("an outlet velocity of at most 12 ft/s"));
  EXPECT_THAT(matches(report, "<h2>Culvert ([^<]*)</h2>"), ElementsAre("B-2", "P-1"));
  EXPECT_THAT(
      matches(between(cover(report), "<table class=\"totals\">", "</table>"), "<td>([0-9]+)</td>"),
      ElementsAre("2", "2", "1", "1", "0", "0", "0"));
  EXPECT_THAT(report, HasSubstr("<td class=\"text\">&lt;b&gt;county&lt;/b&gt;</td>"));
  EXPECT_EQ(readCoverChart(report).marks.size(), 2u);
}

}  // namespace
}  // namespace culverts
