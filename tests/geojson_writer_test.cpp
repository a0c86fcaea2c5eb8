// The map: a GeoJSON point a culvert at its kept latitude and longitude, the summary's columns
// as its properties; a row without a valid location left off and named.

#include "output/geojson_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "exact_double.h"
#include "screened_documents.h"

namespace culverts {
namespace {

using testing_support::sameBits;
using testing_support::screened;
using testing_support::ScreenedItem;
using enum ScreeningStatus;

const ScreenedValues kAt180{180,
                            FlowControl::Inlet,
                            104.42953815671234,
                            1.6234567890123457,
                            -0.30000000000000004,
                            6.769490823672704};

struct Map {
  nlohmann::json document;
  std::vector<std::string> offMap;  // what the run was told, in order
};

Map mapOf(std::vector<KeptColumn> columns, const std::vector<ScreenedItem>& items,
          DocumentTable table = DocumentTable::Design) {
  Map map;
  DocumentSetup setup;
  setup.keptColumns = std::move(columns);
  setup.screened = true;
  setup.offMap = [&](std::string_view reason) { map.offMap.emplace_back(reason); };
  std::ostringstream out;
  GeoJsonWriter writer(out, table);
  map.document = nlohmann::json::parse(testing_support::screenedDocument(
      writer, out, setup, items, table == DocumentTable::Performance));
  return map;
}

const std::vector<KeptColumn> kLocated{
    {"Latitude", "Latitude"}, {"LONGITUDE", "LONGITUDE"}, {"status", "status"}, {"", "column_4"}};

// Each point is [longitude, latitude] as the cells' doubles; the properties are the summary's
// columns (null where its field is empty) and the kept cells as text, a kept "status" renamed so
// as not to hide the summary's.
TEST(GeoJson, PointsAndProperties) {
  const Map map = mapOf(kLocated,
                        {{"F-1",
                          {"45.523062", "-122.67648312345678", "in service", "=x"},
                          screened(Fail, {"hw/d 1.62 > 1.5 at 180 cfs"}, kAt180, 151.25)},
                         {"S-2",
                          {"-0.0", "180", "closed", ""},
                          skippedScreening("line 3: manning_n \"0,013\" is not a number"),
                          3}},
                        DocumentTable::Performance);
  EXPECT_EQ(map.document["type"], "FeatureCollection");
  const nlohmann::json& features = map.document["features"];
  ASSERT_EQ(features.size(), 2u);
  const nlohmann::json& first = features[0];
  EXPECT_EQ(first["type"], "Feature");
  EXPECT_EQ(first["geometry"]["type"], "Point");
  EXPECT_TRUE(sameBits(first["geometry"]["coordinates"][0].get<double>(), -122.67648312345678));
  EXPECT_TRUE(sameBits(first["geometry"]["coordinates"][1].get<double>(), 45.523062));
  EXPECT_EQ(first["properties"], nlohmann::json::parse(R"({
      "culvert": "F-1", "status": "FAIL", "reasons": "hw/d 1.62 > 1.5 at 180 cfs",
      "control": "IC", "headwater_ft": 104.42953815671234, "hw_over_d": 1.6234567890123457,
      "freeboard_ft": -0.30000000000000004, "outlet_velocity_fps": 6.769490823672704,
      "capacity_cfs": 151.25, "Latitude": "45.523062", "LONGITUDE": "-122.67648312345678",
      "inventory_status": "in service", "column_4": "=x"})"));
  EXPECT_TRUE(sameBits(first["properties"]["hw_over_d"].get<double>(), 1.6234567890123457));
  EXPECT_TRUE(sameBits(features[1]["geometry"]["coordinates"][1].get<double>(), -0.0));
  EXPECT_EQ(features[1]["properties"]["status"], "SKIPPED");
  EXPECT_EQ(features[1]["properties"]["control"], nullptr);
  EXPECT_EQ(features[1]["properties"]["capacity_cfs"], nullptr);
  EXPECT_TRUE(map.offMap.empty());
}

// Each row without a valid location is left off, and the run is told why, in the rows' order.
TEST(GeoJson, RowsOffTheMap) {
  const ScreeningResult rated = screened(Rated, {}, kAt180, std::nullopt);
  const std::vector<KeptColumn> columns{{"lat", "lat"}, {"lon", "lon"}};
  const Map map = mapOf(columns, {{"1", {"", "10"}, rated},
                                  {"2", {"north", "10"}, rated},
                                  {"3", {"90.5", "10"}, rated},
                                  {"4", {"-90", "-180"}, rated},
                                  {"5", {"10", "180.000001"}, rated},
                                  {"6", {"nan", "10"}, rated},
                                  {"7", {}, std::nullopt, 7},
                                  {"8", {"90", "180"}, rated}});
  ASSERT_EQ(map.document["features"].size(), 2u);
  EXPECT_EQ(map.document["features"][0]["properties"]["culvert"], "4");
  EXPECT_EQ(map.document["features"][1]["properties"]["culvert"], "8");
  ASSERT_EQ(map.offMap.size(), 6u);
  EXPECT_EQ(map.offMap[0], "lat is empty");
  EXPECT_EQ(map.offMap[1].rfind("lat \"north\" ", 0), 0u) << map.offMap[1];
  EXPECT_EQ(map.offMap[2], "lat \"90.5\" is not between -90 and 90");
  EXPECT_EQ(map.offMap[3], "lon \"180.000001\" is not between -180 and 180");
  EXPECT_EQ(map.offMap[4].rfind("lat \"nan\" ", 0), 0u) << map.offMap[4];
  EXPECT_EQ(map.offMap[5], "its cells could not be told apart");
}

// The location columns by their headers, whatever the case; without both, no map.
TEST(GeoJson, LocationColumns) {
  struct Case {
    std::vector<std::string> headers;
    std::optional<std::pair<std::size_t, std::size_t>> found;
  };
  const std::vector<Case> cases{
      {{"road", "latitude", "longitude"}, std::pair{1u, 2u}},
      {{"LON", "Lat"}, std::pair{1u, 0u}},
      {{"lat", "longitude", "lat"}, std::pair{0u, 1u}},
      {{"latitude"}, std::nullopt},
      {{"lat_deg", "lon_deg"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<LocationColumns> found =
        locationColumns(testing_support::keptColumns(c.headers));
    ASSERT_EQ(found.has_value(), c.found.has_value()) << c.headers.size();
    if (found) {
      EXPECT_EQ(found->latitude, c.found->first);
      EXPECT_EQ(found->longitude, c.found->second);
    }
  }
}

// A kept column named as a property before it takes "inventory_" until it is not.
TEST(GeoJson, KeptKeysAreUnique) {
  const std::vector<KeptColumn> columns{
      {"culvert", "culvert"}, {"inventory_culvert", "inventory_culvert"}, {"road", "road"}};
  EXPECT_EQ(keptPropertyKeys(columns, false),
            (std::vector<std::string>{"inventory_culvert", "inventory_inventory_culvert", "road"}));
  EXPECT_EQ(keptPropertyKeys({{"outlet_velocity_fps", "outlet_velocity_fps"}}, false),
            (std::vector<std::string>{"outlet_velocity_fps"}));
  EXPECT_EQ(keptPropertyKeys({{"outlet_velocity_fps", "outlet_velocity_fps"}}, true),
            (std::vector<std::string>{"inventory_outlet_velocity_fps"}));
}

// An empty map is still a FeatureCollection.
TEST(GeoJson, NoFeatures) {
  const Map map = mapOf(kLocated, {});
  EXPECT_EQ(map.document,
            nlohmann::json::parse(R"({"type": "FeatureCollection", "features": []})"));
}

// Refused without location columns, and for ratings alone.
TEST(GeoJson, Refusals) {
  const OutputFormat& geojson = *findOutputFormat("geojson");
  EXPECT_TRUE(geojson.needsScreening);
  DocumentSetup located;
  located.keptColumns = kLocated;
  EXPECT_EQ(documentRefusal(geojson, DocumentTable::Design, located), "");
  EXPECT_EQ(documentRefusal(geojson, DocumentTable::Performance, located), "");
  EXPECT_EQ(documentRefusal(geojson, DocumentTable::Design, {}),
            "--format geojson places each culvert at its inventory's latitude and longitude "
            "columns (or lat and lon), and there are none; --format summary writes the same rows "
            "without a map");
  EXPECT_EQ(documentRefusal(geojson, DocumentTable::Rating, located)
                .rfind("--format geojson shows "
                       "each culvert at its "
                       "design flows",
                       0),
            0u);
}

}  // namespace
}  // namespace culverts
