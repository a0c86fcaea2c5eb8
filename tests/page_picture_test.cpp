#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "output/svg_picture.h"
#include "svg_cases.h"
#include "svg_chart.h"

namespace culverts {
namespace {

using testing_support::ParsedXml;
using testing_support::parseXml;
using testing_support::PointLabel;
using testing_support::readChart;
using testing_support::SvgCase;
using testing_support::svgCases;
using testing_support::SvgChart;
using testing_support::XmlElement;

// Text of the pictures' 11 units takes at most this much a letter, digits and "cfs" included.
constexpr double kLetterWidth = 6.5;
constexpr double kTextHeight = 11;

std::string filePicture(const SvgCase& sample) {
  std::ostringstream out;
  writeSvgPicture(out, sample.id, computeRating(sample.input), sample.marks);
  return out.str();
}

std::string pagePicture(const SvgCase& sample) {
  std::ostringstream out;
  writePagePicture(out, sample.id, computeRating(sample.input), sample.marks);
  return out.str();
}

XmlElement parsed(const std::string& svg) {
  const ParsedXml document = parseXml(svg);
  if (!document.root) {
    ADD_FAILURE() << "not well-formed XML (" << document.error << "):\n" << svg;
    return {};
  }
  return *document.root;
}

SvgCase svgCase(std::string_view name) {
  for (const SvgCase& sample : svgCases()) {
    if (sample.name == name) {
      return sample;
    }
  }
  ADD_FAILURE() << "no svg case " << name;
  return {};
}

// The report's picture is the svg format's chart: the same title, ticks, points with their
// controls, levels and design marks, whatever the culvert.
TEST(PagePicture, SameChartAsTheFile) {
  for (const SvgCase& sample : svgCases()) {
    const SvgChart file = readChart(parsed(filePicture(sample)));
    const SvgChart page = readChart(parsed(pagePicture(sample)));
    EXPECT_EQ(page.problems, std::vector<std::string>()) << sample.name;
    EXPECT_EQ(page.title, file.title) << sample.name;
    EXPECT_EQ(page.flow.labels(), file.flow.labels()) << sample.name;
    EXPECT_EQ(page.elevation.labels(), file.elevation.labels()) << sample.name;
    EXPECT_EQ(page.legendHasDesign, file.legendHasDesign) << sample.name;
    ASSERT_EQ(page.points.size(), file.points.size()) << sample.name;
    const double flowError = page.flow.resolution() + file.flow.resolution();
    const double elevationError = page.elevation.resolution() + file.elevation.resolution();
    for (std::size_t i = 0; i < page.points.size(); ++i) {
      EXPECT_EQ(page.points[i].control, file.points[i].control) << sample.name << " row " << i;
      EXPECT_NEAR(page.points[i].at.flow, file.points[i].at.flow, flowError) << sample.name;
      EXPECT_NEAR(page.points[i].at.elevation, file.points[i].at.elevation, elevationError)
          << sample.name << " row " << i;
    }
    ASSERT_EQ(page.designs.size(), file.designs.size()) << sample.name;
    for (std::size_t i = 0; i < page.designs.size(); ++i) {
      EXPECT_NEAR(page.designs[i].flow, file.designs[i].flow, flowError) << sample.name;
      EXPECT_NEAR(page.designs[i].elevation, file.designs[i].elevation, elevationError)
          << sample.name;
    }
    std::vector<std::string> pageLevels;
    std::vector<std::string> fileLevels;
    for (const auto& label : page.levelLabels) {
      pageLevels.push_back(label.text);
    }
    for (const auto& label : file.levelLabels) {
      fileLevels.push_back(label.text);
    }
    EXPECT_EQ(pageLevels, fileLevels) << sample.name;
  }
}

bool anyTurned(const XmlElement& element) {
  return element.attributes.contains("transform") ||
         std::any_of(element.children.begin(), element.children.end(), anyTurned);
}

// Every number that places something across (x) and down (y) the picture.
void collectPlaces(const XmlElement& element, std::vector<double>& across,
                   std::vector<double>& down) {
  for (const char* name : {"x", "x1", "x2", "cx"}) {
    if (element.attributes.contains(name)) {
      across.push_back(element.number(name));
    }
  }
  for (const char* name : {"y", "y1", "y2", "cy"}) {
    if (element.attributes.contains(name)) {
      down.push_back(element.number(name));
    }
  }
  for (const XmlElement& child : element.children) {
    collectPlaces(child, across, down);
  }
}

// A picture of the page's proportions in the page's font, everything in it: no heading (the
// page's head has it), no note of a fault (the page reports it under the table), nothing turned,
// both axes named. A table with no rows is a strip that says so.
TEST(PagePicture, MadeForThePage) {
  for (const SvgCase& sample : svgCases()) {
    const XmlElement root = parsed(pagePicture(sample));
    const SvgChart chart = readChart(root);
    const bool rated = !computeRating(sample.input).rows.empty();
    const int height = rated ? kPagePictureHeight : kPageEmptyPictureHeight;
    EXPECT_EQ(root.attribute("width"), std::to_string(kSvgPictureWidth)) << sample.name;
    EXPECT_EQ(root.attribute("height"), std::to_string(height)) << sample.name;
    EXPECT_EQ(root.attribute("viewBox"), "0 0 720 " + std::to_string(height)) << sample.name;
    EXPECT_EQ(root.attribute("style").find("font-family"), std::string::npos) << sample.name;
    EXPECT_FALSE(anyTurned(root)) << sample.name;
    for (const std::string& text : chart.texts) {
      EXPECT_FALSE(text.starts_with("Culvert ")) << sample.name << ": " << text;
      EXPECT_FALSE(text.starts_with("The rating stopped")) << sample.name << ": " << text;
    }
    EXPECT_EQ(chart.note, std::vector<std::string>()) << sample.name;
    const auto shown = [&](std::string_view text) {
      return std::find(chart.texts.begin(), chart.texts.end(), text) != chart.texts.end();
    };
    EXPECT_EQ(shown("Headwater elevation (ft)"), rated) << sample.name;
    EXPECT_EQ(shown("Flow (cfs)"), rated) << sample.name;
    EXPECT_EQ(shown("No headwater could be rated."), !rated) << sample.name;
    std::vector<double> across;
    std::vector<double> down;
    collectPlaces(root, across, down);
    for (const double x : across) {
      EXPECT_TRUE(x >= 0 && x <= kSvgPictureWidth) << sample.name << ": x " << x;
    }
    for (const double y : down) {
      EXPECT_TRUE(y >= 0 && y <= height) << sample.name << ": y " << y;
    }
  }
}

struct LabelBox {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
};

LabelBox boxOf(const PointLabel& label) {
  const double width = static_cast<double>(label.text.size()) * kLetterWidth;
  const double left = label.endsAtX ? label.x - width : label.x;
  return {left, left + width, label.baseline - kTextHeight, label.baseline};
}

bool overlap(const LabelBox& a, const LabelBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Each design point is named by its flow, in the order given, beside its mark on the side away
// from the curve, inside the frame and clear of the others: flows far apart, flows a few cfs
// apart, one at the right edge of the chart and flows at the ends of the doubles.
TEST(PagePicture, DesignPointsNamed) {
  const struct {
    const char* name;
    std::vector<std::string> labels;
  } cases[] = {
      {"design", {"44.62 cfs", "99.23 cfs", "150 cfs"}},
      {"close-design", {"40 cfs", "42 cfs", "44 cfs", "160 cfs"}},
      {"huge-design", {"1e+308 cfs", "-1e+308 cfs"}},
      {"level", {}},
  };
  constexpr double kBeside = 12;  // the most between a mark's centre and its label's near end
  for (const auto& c : cases) {
    const SvgCase sample = svgCase(c.name);
    const SvgChart chart = readChart(parsed(pagePicture(sample)));
    std::vector<std::string> labels;
    for (const PointLabel& label : chart.pointLabels) {
      labels.push_back(label.text);
    }
    ASSERT_EQ(labels, c.labels) << c.name;
    EXPECT_TRUE(chart.designFlows.empty()) << c.name << ": a label up a design flow's line";
    ASSERT_TRUE(chart.frame) << c.name;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const PointLabel& label = chart.pointLabels[i];
      const LabelBox box = boxOf(label);
      const double markX = chart.flow.positionOf(sample.marks.points[i].flow);
      const double markY = chart.elevation.positionOf(sample.marks.points[i].headwater);
      EXPECT_GE(box.left, chart.frame->left) << c.name << ": " << label.text;
      EXPECT_LE(box.right, chart.frame->right) << c.name << ": " << label.text;
      EXPECT_GE(box.top, chart.frame->top) << c.name << ": " << label.text;
      EXPECT_LE(box.bottom, chart.frame->bottom) << c.name << ": " << label.text;
      // Under and right of the mark, or over and left of it near the right edge: a rising
      // curve is over and right, or under and left.
      if (label.endsAtX) {
        EXPECT_LT(box.right, markX) << c.name << ": " << label.text;
        EXPECT_GT(box.right, markX - kBeside) << c.name << ": " << label.text;
        EXPECT_LE(box.bottom, markY) << c.name << ": " << label.text;
      } else {
        EXPECT_GT(box.left, markX) << c.name << ": " << label.text;
        EXPECT_LT(box.left, markX + kBeside) << c.name << ": " << label.text;
        EXPECT_GE(box.top, std::min(markY, chart.frame->bottom - kTextHeight - 3))
            << c.name << ": " << label.text;
      }
      // Near its mark: a line of text away, or one more for each label before it that it had
      // to make way for.
      EXPECT_LE(std::abs(box.bottom - markY), static_cast<double>(i + 2) * (kTextHeight + 1))
          << c.name << ": " << label.text;
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(overlap(box, boxOf(chart.pointLabels[j])))
            << c.name << ": " << label.text << " over " << chart.pointLabels[j].text;
      }
    }
  }
}

}  // namespace
}  // namespace culverts
