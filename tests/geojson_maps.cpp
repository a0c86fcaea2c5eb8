// The maps GDAL's ogrinfo reads back (geojson_ogr_test.sh), and the check of what it read.
//   geojson_maps write DIR          writes DIR/sample.geojson (awkward texts and numbers, both
//                                   methods' columns) and DIR/layer.geojson (10,000 culverts)
//   geojson_maps check MAP LISTING  compares `ogrinfo -ro -al -q MAP`'s LISTING with MAP as a
//                                   JSON parser reads it: every feature, its point and each of
//                                   its properties; exits 1 naming the first difference

#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "output/geojson_writer.h"
#include "screening/screening_result.h"

namespace {

using namespace culverts;

struct Row {
  std::string id;
  std::vector<std::string> cells;
  ScreeningResult screening;
};

void writeMap(const std::string& path, DocumentTable table, const std::vector<KeptColumn>& columns,
              const std::vector<Row>& rows) {
  std::ofstream out(path, std::ios::binary);
  DocumentSetup setup;
  setup.keptColumns = columns;
  setup.screened = true;
  GeoJsonWriter writer(out, table);
  writer.setDocumentSetup(setup);
  writer.beginDocument();
  for (const Row& row : rows) {
    CulvertExtras extras;
    extras.keptCells = row.cells;
    extras.screening = &row.screening;
    writer.setCulvertExtras(extras);
    writer.writeSkipped({1, row.id, "", ""});  // the screening given is the row's
  }
  writer.endDocument();
  out.close();
  if (!out) {
    std::cerr << "geojson_maps: cannot write " << path << '\n';
    std::exit(1);
  }
}

ScreeningResult result(ScreeningStatus status, std::vector<std::string> reasons,
                       std::optional<ScreenedValues> at, std::optional<double> capacity) {
  ScreeningResult screening;
  screening.status = status;
  screening.reasons = std::move(reasons);
  screening.largestFlow = at;
  screening.capacityCfs = capacity;
  return screening;
}

void writeSample(const std::string& folder) {
  const std::vector<KeptColumn> columns{{"lat", "lat"},
                                        {"lon", "lon"},
                                        {"road name", "road name"},
                                        {"", "column_4"},
                                        {"status", "status"}};
  const ScreenedValues at{180,
                          FlowControl::Inlet,
                          104.42953815671234,
                          1.6234567890123457,
                          -0.30000000000000004,
                          6.769490823672704};
  const std::vector<Row> rows{
      {"C \"7\", east",
       {"45.523062", "-122.67648312345678", "Main St, \"north\"", "=1+2", "in"},
       result(ScreeningStatus::Fail,
              {"hw/d 1.62 > 1.5 at 180 cfs", "freeboard -0.3 < 0 at 180 cfs"}, at, 151.25)},
      {"Zürich – 北京",
       {"-0.0", "180", "+1 555", "", "out"},
       result(ScreeningStatus::Skipped, {"line 3: manning_n \"0,013\" is not a number"},
              std::nullopt, std::nullopt)},
      {"@3",
       {"-89.99999999999999", "-179.5", "-5", "'q", ""},
       result(ScreeningStatus::Pass, {}, at, 1e-300)},
  };
  writeMap(folder + "/sample.geojson", DocumentTable::Performance, columns, rows);
}

void writeLayer(const std::string& folder) {
  const std::vector<KeptColumn> columns{
      {"latitude", "latitude"}, {"longitude", "longitude"}, {"owner", "owner"}};
  std::vector<Row> rows;
  constexpr ScreeningStatus kStatuses[] = {ScreeningStatus::Pass, ScreeningStatus::Fail,
                                           ScreeningStatus::Unknown, ScreeningStatus::Rated};
  for (int i = 0; i < 10000; ++i) {
    const double step = i;
    const ScreenedValues at{100 + step,     i % 2 ? FlowControl::Outlet : FlowControl::Inlet,
                            100 + step / 7, 0.5 + step / 9973,
                            std::nullopt,   std::nullopt};
    std::ostringstream latitude, longitude;
    latitude.precision(17);
    longitude.precision(17);
    latitude << -60 + step / 97;
    longitude << -170 + step / 31;
    rows.push_back({"C-" + std::to_string(i + 1),
                    {latitude.str(), longitude.str(), "county " + std::to_string(i % 13)},
                    result(kStatuses[i % 4], {}, at, 50 + step / 3)});
  }
  writeMap(folder + "/layer.geojson", DocumentTable::Design, columns, rows);
}

// A feature as ogrinfo lists it: each field's type and text, and the point's two numbers' texts.
struct Listed {
  std::map<std::string, std::pair<std::string, std::string>> fields;
  std::string x, y;
};

std::vector<Listed> listing(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::regex field(R"(^  (.+?) \((String|Real|Integer|Integer64)\) = (.*)$)");
  const std::regex point(R"(^  POINT \((\S+) (\S+)\)$)");
  std::vector<Listed> features;
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    if (line.rfind("OGRFeature(", 0) == 0) {
      features.emplace_back();
    } else if (!features.empty() && std::regex_match(line, match, field)) {
      features.back().fields[match[1]] = {match[2], match[3]};
    } else if (!features.empty() && std::regex_match(line, match, point)) {
      features.back().x = match[1];
      features.back().y = match[2];
    }
  }
  return features;
}

// ogrinfo writes a number with 15 significant digits, and a point's -0 as 0 when the other
// coordinate is whole.
bool sameNumber(const std::string& listed, double written) {
  const double read = std::stod(listed);
  return std::abs(read - written) <= 1e-14 * std::abs(written);
}

std::string compareValue(const std::pair<std::string, std::string>& listed,
                         const nlohmann::json& written) {
  if (written.is_null()) {
    return listed.second == "(null)" ? "" : "not null: " + listed.second;
  }
  if (written.is_string()) {
    return listed.first == "String" && listed.second == written.get<std::string>()
               ? ""
               : "read " + listed.first + " " + listed.second;
  }
  return listed.first != "String" && sameNumber(listed.second, written.get<double>())
             ? ""
             : "read " + listed.first + " " + listed.second;
}

std::string compareFeature(const Listed& listed, const nlohmann::json& written) {
  const nlohmann::json& coordinates = written["geometry"]["coordinates"];
  if (!sameNumber(listed.x, coordinates[0].get<double>()) ||
      !sameNumber(listed.y, coordinates[1].get<double>())) {
    return "the point is (" + listed.x + " " + listed.y + "), written " + coordinates.dump();
  }
  if (listed.fields.size() != written["properties"].size()) {
    return std::to_string(listed.fields.size()) + " fields read, " +
           std::to_string(written["properties"].size()) + " written";
  }
  for (const auto& [key, value] : written["properties"].items()) {
    const auto found = listed.fields.find(key);
    if (found == listed.fields.end()) {
      return "no field " + key;
    }
    if (const std::string problem = compareValue(found->second, value); !problem.empty()) {
      return key + ": " + problem + ", written " + value.dump();
    }
  }
  return "";
}

int check(const std::string& mapPath, const std::string& listingPath) {
  std::ifstream in(mapPath, std::ios::binary);
  const nlohmann::json map = nlohmann::json::parse(in);
  const std::vector<Listed> features = listing(listingPath);
  if (features.size() != map["features"].size()) {
    std::cerr << mapPath << ": ogrinfo read " << features.size() << " features of "
              << map["features"].size() << '\n';
    return 1;
  }
  for (std::size_t i = 0; i < features.size(); ++i) {
    if (const std::string problem = compareFeature(features[i], map["features"][i]);
        !problem.empty()) {
      std::cerr << mapPath << ": feature " << i << ": " << problem << '\n';
      return 1;
    }
  }
  std::cout << mapPath << ": " << features.size() << " features read as written\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "write") {
    writeSample(args[1]);
    writeLayer(args[1]);
    return 0;
  }
  if (args.size() == 3 && args[0] == "check") {
    return check(args[1], args[2]);
  }
  std::cerr << "usage: geojson_maps write DIR | geojson_maps check MAP LISTING\n";
  return 2;
}
