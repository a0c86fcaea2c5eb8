#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "output/screened_rows.h"

namespace culverts {

// Where the map finds each culvert: the kept columns named latitude and longitude (or lat and
// lon), whatever their case, the first of each; none without both.
struct LocationColumns {
  std::size_t latitude = 0;
  std::size_t longitude = 0;
};
std::optional<LocationColumns> locationColumns(const std::vector<KeptColumn>& columns);

// The keys of the kept columns among a feature's properties: each column's name (KeptColumn::name),
// and where that is a summary column's ("status") or a key before it, "inventory_" before it
// until it is none.
std::vector<std::string> keptPropertyKeys(const std::vector<KeptColumn>& columns, bool velocity);

// The map, an RFC 7946 FeatureCollection written a feature at a time: a Point [longitude,
// latitude] for each culvert or skipped row with a location, whose properties are the summary's
// columns (numbers, null where the summary's field is empty; the texts as strings) and then the
// kept columns as strings, keyed by keptPropertyKeys. Numbers are the shortest text that reads
// back as the same double (-0 as -0.0), texts as jsonString writes them. A row without a valid
// location (no location columns, an empty cell, not a number, a latitude outside -90 to 90 or a
// longitude outside -180 to 180) is left off, and DocumentSetup::offMap is told why.
class GeoJsonWriter : public ScreenedRowsWriter {
 public:
  GeoJsonWriter(std::ostream& out, DocumentTable table) : ScreenedRowsWriter(table), out_(out) {}

  void beginDocument() override;
  void endDocument() override;

 protected:
  void writeScreened(std::string_view id, const ScreeningResult& result) override;

 private:
  struct Point {
    double longitude = 0;
    double latitude = 0;
  };
  // The row's location, or none once offMap is told why.
  std::optional<Point> location() const;
  void writeProperties(std::string_view id, const ScreeningResult& result);

  std::ostream& out_;
  std::optional<LocationColumns> columns_;
  std::vector<std::string> keptKeys_;  // as the properties' keys are written, quoted
  bool first_ = true;
};

// Why the map cannot be drawn for such a document, or empty: it needs design flows (a summary's
// figures are at them) and location columns.
std::string geoJsonRefusal(DocumentTable table, const DocumentSetup& setup);

}  // namespace culverts
