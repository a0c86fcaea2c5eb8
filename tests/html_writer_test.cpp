/*
 * Checks the HTML written for rated culverts by searching the finished text for exact fragments,
 * not by comparing whole pages. Two tests call the text helpers directly; most others use a
 * fixture whose writer sends its page to a string stream and its chart to a stub that records each
 * call. Inputs go through computeTables before writeCulvert, so the expected numbers depend on the
 * hydraulic calculation as well as on the markup. The stream gathers everything a test writes, so
 * a search made after a second culvert also sees the first. Only the tests of the document's frame
 * call beginDocument and endDocument.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hydraulics/culvert_design.h"
#include "output/html_text.h"
#include "output/html_writer.h"
#include "tests/support/level_culvert.h"

namespace culverts {
namespace {

using testing::HasSubstr;
using testing::Not;

const CulvertInput& kLevel = testing_support::kLevelCulvert;
// Down from the inlet crown 103 to the inlet centre 102, then a fault at 101.875.
const CulvertInput kFaultsDownward{24, 100, 0.012, 1, 0.6, 100, 101, 0, -0.125};

// The picture a test writer draws: what it was given, so a test sees it was called and with what.
struct PictureCall {
  // A copy of its own, since the picture function is handed only a view of the id.
  std::string id;
  std::size_t rows = 0;
  bool withDesign = false;
};

class HtmlPage : public testing::Test {
 protected:
  // The lambda captures the fixture, so each drawing adds to this test's own calls.
  HtmlWriter writer{out, [this](std::ostream& picture, std::string_view id,
                                const CulvertRating& rating, const CulvertDesign* design) {
                      // A null design pointer means the culvert was written without design flows.
                      calls.push_back({std::string(id), rating.rows.size(), design != nullptr});
                      // Just enough markup for a test to find where in the page the picture
                      // landed.
                      picture << "<svg viewBox=\"0 0 10 10\"></svg>";
                    }};
  std::ostringstream out;
  std::vector<PictureCall> calls;

  // Returns all that the stream holds so far, earlier culverts and the document's head included,
  // not just this culvert's section. No design flows are asked for.
  std::string page(std::string_view id, const CulvertInput& input) {
    writer.writeCulvert(id, computeTables(input));
    return out.str();
  }
};

TEST(HtmlText, EscapesMarkupAndControls) {
  // In the fourth case C3 opens a two-byte sequence that "(" cannot continue, so C3 is shown as a
  // byte and the bracket kept. The last literal is split because "e" is a hex digit and would
  // otherwise be read as part of the \x9f escape.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C-17", "C-17"},
      {"<b>&\"'", "&lt;b&gt;&amp;&quot;&#39;"},
      {"a\tb\x01\x7f", "a\\x09b\\x01\\x7F"},
      // The page is UTF-8: a byte that is not is shown, as are the direction controls, which
      // would turn the page's own words around them.
      {"bad\xFF\xC3(", "bad\\xFF\\xC3("},
      {"gnol\xE2\x80\xAE ft\xE2\x81\xA6\xD8\x9C",
       "gnol\\xE2\\x80\\xAE ft\\xE2\\x81\\xA6\\xD8\\x9C"},
      {"Stra\xc3\x9f"
       "e",
       "Stra\xc3\x9f"
       "e"},
  };
  for (const auto& [text, escaped] : cases) {
    std::ostringstream out;
    writeHtmlText(out, text);
    EXPECT_EQ(out.str(), escaped) << text;
  }
}

TEST(HtmlText, TwoDecimalsAsOnTheScreen) {
  // A value that rounds to zero loses its sign. 0.125 is exact in binary, so rounding halves to
  // even would give 0.12 instead. The two long values mark the limit of the fixed form:
  // 1234567890123.25 takes 16 characters and stays, while 12345678901234.50 would take 17 and
  // falls back to the shortest text.
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "0.00"},
      {-0.0, "0.00"},
      {-0.001, "0.00"},
      {0.125, "0.13"},    // an exact half: away from zero
      {-0.125, "-0.13"},  // and below zero
      {2.675, "2.67"},    // stored just below the half
      {1.005, "1.00"},    // stored just below the half
      {138.25109168626628, "138.25"},
      {999999.996, "1000000.00"},  // longer than the screen's field, written whole
      {1234567890123.25, "1234567890123.25"},
      {12345678901234.5, "12345678901234.5"},  // 17 characters as fixed: shortest text instead
      {1e300, "1e+300"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(twoDecimals(value), text) << value;
  }
}

TEST_F(HtmlPage, ADocumentOfItsOwn) {
  writer.beginDocument();
  writer.endDocument();
  const std::string html = out.str();
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the page begins with this text.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">", 0),
            0u);
  EXPECT_THAT(html, HasSubstr("<style>"));
  EXPECT_THAT(html, HasSubstr("<p class=\"none\">No culvert was rated.</p>"));
  EXPECT_THAT(html, HasSubstr("</main>\n</body>\n</html>\n"));
}

TEST_F(HtmlPage, WritesEachCulvertAsItComes) {
  writer.beginDocument();
  // The section is already closed in the stream before the next culvert is written, so nothing of
  // it waits for endDocument.
  EXPECT_THAT(page("1", kLevel), testing::EndsWith("</section>\n"));
  EXPECT_THAT(page("2", kLevel), testing::EndsWith("</section>\n"));
  writer.endDocument();
  EXPECT_THAT(out.str(), Not(HasSubstr("No culvert")));
}

TEST_F(HtmlPage, HeadingAndInputsAsUsed) {
  // The braces fill the input by position: the seventh value, 98.2, is the inlet invert and the
  // last, 0, the headwater step.
  const std::string html =
      page("C-17 <east> & \"north\"", {24, 80, 0.013, 0.9, 0.62, 96.5, 98.2, 97, 0});
  EXPECT_THAT(html,
              HasSubstr("<h2>Culvert C-17 &lt;east&gt; &amp; &quot;north&quot;</h2>\n"
                        "<p class=\"barrel\">Circular barrel, 24 in diameter, 80 ft long</p>"));
  // The heading check would still pass if the raw id stood somewhere else in the page as well;
  // this one would not.
  EXPECT_THAT(html, Not(HasSubstr("<east>")));
  for (const std::string_view line :
       {"<tr><th scope=\"row\">DIAMETER (IN)</th><td class=\"num\">24</td></tr>",
        "<tr><th scope=\"row\">FRICTION COEFF (FT^1/6)</th><td class=\"num\">0.013</td></tr>",
        "<tr><th scope=\"row\">INV ELEV IN (FT)</th><td class=\"num\">98.2</td></tr>",
        // a step of 0 is taken as 1
        "<tr><th scope=\"row\">ELEV INCREMENT (FT)</th><td class=\"num\">1</td></tr>"}) {
    EXPECT_THAT(html, HasSubstr(line));
  }
}

// Every digit of the doubles the core works out, so that a reviewer can recompute the table.
TEST_F(HtmlPage, WorkedQuantities) {
  // The 36 in pipe gives D = 3 ft and R = D / 4 = 0.75. The area is 2.25 x 3.141592654 =
  // 7.0685834715, so its digits depend on pi as rounded there; a longer pi would change the
  // expected text.
  const std::string html = page("1", kLevel);
  for (const std::string_view row : {
           "Diameter <i>D</i></th><td class=\"num\">3</td><td class=\"unit\">ft</td>",
           "Full-pipe area <i>A</i></th><td class=\"num\">7.0685834715</td>",
           "Hydraulic radius <i>R</i></th><td class=\"num\">0.75</td>",
           "Inlet reference <i>X<sub>i</sub></i><span class=\"source\">centre of the outlet end"
           "</span></th><td class=\"num\">101.5</td>",
           "Outlet reference <i>X<sub>o</sub></i><span class=\"source\">outlet crown</span></th>"
           "<td class=\"num\">103</td>",
           "Loss coefficient <i>K</i></th><td class=\"num\">0.0005023109989566647</td>"
           "<td class=\"unit\">s<sup>2</sup>/ft<sup>5</sup></td>",
           "Equivalent diameter <i>Y</i></th><td class=\"num\">3.6009479877673387</td>",
       }) {
    EXPECT_THAT(html, HasSubstr(row));
  }
  EXPECT_THAT(html, Not(HasSubstr("could not be worked out")));
}

TEST_F(HtmlPage, WhatCouldNotBeWorkedOut) {
  struct Case {
    CulvertInput input;
    std::string shown;
  };
  // Each case fails one step later. Diameter 0 has no section at all; -36 gets past the section
  // but has a negative radius, so K and Y fail; with no loss K is a valid 0 and only Y fails. That
  // last input stands twice because each case looks for one fragment.
  const std::vector<Case> cases = {
      {{0, 100, 0.012, 1, 0.6, 100, 100, 100, 1},
       "<td class=\"num\">&#8212;</td><td class=\"unit\">ft</td></tr>\n"
       "<tr class=\"unworked\"><td colspan=\"3\">The pipe section could not be worked out: "
       "arithmetic fault: diameter 0 gives no pipe section (division by zero)</td></tr>"},
      {{-36, 100, 0.012, 1, 0.6, 100, 100, 100, 1},
       "<tr class=\"unworked\"><td colspan=\"3\">K and Y could not be worked out: arithmetic "
       "fault: diameter -36 gives a negative hydraulic radius"},
      {{36, 0, 0.012, 0, 0.6, 100, 100, 100, 1},
       "Loss coefficient <i>K</i></th><td class=\"num\">0</td>"},
      {{36, 0, 0.012, 0, 0.6, 100, 100, 100, 1},
       "<tr class=\"unworked\"><td colspan=\"3\">Y could not be worked out: arithmetic fault: "
       "the barrel has no loss"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    // A local stream and writer for each case, so a fragment from an earlier case cannot satisfy a
    // later one.
    HtmlWriter writer(out, {});
    writer.writeCulvert("1", computeTables(c.input));
    EXPECT_THAT(out.str(), HasSubstr(c.shown)) << c.input.diameter;
  }
}

TEST_F(HtmlPage, RatingRowsControllingInBold) {
  const std::string html = page("1", kLevel);
  // The smaller flow controls. Headwater 103 is level with the outlet crown, so outlet control
  // passes 0.00 against the inlet's 41.68, and the bold class goes on the zero.
  EXPECT_THAT(html, HasSubstr("<tr><td class=\"num\">103.00</td><td class=\"num\">41.68</td>"
                              "<td class=\"num controls\">0.00</td><td class=\"control\"><abbr "
                              "title=\"outlet control\">OC</abbr></td><td class=\"num\">0.00</td>"
                              "<td class=\"notes\">inlet-unsubmerged</td></tr>\n"
                              "<tr><td class=\"num\">104.00</td>"));
  // At 118 the outlet would pass sqrt((118 - 103) / K) = 172.81, more than the inlet's 138.25, so
  // the bold class moves to the inlet column.
  EXPECT_THAT(html, HasSubstr("<tr><td class=\"num\">118.00</td><td class=\"num controls\">138.25"
                              "</td><td class=\"num\">172.81</td><td class=\"control\"><abbr "
                              "title=\"inlet control\">IC</abbr></td><td class=\"num\">138.25</td>"
                              "<td class=\"notes\"></td></tr>\n</tbody>\n</table>"));
  EXPECT_THAT(html, Not(HasSubstr("class=\"fault\"")));
  EXPECT_THAT(html, HasSubstr("<div class=\"tables\">"));
}

TEST_F(HtmlPage, LongNumbersTakeTheWidth) {
  const std::string html = page("huge", {1e5, 1e6, 0.024, 1.5, 0.6, 50, 51, 55, 1});
  EXPECT_THAT(html, HasSubstr("<div class=\"tables wide\">"));
  EXPECT_THAT(html, HasSubstr("<td class=\"num long\">16951806050.05</td>"));
}

TEST_F(HtmlPage, FaultPartWayAfterTheRows) {
  const std::string html = page("1", kFaultsDownward);
  const std::size_t tableEnd = html.find("<td class=\"num\">102.00</td>");
  const std::size_t fault = html.find(
      "</tbody>\n</table>\n<div class=\"fault\" role=\"alert\"><p class=\"fault-head\">The rating "
      "ended at headwater 101.875 ft</p>\n<p class=\"fault-report\">arithmetic fault: headwater "
      "101.875 is below the centre of the inlet end 102 (square root of a negative number)</p>"
      "</div>");
  // Both must be found before they are compared: npos is the greatest size_t, so a missing fault
  // would pass the order check below.
  ASSERT_NE(tableEnd, std::string::npos);
  ASSERT_NE(fault, std::string::npos);
  EXPECT_LT(tableEnd, fault);
  // 101.88 is the faulted headwater at two decimals. Its absence shows that the headwater got no
  // row and that the message keeps its full digits.
  EXPECT_THAT(html, Not(HasSubstr("101.88")));
}

TEST_F(HtmlPage, FaultBeforeTheFirstRow) {
  const std::string html = page("1", {0, 100, 0.012, 1, 0.6, 100, 100, 100, 1});
  EXPECT_THAT(html, HasSubstr("<div class=\"rating\">\n<p class=\"table-title\">Rating table</p>\n"
                              "<div class=\"fault\" role=\"alert\"><p class=\"fault-head\">No "
                              "headwater could be rated</p>"));
  // With no rows, the fault takes the place of the table instead of following an empty one.
  EXPECT_THAT(html, Not(HasSubstr("rating-table")));
}

TEST_F(HtmlPage, DesignOvertoppingMarked) {
  const std::vector<double> flows = {50, 100};
  writer.writeCulvert("1", computeTables(kLevel, DesignRequest{flows, 110}));
  const std::string html = out.str();
  EXPECT_THAT(html, HasSubstr("road (allowable headwater) at 110 ft"));
  // For a design flow the higher headwater controls, the reverse of the rating's smaller flow:
  // 104.26 for the outlet against 103.66. The freeboard is 110 - 104.26 = 5.74.
  EXPECT_THAT(html, HasSubstr("<tr><td class=\"num\">50.00</td><td class=\"num\">103.66</td>"
                              "<td class=\"num controls\">104.26</td><td class=\"control\"><abbr "
                              "title=\"outlet control\">OC</abbr></td><td class=\"num\">104.26</td>"
                              "<td class=\"num\">1.42</td><td class=\"num\">5.74</td>"
                              "<td class=\"notes\"></td></tr>"));
  EXPECT_THAT(html, HasSubstr("<tr class=\"overtops\"><td class=\"num\">100.00</td>"));
  // At 100 cfs the headwater is about 110.13, above the road at 110, so the freeboard turns
  // negative and the row is marked.
  EXPECT_THAT(html, HasSubstr("<td class=\"num\">-0.13</td><td class=\"notes\">overtops</td>"));
}

TEST_F(HtmlPage, DesignNoRoadOrAFault) {
  const std::vector<double> flows = {50};
  writer.writeCulvert("1", computeTables(kLevel, DesignRequest{flows, {}}));
  EXPECT_THAT(out.str(), HasSubstr("no road elevation given"));
  // Without a road there is no freeboard to work out, so the cell holds a dash and the row no
  // note.
  EXPECT_THAT(out.str(), HasSubstr("<td class=\"num\">&#8212;</td><td class=\"notes\"></td>"));

  // The fifth value, the inlet coefficient, is 0, so no headwater can drive the design flow
  // through the inlet.
  const CulvertInput noInlet{36, 100, 0.012, 1, 0, 100, 100, 100, 1};
  writer.writeCulvert("2", computeTables(noInlet, DesignRequest{flows, 110}));
  EXPECT_THAT(out.str(),
              HasSubstr("<p class=\"table-title\">Design flows</p>\n<div class=\"fault\" "
                        "role=\"alert\"><p class=\"fault-head\">No design flow could be "
                        "worked out at flow 50 cfs</p>\n<p class=\"fault-report\">"
                        "arithmetic fault: the inlet passes no flow: INLET CONTROL "
                        "COEFF is 0"));
}

TEST_F(HtmlPage, PictureInsideThePage) {
  const std::vector<double> flows = {50};
  writer.writeCulvert("a&b", computeTables(kLevel));
  writer.writeCulvert("2", computeTables(kFaultsDownward, DesignRequest{flows, {}}));
  // Stops the test here if a call is missing, since the lines below index into the list.
  ASSERT_EQ(calls.size(), 2u);
  // The picture function gets the id unescaped, so escaping it is left to that function.
  EXPECT_EQ(calls[0].id, "a&b");
  // Headwaters 103 to 118 in steps of 1 make 16 rows.
  EXPECT_EQ(calls[0].rows, 16u);
  EXPECT_FALSE(calls[0].withDesign);
  // From 103 down to 102 in steps of 0.125 makes 9 rows; the next, 101.875, faults and is not
  // counted. The picture is still drawn for such a partial rating.
  EXPECT_EQ(calls[1].rows, 9u);
  EXPECT_TRUE(calls[1].withDesign);
  EXPECT_THAT(out.str(), HasSubstr("<figure class=\"curve\">\n<svg viewBox=\"0 0 10 10\"></svg>\n"
                                   "<figcaption>"));
}

TEST_F(HtmlPage, MethodAndLimits) {
  const std::string html = page("1", kLevel);
  EXPECT_THAT(html, HasSubstr("<h3>Method</h3>"));
  EXPECT_THAT(html, HasSubstr("<b>Full-barrel flow only:</b>"));
  EXPECT_THAT(html, HasSubstr("<b>The orifice form assumes a submerged inlet:</b>"));
  // The line break is part of the page's source text, so wrapping that paragraph differently
  // breaks this match.
  EXPECT_THAT(html, HasSubstr("<b>No roadway\noverflow:</b>"));
}

}  // namespace
}  // namespace culverts
