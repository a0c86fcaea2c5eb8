#pragma once

#include <memory>
#include <ostream>
#include <span>
#include <string_view>

#include "writers/rating_writer.h"

namespace culverts {

// A format of the -f option: its name, its line in the help, and the writer that draws a
// culvert's table in it.
struct OutputFormat {
  std::string_view name;
  std::string_view description;
  // Makes the format's writer on the stream. Null for a format drawn by the console itself
  // (the screen) until a writer draws it for culverts that have no screen of their own.
  std::unique_ptr<RatingWriter> (*makeWriter)(std::ostream& out);
  // The console's own screen, written as 25 lines, for the culverts rated on it.
  bool isScreen = false;
};

// Every format, the default first.
std::span<const OutputFormat> outputFormats();
// The format of that name, or null.
const OutputFormat* findOutputFormat(std::string_view name);

}  // namespace culverts
