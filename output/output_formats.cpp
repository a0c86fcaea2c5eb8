/*
 * Holds the table of output formats and the functions that make their writers. findOutputFormat
 * looks up an entry by name, documentRefusal asks the entry whether it turns a table and setup
 * down, and the entry's function builds the writer on a stream. Each make function defined here
 * gives a performance table its own writer class and leaves the rating and design tables to a
 * shared one. The entries are constants, so pointers and spans to them stay valid for the whole
 * run.
 */
#include "output/output_formats.h"

#include <array>

#include "output/csv_writer.h"
#include "output/geojson_writer.h"
#include "output/html_writer.h"
#include "output/json_writer.h"
#include "output/performance_csv_writer.h"
#include "output/performance_html_writer.h"
#include "output/performance_json_writer.h"
#include "output/performance_picture.h"
#include "output/performance_screen_writer.h"
#include "output/performance_svg_writer.h"
#include "output/performance_swmm_writer.h"
#include "output/screen_writer.h"
#include "output/summary_formats.h"
#include "output/svg_picture.h"
#include "output/svg_writer.h"
#include "output/swmm_writer.h"

namespace culverts {

namespace {

std::unique_ptr<RatingWriter> makeCsvWriter(std::ostream& out, DocumentTable table) {
  if (table == DocumentTable::Performance) {
    return std::make_unique<PerformanceCsvWriter>(out);
  }
  // CsvWriter is told its table when it is made; anything but Design becomes Rating here, as
  // Performance has already returned above.
  return std::make_unique<CsvWriter>(
      out, table == DocumentTable::Design ? CsvTable::Design : CsvTable::Rating);
}

std::unique_ptr<RatingWriter> makeScreenWriter(std::ostream& out, DocumentTable table) {
  if (table == DocumentTable::Performance) {
    return std::make_unique<PerformanceScreenWriter>(out);
  }
  return std::make_unique<ScreenWriter>(out, table);
}

std::unique_ptr<RatingWriter> makeJsonWriter(std::ostream& out, DocumentTable table) {
  if (table == DocumentTable::Performance) {
    return std::make_unique<PerformanceJsonWriter>(out);
  }
  // The table is not passed on: JsonWriter looks at designTable() of each culvert to choose
  // between design rows and rating rows.
  return std::make_unique<JsonWriter>(out);
}

std::unique_ptr<RatingWriter> makeSwmmWriter(std::ostream& out, DocumentTable table) {
  if (table == DocumentTable::Performance) {
    return std::make_unique<PerformanceSwmmWriter>(out);
  }
  // A design table is not told apart here; the swmm entry in kFormats carries kSwmmRefusesDesign
  // for it.
  return std::make_unique<SwmmWriter>(out);
}

// The root's height is written in place; on a stream that cannot seek (a pipe) the writer leaves
// it to the renderer by itself.
std::unique_ptr<RatingWriter> makeSvgWriter(std::ostream& out, DocumentTable table) {
  if (table == DocumentTable::Performance) {
    return std::make_unique<PerformanceSvgWriter>(out, SvgRootHeight::FixedInPlace);
  }
  return std::make_unique<SvgWriter>(out, SvgRootHeight::FixedInPlace);
}

// The report's picture is the svg format's chart, inline, drawn for a printed page.
std::unique_ptr<RatingWriter> makeHtmlWriter(std::ostream& out, DocumentTable table) {
  if (table == DocumentTable::Performance) {
    // The drawing function takes the page's stream as an argument and captures nothing, so it can
    // outlive this call.
    return std::make_unique<PerformanceHtmlWriter>(
        out, [](std::ostream& page, std::string_view id, const hds5::PerformanceTable& curve) {
          writePerformancePagePicture(page, id, curve);
        });
  }
  // This report's function is also given the design, whose marks go into the picture with the
  // rating curve.
  return std::make_unique<HtmlWriter>(
      out,
      [](std::ostream& page, std::string_view id, const CulvertRating& rating,
         const CulvertDesign* design) { writePagePicture(page, id, rating, designMarks(design)); });
}

// A new format is one line here: its name, its help and its writer.
constexpr std::array kFormats{
    OutputFormat{"screen", "the 25-line screen (the default); a design table as plain text",
                 makeScreenWriter, true},
    OutputFormat{"csv", "one line per rated headwater or design flow, for spreadsheets",
                 makeCsvWriter},
    OutputFormat{"json", "one document of every culvert's inputs and rows", makeJsonWriter},
    OutputFormat{"swmm", "a [CURVES] section of storm-water model rating curves", makeSwmmWriter,
                 false, kSwmmRefusesDesign},
    OutputFormat{"svg", "each culvert's rating curve, one picture each", makeSvgWriter},
    OutputFormat{"html", "a printable report, each culvert from a new page", makeHtmlWriter},
    OutputFormat{"summary",
                 "one line per culvert: its screening at the largest design flow",
                 makeSummaryWriter,
                 false,
                 {},
                 true,
                 summaryRefusal},
    OutputFormat{"geojson",
                 "the summary as a GeoJSON map layer, at each culvert's location",
                 makeGeoJsonWriter,
                 false,
                 {},
                 true,
                 geoJsonRefusal},
};

}  // namespace

std::span<const OutputFormat> outputFormats() {
  return kFormats;
}

const OutputFormat* findOutputFormat(std::string_view name) {
  for (const OutputFormat& format : kFormats) {
    // The match is exact, case included: "csv" is found, "CSV" gives null.
    if (format.name == name) {
      return &format;
    }
  }
  return nullptr;
}

std::string documentRefusal(const OutputFormat& format, DocumentTable table,
                            const DocumentSetup& setup) {
  // An empty text means no refusal. Only the entry's function is asked: for swmm, which has none,
  // the result is empty even with a design table, as kSwmmRefusesDesign is a field of its own.
  return format.refusesDocument ? format.refusesDocument(table, setup) : std::string();
}

}  // namespace culverts
