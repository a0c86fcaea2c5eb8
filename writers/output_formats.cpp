/*
 * Keeps the output formats in one constant table, which serves both the listing and the search by
 * name. Both hand out references into that table rather than copies, and these stay valid as long
 * as the program runs.
 */
#include "writers/output_formats.h"

#include <array>

#include "writers/csv_writer.h"
#include "writers/json_writer.h"
#include "writers/swmm_writer.h"

namespace culverts {

namespace {

// Gives each writer class a plain function of the same signature, so that its address fits the
// table's makeWriter pointer.
template <typename Writer>
std::unique_ptr<RatingWriter> makeWriter(std::ostream& out) {
  return std::make_unique<Writer>(out);
}

// A new format is one line here: its name, its help and its writer.
constexpr std::array kFormats{
    OutputFormat{"screen", "the 25-line screen (the default)", nullptr, true},
    OutputFormat{"csv", "one line per rated headwater, for spreadsheets", makeWriter<CsvWriter>},
    OutputFormat{"json", "one document of every culvert's inputs and rows", makeWriter<JsonWriter>},
    OutputFormat{"swmm", "a [CURVES] section of storm-water model rating curves",
                 makeWriter<SwmmWriter>},
};

}  // namespace

std::span<const OutputFormat> outputFormats() {
  return kFormats;
}

// The name must match exactly, case included: "csv" is found, "CSV" gives null.
const OutputFormat* findOutputFormat(std::string_view name) {
  for (const OutputFormat& format : kFormats) {
    if (format.name == name) {
      return &format;
    }
  }
  return nullptr;
}

}  // namespace culverts
