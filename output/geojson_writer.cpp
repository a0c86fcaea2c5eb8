/*
 * Streams screened rows as one GeoJSON feature collection, each feature written when its row
 * arrives. beginDocument must run first: from the document's setup it finds the location columns
 * and prepares the property keys that later rows use by index. For each row, writeScreened asks
 * location for a point, and without one writes nothing. Otherwise it writes the geometry and hands
 * over to writeProperties. The first_ flag carries the separator state from row to row and on to
 * endDocument.
 */
#include "output/geojson_writer.h"

#include <algorithm>
#include <variant>

#include "inventory/cell_values.h"
#include "output/json_values.h"
#include "output/summary_formats.h"
#include "text/escaped_text.h"

namespace culverts {

namespace {

// Folds only the ASCII letters of the first argument, so the second must already be lower case.
// Texts of different lengths are unequal, so "lat" does not match "latitude".
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase) {
  return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

std::optional<std::size_t> columnNamed(const std::vector<KeptColumn>& columns,
                                       std::string_view longName, std::string_view shortName) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Both names are tried on each column before moving on, so position decides and not the longer
    // name: headers "Lat", "latitude" give index 0.
    if (equalsIgnoringCase(columns[i].header, longName) ||
        equalsIgnoringCase(columns[i].header, shortName)) {
      return i;
    }
  }
  return std::nullopt;
}

// The coordinate in its cell, or why it is none: "latitude \"north\" is not a number".
std::variant<double, std::string> coordinate(std::string_view header, std::string_view cell,
                                             double bound) {
  const std::variant<double, CellProblem> number = readNumberCell(cell);
  if (const auto* problem = std::get_if<CellProblem>(&number)) {
    return printableText(header) + " " + problem->text;
  }
  const double value = std::get<double>(number);
  // Written as a negated range test so that a NaN, which fails both comparisons, would be refused
  // too. The bounds themselves pass: 90 is a latitude, 90.5 is not.
  if (!(value >= -bound && value <= bound)) {
    return printableText(header) + " \"" + printableExcerpt(cell) + "\" is not between " +
           std::to_string(static_cast<int>(-bound)) + " and " +
           std::to_string(static_cast<int>(bound));
  }
  return value;
}

void writeOptionalNumber(std::ostream& out, std::optional<double> value) {
  if (value) {
    writeJsonNumber(out, *value);
  } else {
    out << "null";
  }
}

}  // namespace

std::optional<LocationColumns> locationColumns(const std::vector<KeptColumn>& columns) {
  const std::optional<std::size_t> latitude = columnNamed(columns, "latitude", "lat");
  const std::optional<std::size_t> longitude = columnNamed(columns, "longitude", "lon");
  if (!latitude || !longitude) {
    return std::nullopt;
  }
  return LocationColumns{*latitude, *longitude};
}

std::vector<std::string> keptPropertyKeys(const std::vector<KeptColumn>& columns, bool velocity) {
  const std::span<const std::string_view> own = summaryColumns(velocity);
  std::vector<std::string> keys;
  auto taken = [&](const std::string& key) {
    return std::find(own.begin(), own.end(), key) != own.end() ||
           std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  for (const KeptColumn& column : columns) {
    std::string key = column.name;
    // Repeats because the prefixed key may be taken as well: columns named status and
    // inventory_status, in that order, become inventory_status and inventory_inventory_status.
    // Each column adds exactly one key, so keys and columns share their indices.
    while (taken(key)) {
      key = "inventory_" + key;
    }
    keys.push_back(std::move(key));
  }
  return keys;
}

std::string geoJsonRefusal(DocumentTable table, const DocumentSetup& setup) {
  if (std::string refused = screenedRowsRefusal("geojson", table); !refused.empty()) {
    return refused;
  }
  if (!locationColumns(setup.keptColumns)) {
    return "--format geojson places each culvert at its inventory's latitude and longitude "
           "columns (or lat and lon), and there are none; --format summary writes the same rows "
           "without a map";
  }
  return "";
}

void GeoJsonWriter::beginDocument() {
  columns_ = locationColumns(documentSetup().keptColumns);
  keptKeys_.clear();
  for (const std::string& key : keptPropertyKeys(documentSetup().keptColumns, showsVelocity())) {
    // Quoted and escaped once here, so writeProperties can print the keys as they are.
    keptKeys_.push_back(jsonString(key));
  }
  first_ = true;
  out_ << "{\"type\": \"FeatureCollection\", \"features\": [";
}

void GeoJsonWriter::endDocument() {
  // With no feature written the array closes on its opening line, as "[]}".
  out_ << (first_ ? "]}\n" : "\n]}\n");
}

std::optional<GeoJsonWriter::Point> GeoJsonWriter::location() const {
  const DocumentSetup& setup = documentSetup();
  auto tell = [&](std::string_view reason) {
    if (setup.offMap) {
      setup.offMap(reason);
    }
    return std::nullopt;
  };
  if (!columns_) {
    return tell("the inventory has no latitude and longitude columns");
  }
  // Checked before a cell is looked up, so that both column indices lie within the row's cells.
  // writeProperties relies on this too when it goes through all the kept columns.
  if (culvertExtras().keptCells.size() < setup.keptColumns.size()) {
    return tell("its cells could not be told apart");
  }
  const auto latitude = coordinate(setup.keptColumns[columns_->latitude].header,
                                   keptCell(culvertExtras(), columns_->latitude), 90);
  if (const auto* why = std::get_if<std::string>(&latitude)) {
    return tell(*why);
  }
  const auto longitude = coordinate(setup.keptColumns[columns_->longitude].header,
                                    keptCell(culvertExtras(), columns_->longitude), 180);
  if (const auto* why = std::get_if<std::string>(&longitude)) {
    return tell(*why);
  }
  // Longitude comes first here, the reverse of LocationColumns; both are doubles, so a swap would
  // still compile.
  return Point{std::get<double>(longitude), std::get<double>(latitude)};
}

void GeoJsonWriter::writeScreened(std::string_view id, const ScreeningResult& result) {
  // Settled before any output, so a row left off leaves no stray comma and first_ unchanged.
  const std::optional<Point> point = location();
  if (!point) {
    return;
  }
  out_ << (first_ ? "\n" : ",\n")
       << "{\"type\": \"Feature\", \"geometry\": {\"type\": \"Point\", \"coordinates\": [";
  first_ = false;
  writeJsonNumber(out_, point->longitude);
  out_ << ", ";
  writeJsonNumber(out_, point->latitude);
  out_ << "]}, \"properties\": ";
  writeProperties(id, result);
  out_ << '}';
}

void GeoJsonWriter::writeProperties(std::string_view id, const ScreeningResult& result) {
  out_ << "{\"culvert\": " << jsonString(id) << ", \"status\": \"" << statusName(result.status)
       << "\", \"reasons\": " << jsonString(joinedReasons(result)) << ", \"control\": ";
  const std::string_view control = summaryControl(result);
  // An absent control is the bare JSON null, not a quoted text.
  out_ << (control.empty() ? std::string("null") : jsonString(control));
  // Named: a range-for keeps the span alive, not the figures it views.
  const SummaryFigures figures(result, showsVelocity());
  for (const SummaryFigure& figure : figures.figures()) {
    out_ << ", \"" << figure.column << "\": ";
    writeOptionalNumber(out_, figure.value);
  }
  for (std::size_t i = 0; i < keptKeys_.size(); ++i) {
    out_ << ", " << keptKeys_[i] << ": " << jsonString(keptCell(culvertExtras(), i));
  }
  out_ << '}';
}

}  // namespace culverts
