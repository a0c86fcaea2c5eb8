#include "output/svg_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "output/markup_text.h"
#include "svg_cases.h"

namespace culverts {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::levelCulvert;
using testing_support::SvgCase;
using testing_support::svgCases;

std::string xmlText(std::string_view text) {
  std::ostringstream out;
  writeXmlText(out, text);
  return out.str();
}

std::ptrdiff_t occurrences(std::string_view text, std::string_view part) {
  std::ptrdiff_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

std::string pictureOf(std::string_view id, const CulvertInput& input,
                      const DesignMarks& marks = {}) {
  std::ostringstream out;
  writeSvgPicture(out, id, computeRating(input), marks);
  return out.str();
}

SvgCase svgCase(std::string_view name) {
  for (const SvgCase& svgCase : svgCases()) {
    if (svgCase.name == name) {
      return svgCase;
    }
  }
  ADD_FAILURE() << "no svg case " << name;
  return {};
}

std::string pictureOf(std::string_view caseName) {
  const SvgCase sample = svgCase(caseName);
  return pictureOf(sample.id, sample.input, sample.marks);
}

// Escapes markup and shows what xml cannot hold.
TEST(XmlText, EscapesMarkup) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"C-17", "C-17"},
      {"a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d&apos;"},
      {"tab\tline\nnul" + std::string(1, '\0') + "del\x7f", "tab\\x09line\\x0Anul\\x00del\\x7F"},
      {"Br\xC3\xBC"
       "cke \xE2\x80\x94 \xF0\x9F\x8C\x8A",
       "Br\xC3\xBC"
       "cke \xE2\x80\x94 \xF0\x9F\x8C\x8A"},
      {"\xC3(", "\\xC3("},                           // a lead byte without its continuation
      {"\x80x", "\\x80x"},                           // a stray continuation byte
      {"\xE2\x82", "\\xE2\\x82"},                    // cut off at the end
      {"\xC0\xAF", "\\xC0\\xAF"},                    // overlong "/"
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xEF\xBF\xBE", "\\xEF\\xBF\\xBE"},           // U+FFFE, not an XML character
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},              // U+FFFD is a character like any
      // Direction controls, which would turn the text around them, and a C1 control.
      {"a\xE2\x80\xAE"
       "b\xE2\x80\xAC",
       "a\\xE2\\x80\\xAE"
       "b\\xE2\\x80\\xAC"},  // U+202E, U+202C
      {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAD", "\\xE2\\x80\\xAA\\xE2\\x80\\xAB\\xE2\\x80\\xAD"},
      {"\xE2\x81\xA6\xE2\x81\xA9", "\\xE2\\x81\\xA6\\xE2\\x81\\xA9"},  // U+2066, U+2069
      {"\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C", "\\xE2\\x80\\x8E\\xE2\\x80\\x8F\\xD8\\x9C"},
      {"\xC2\x85", "\\xC2\\x85"},  // U+0085, a C1 control
      // Their neighbours are characters like any.
      {"\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xD8\x9B\xC2\xA0",
       "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xD8\x9B\xC2\xA0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(xmlText(c.text), c.expected) << c.text;
  }
}

// Titles the picture with the escaped id diameter and length.
TEST(SvgPicture, TitleEscaped) {
  const std::string svg = pictureOf("<C&1>\x1b[2J", levelCulvert());
  EXPECT_THAT(svg, HasSubstr("<title>Rating curve of culvert &lt;C&amp;1&gt;\\x1B[2J</title>"));
  EXPECT_THAT(svg,
              HasSubstr(">Culvert &lt;C&amp;1&gt;\\x1B[2J: 36 in diameter, 100 ft long</text>"));
  // A direction control in the id would read the rest of the title right to left.
  EXPECT_THAT(pictureOf("long\xE2\x80\xAE", levelCulvert()),
              HasSubstr(">Culvert long\\xE2\\x80\\xAE: 36 in diameter, 100 ft long</text>"));
}

// The level culvert's flows run from 0 to 138.25 cfs and its elevations from the tailwater at 100
// to 118 ft: axes of 0 to 160 cfs on x = 86 to 548 and of 95 to 120 ft on y = 396 up to 70.
TEST(SvgPicture, PointsOnRoundAxes) {
  const std::string svg = pictureOf("level");
  EXPECT_THAT(svg, HasSubstr("points=\"86.00,291.68 214.84,278.64 "));  // 0 at 103, 44.62 at 104
  EXPECT_THAT(svg, HasSubstr(" 485.20,96.08\"/>"));                     // 138.25 at 118
  EXPECT_THAT(svg, HasSubstr("<text x=\"548.00\" y=\"413.00\" text-anchor=\"middle\">160</text>"));
  EXPECT_THAT(svg, HasSubstr("<text x=\"78.00\" y=\"400.00\" text-anchor=\"end\">95</text>"));
  EXPECT_THAT(svg, HasSubstr("<text x=\"78.00\" y=\"74.00\" text-anchor=\"end\">120</text>"));
  EXPECT_THAT(svg, HasSubstr(">Flow (cfs)</text>"));
  EXPECT_THAT(svg, HasSubstr(">Headwater elevation (ft)</text>"));
}

// Three outlet-control rows, then thirteen under inlet control: squares, then circles.
TEST(SvgPicture, ControlsApart) {
  const std::string svg = pictureOf("level");
  EXPECT_THAT(svg, HasSubstr(">IC  inlet control</text>"));
  EXPECT_THAT(svg, HasSubstr(">OC  outlet control</text>"));
  EXPECT_THAT(svg, HasSubstr("<rect x=\"82.00\" y=\"287.68\" width=\"8\" height=\"8\" "
                             "fill=\"#e66100\"/>"));
  EXPECT_THAT(svg, HasSubstr("<circle cx=\"485.20\" cy=\"96.08\" r=\"4\" fill=\"#1f6fb4\"/>"));
  const std::ptrdiff_t squares = occurrences(svg, "width=\"8\" height=\"8\"");
  const std::ptrdiff_t circles = occurrences(svg, "<circle ");
  EXPECT_EQ(squares, 3 + 1);   // and the legend's
  EXPECT_EQ(circles, 13 + 1);  // and the legend's
  EXPECT_THAT(svg, Not(HasSubstr("design flow")));
}

// Labels the reference levels.
TEST(SvgPicture, ReferenceLevels) {
  const std::string level = pictureOf("level");
  EXPECT_THAT(level, HasSubstr(">inlet crown 103.00</text>"));
  EXPECT_THAT(level, HasSubstr(">outlet crown 103.00</text>"));
  EXPECT_THAT(level, HasSubstr(">tailwater 100.00</text>"));
  // Equal crowns: one line over the other, their labels one under the other.
  EXPECT_THAT(level, HasSubstr("<text x=\"558.00\" y=\"295.68\" fill=\"#6a3d9a\">inlet crown"));
  EXPECT_THAT(level, HasSubstr("<text x=\"558.00\" y=\"308.68\" fill=\"#6a3d9a\">outlet crown"));
  // A tailwater of 0 under a culvert at 50 ft would squeeze the curve: named at the edge instead.
  const std::string low = pictureOf("no-tailwater");
  EXPECT_THAT(low, HasSubstr(">tailwater 0.00 (below)</text>"));
  EXPECT_THAT(low, Not(HasSubstr("stroke=\"#2a7f9e\" stroke-width=\"1.20\"")));
}

// Marks the design flows and the road.
TEST(SvgPicture, DesignAndRoad) {
  const std::string svg = pictureOf("design");
  EXPECT_THAT(svg, HasSubstr(">design flow and its headwater</text>"));
  EXPECT_THAT(svg, HasSubstr(">Q 44.62 cfs</text>"));
  EXPECT_THAT(svg, HasSubstr(">Q 150 cfs</text>"));
  EXPECT_THAT(svg, HasSubstr(">road 112.50</text>"));
  // 150 cfs on 0 to 160 (x = 86 to 548): a dashed line at 519.125 (519.12, to even), the point at
  // 125.5 ft on 95 to 130 (y = 396 up to 70) at 111.91.
  EXPECT_THAT(svg,
              HasSubstr("<line x1=\"519.12\" y1=\"70.00\" x2=\"519.12\" y2=\"396.00\" "
                        "stroke=\"#1a8a3a\" stroke-width=\"1.20\" stroke-dasharray=\"6 4\"/>"));
  EXPECT_THAT(svg, HasSubstr("<path d=\"M519.12,105.91 L525.12,111.91 "));
}

// A fault part way keeps the rows and shows the report.
TEST(SvgPicture, FaultPartWay) {
  const std::string svg = pictureOf("faulted");
  const std::ptrdiff_t circles = occurrences(svg, "<circle ");
  EXPECT_EQ(circles, 9 + 1);
  EXPECT_THAT(svg, HasSubstr(">The rating stopped at headwater 101.875 ft: arithmetic fault: "
                             "headwater 101.875 is below the centre</text>"));
  EXPECT_THAT(svg, HasSubstr(">of the inlet end 102 (square root of a negative number)</text>"));
}

// A table with no rows says so.
TEST(SvgPicture, NoRowsSaysSo) {
  const std::string svg = pictureOf("no-rows");
  EXPECT_THAT(svg, HasSubstr(">No headwater could be rated.</text>"));
  EXPECT_THAT(svg,
              HasSubstr(">arithmetic fault: diameter 0 gives no pipe section (division by zero)<"));
  EXPECT_THAT(svg, Not(HasSubstr("<polyline")));
}

// The numbers of every attribute that places something, after the attribute's name.
std::vector<std::pair<std::string, double>> placingNumbers(const std::string& svg) {
  const std::set<std::string> placing = {"x",  "y",  "x1",     "y1", "x2",       "y2",
                                         "cx", "cy", "points", "d",  "transform"};
  std::vector<std::pair<std::string, double>> numbers;
  for (std::size_t at = svg.find("=\""); at != std::string::npos; at = svg.find("=\"", at + 2)) {
    const std::size_t nameStart = svg.rfind(' ', at) + 1;
    const std::string name = svg.substr(nameStart, at - nameStart);
    std::string value = svg.substr(at + 2, svg.find('"', at + 2) - at - 2);
    if (!placing.contains(name)) {
      continue;
    }
    if (const std::size_t rotation = value.find(" rotate(-90)"); rotation != std::string::npos) {
      value.erase(rotation);
    }
    std::replace_if(
        value.begin(), value.end(), [](char c) { return !std::isdigit(c) && c != '.' && c != '-'; },
        ' ');
    std::istringstream text(value);
    for (double number = 0; text >> number;) {
      numbers.emplace_back(name, number);
    }
  }
  return numbers;
}

// Every number that places something lies inside the picture, whatever the culvert: no flow at
// all, one row, negative flows, elevations near the largest doubles.
TEST(SvgPicture, CoordinatesInside) {
  for (const SvgCase& sample : svgCases()) {
    const std::string svg = pictureOf(sample.id, sample.input, sample.marks);
    EXPECT_THAT(svg, Not(HasSubstr("nan"))) << sample.name;
    EXPECT_THAT(svg, Not(HasSubstr("inf"))) << sample.name;
    const auto numbers = placingNumbers(svg);
    EXPECT_GE(numbers.size(), 8u) << sample.name;  // the frame and text at least
    for (const auto& [name, value] : numbers) {
      EXPECT_TRUE(value >= 0 && value <= kSvgPictureWidth)
          << sample.name << ": " << name << " holds " << value;
    }
  }
}

std::string documentOf(SvgRootHeight rootHeight, std::stringbuf& buffer) {
  std::ostream out(&buffer);
  SvgWriter writer(out, rootHeight);
  writer.beginDocument();
  writer.writeCulvert("1", computeRating(levelCulvert()), nullptr);
  writer.writeCulvert("2", computeRating(levelCulvert()), nullptr);
  writer.endDocument();
  return buffer.str();
}

constexpr std::string_view kRootStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"720\"";

// Each picture closes the document and writes the root's height in place: the file is complete
// after every culvert.
TEST(SvgDoc, HeightFixedInPlace) {
  std::ostringstream out;
  SvgWriter writer(out, SvgRootHeight::FixedInPlace);
  writer.beginDocument();
  writer.writeCulvert("A", computeRating(levelCulvert()), nullptr);
  const std::string one = out.str();
  EXPECT_EQ(one.substr(0, kRootStart.size() + 22),
            std::string(kRootStart) + " height=\"500\"         ");
  EXPECT_EQ(occurrences(one, "</svg>\n"), 2);
  EXPECT_EQ(one.substr(one.size() - 14), "</svg>\n</svg>\n");
  writer.writeCulvert("B", computeRating(levelCulvert()), nullptr);
  writer.writeCulvert("C", computeRating(levelCulvert()), nullptr);
  writer.endDocument();
  const std::string three = out.str();
  EXPECT_THAT(three, HasSubstr(std::string(kRootStart) + " height=\"1500\"" +
                               std::string(kSvgRootHeightField - 14, ' ') + ">\n"));
  EXPECT_THAT(three, HasSubstr("x=\"0\" y=\"1000\" width=\"720\" height=\"500\""));
  EXPECT_THAT(three, HasSubstr("<rect x=\"0\" y=\"1000\" width=\"720\" height=\"1\""));
  EXPECT_EQ(occurrences(three, "</svg>\n"), 3 + 1);  // the earlier ends of the root written over
  EXPECT_EQ(three.substr(three.size() - 7), "</svg>\n");
}

// A stream that cannot seek, as a pipe: the root is left without a height.
class PipeBuffer : public std::stringbuf {
 protected:
  pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override {
    return pos_type(off_type(-1));
  }
};

// Leaves the root height to the renderer where it cannot seek.
TEST(SvgDoc, HeightLeftIfNoSeek) {
  for (const SvgRootHeight rootHeight :
       {SvgRootHeight::FixedInPlace, SvgRootHeight::LeftToRenderer}) {
    PipeBuffer pipe;
    const std::string svg = documentOf(rootHeight, pipe);
    const bool reserved = rootHeight == SvgRootHeight::FixedInPlace;
    EXPECT_EQ(
        svg.substr(0, svg.find('\n', kRootStart.size()) + 1),
        std::string(kRootStart) + std::string(reserved ? kSvgRootHeightField : 0, ' ') + ">\n");
    EXPECT_THAT(svg, HasSubstr("x=\"0\" y=\"500\" width=\"720\" height=\"500\""));
    EXPECT_EQ(occurrences(svg, "</svg>\n"), 2 + 1);
  }
}

// A document with no culvert is a strip that says so, sized on a file and to a pipe alike: a
// root with no height and nothing drawn has no size at all.
TEST(SvgDoc, NoCulverts) {
  const std::string strip =
      "<rect x=\"0\" y=\"0\" width=\"720\" height=\"40\" fill=\"white\"/>\n"
      "<text x=\"16\" y=\"26\" style=\"font-family: sans-serif; font-size: 16px\">No culverts "
      "were rated</text>\n</svg>\n";
  std::ostringstream file;
  SvgWriter inPlace(file, SvgRootHeight::FixedInPlace);
  inPlace.beginDocument();
  inPlace.endDocument();
  EXPECT_EQ(file.str(), std::string(kRootStart) + " height=\"40\"" +
                            std::string(kSvgRootHeightField - 12, ' ') + ">\n" + strip);
  std::ostringstream pipe;
  SvgWriter unsized(pipe, SvgRootHeight::LeftToRenderer);
  unsized.beginDocument();
  unsized.endDocument();
  EXPECT_EQ(pipe.str(), std::string(kRootStart) + ">\n" + strip);
}

// A record closes its document before the first culvert: the first picture goes over the strip,
// and the file is the document of that culvert alone.
TEST(SvgDoc, PictureOverNoCulverts) {
  const auto document = [](bool closedEmpty) {
    std::ostringstream out;
    SvgWriter writer(out, SvgRootHeight::FixedInPlace);
    writer.beginDocument();
    if (closedEmpty) {
      writer.endDocument();
    }
    writer.writeCulvert("A", computeRating(levelCulvert()), nullptr);
    writer.endDocument();
    return out.str();
  };
  const std::string once = document(false);
  EXPECT_EQ(document(true), once);
  EXPECT_THAT(once, HasSubstr(" height=\"500\" "));
}

}  // namespace
}  // namespace culverts
