// The json document of performance tables, parsed back: every value of the fixture's tables, the
// doubles to the bit, the inlet's constants, the skipped row and the counts.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "exact_double.h"
#include "output/output_formats.h"
#include "output/performance_json_writer.h"
#include "support/performance_tables.h"
#include "writer_cases.h"

namespace culverts {
namespace {

using testing_support::sameBits;

// Checks the json document of performance tables by parsing it and comparing it with the tables it
// was written from. This helper writes the shared fixture and parses the result, so malformed text
// throws here and fails the test. The expect helpers build on one another: numbers and optional
// numbers first, then a culvert's input and a row, which the main test applies to each culvert in
// order. The other tests fix the exact layout of one culvert and check the writer that the json
// format makes.
nlohmann::json writtenPerformance() {
  std::ostringstream out;
  PerformanceJsonWriter writer(out);
  testing_support::writePerformanceDocument(writer);
  return nlohmann::json::parse(out.str());
}

void expectNumber(const nlohmann::json& object, const char* key, double expected) {
  // These two assertions guard the get below, which would throw on a missing key or on a value
  // that is no number. They return from this helper alone, so the caller goes on to its next key.
  // A whole number such as 25 has no decimal point in the text and still passes is_number.
  ASSERT_TRUE(object.contains(key)) << key;
  ASSERT_TRUE(object.at(key).is_number()) << key;
  EXPECT_TRUE(sameBits(object.at(key).get<double>(), expected)) << key;
}

void expectOptional(const nlohmann::json& object, const char* key, std::optional<double> expected) {
  if (expected) {
    expectNumber(object, key, *expected);
  } else {
    // No value means that the key is absent; a key present with null fails. A row's freeboard
    // follows the other rule.
    EXPECT_FALSE(object.contains(key)) << key;
  }
}

void expectInput(const nlohmann::json& input, const hds5::BarrelCulvert& culvert) {
  EXPECT_EQ(input.at("inlet_type"), culvert.inlet->name);
  const bool circle = culvert.inlet->shape == hds5::BarrelShape::Circle;
  // The shape decides which size keys may appear: a circle has a diameter and neither span nor
  // rise, a box the reverse. The unused sizes must be left out, not written as 0.
  expectOptional(input, "diameter_in", circle ? std::optional(culvert.diameterIn) : std::nullopt);
  expectOptional(input, "span_ft", circle ? std::nullopt : std::optional(culvert.spanFt));
  expectOptional(input, "rise_ft", circle ? std::nullopt : std::optional(culvert.riseFt));
  expectNumber(input, "length_ft", culvert.lengthFt);
  expectNumber(input, "manning_n", culvert.manningN);
  expectNumber(input, "inv_out_ft", culvert.invOutFt);
  expectNumber(input, "inv_in_ft", culvert.invInFt);
  expectNumber(input, "tailwater_ft", culvert.tailwaterFt);
  // The count must be written as an integer: 2 passes and 2.0 does not, though both would convert
  // to the same long.
  EXPECT_TRUE(input.at("barrels").is_number_integer());
  EXPECT_EQ(input.at("barrels").get<long>(), culvert.barrels);
  expectNumber(input, "entrance_loss", culvert.entranceLoss);
  expectOptional(input, "road_elev_ft", culvert.roadElevFt);
  expectOptional(input, "road_length_ft", culvert.roadLengthFt);
  // weirCoeff is a plain number that is there with or without a road length, so the length decides
  // whether it is written. A road elevation alone leaves it out.
  expectOptional(input, "weir_coeff",
                 culvert.roadLengthFt ? std::optional(culvert.weirCoeff) : std::nullopt);
  const nlohmann::json& inlet = input.at("inlet");
  const hds5::InletType& type = *culvert.inlet;
  EXPECT_EQ(inlet.at("type"), type.name);
  EXPECT_EQ(inlet.at("shape"), circle ? "circle" : "box");
  EXPECT_EQ(inlet.at("form").get<int>(), type.form);
  expectNumber(inlet, "K", type.K);
  expectNumber(inlet, "M", type.M);
  expectNumber(inlet, "c", type.c);
  expectNumber(inlet, "Y", type.Y);
  expectNumber(inlet, "Ks", type.Ks);
}

void expectRow(const nlohmann::json& read, const hds5::PerformanceRow& row) {
  expectNumber(read, "flow_cfs", row.flow);
  expectNumber(read, "barrel_flow_cfs", row.barrelFlow);
  expectNumber(read, "road_flow_cfs", row.roadFlow);
  expectNumber(read, "inlet_headwater_ft", row.inletHeadwater);
  expectNumber(read, "outlet_headwater_ft", row.outletHeadwater);
  EXPECT_EQ(read.at("control"), row.control == FlowControl::Inlet ? "IC" : "OC");
  expectNumber(read, "headwater_ft", row.headwater);
  expectNumber(read, "hw_over_d", row.hwOverD);
  expectNumber(read, "critical_depth_ft", row.criticalDepth);
  expectNumber(read, "outlet_depth_ft", row.outletDepth);
  expectNumber(read, "outlet_velocity_fps", row.outletVelocity);
  // Unlike the optional inputs, the freeboard key stays in a row without a value, as null, so all
  // rows have the same keys.
  if (row.freeboard) {
    expectNumber(read, "freeboard_ft", *row.freeboard);
  } else {
    EXPECT_TRUE(read.at("freeboard_ft").is_null());
  }
  // The note holds the row's own notes; the culvert's warnings are not added to it as they are in
  // the csv. B-2 at 600 cfs reads "submerged;overtops" here.
  EXPECT_EQ(read.at("note"), hds5::rowNotes(row));
  // Eleven numbers counting the freeboard, the control and the note make 13 keys, so a key added
  // to the rows fails here until it is checked above.
  EXPECT_EQ(read.size(), 13u);
}

TEST(Hds5Json, EveryValue) {
  const nlohmann::json document = writtenPerformance();
  const std::vector<testing_support::NamedPerformance> culverts =
      testing_support::performanceCulverts();
  const nlohmann::json& read = document.at("culverts");
  // The sizes must agree before the loop, since indexing a const json array past its end is
  // undefined. The rows are guarded the same way below.
  ASSERT_EQ(read.size(), culverts.size());
  for (std::size_t i = 0; i < culverts.size(); ++i) {
    SCOPED_TRACE(culverts[i].id);
    const hds5::PerformanceTable& table = culverts[i].table;
    EXPECT_EQ(read[i].at("id"), culverts[i].id);
    EXPECT_EQ(read[i].at("method"), "hds5");
    expectInput(read[i].at("input"), table.culvert);
    const nlohmann::json& rows = read[i].at("performance");
    ASSERT_EQ(rows.size(), table.rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      expectRow(rows[r], table.rows[r]);
    }
    // Warnings and fault differ when there are none: the warnings key is left out, while fault is
    // present as null.
    if (table.warnings.empty()) {
      EXPECT_FALSE(read[i].contains("warnings"));
    } else {
      EXPECT_EQ(read[i].at("warnings").get<std::vector<std::string>>(), table.warnings);
    }
    if (table.fault) {
      EXPECT_EQ(read[i].at("fault"), table.fault->fault.what());
    } else {
      EXPECT_TRUE(read[i].at("fault").is_null());
    }
  }
  const nlohmann::json& skipped = document.at("skipped");
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].at("line"), 3);
  EXPECT_EQ(skipped[0].at("id"), "X-9");
  EXPECT_EQ(skipped[0].at("column"), "inlet_type");
  EXPECT_EQ(skipped[0].at("reason"), "inlet_type \"round\" is not an inlet type");
  // The rows read include the skipped one: 3 rated + 1 skipped = 4.
  EXPECT_EQ(document.at("rows_read"), 4);
  EXPECT_EQ(document.at("culverts_rated"), 3);
  EXPECT_EQ(document.at("rows_skipped"), 1);
}

// The text of one culvert's object, as a reader sees it before parsing.
TEST(Hds5Json, OneCulvertsText) {
  std::ostringstream out;
  PerformanceJsonWriter writer(out);
  writer.beginDocument();
  writer.writePerformance("B-2", testing_support::boxPerformance());
  writer.endDocument();
  // With no skipped row or count written, the document holds the culverts array alone. Each
  // performance row takes one line, and numbers keep the digits that tell their doubles apart,
  // such as 1.0000000000000002 for the outlet depth at 100 cfs.
  EXPECT_EQ(out.str(), R"out({"culverts": [
  {"id": "B-2",
   "method": "hds5",
   "input": {"inlet_type": "box-wingwall-30-75", "span_ft": 6, "rise_ft": 4, "length_ft": 80, "manning_n": 0.012, "inv_out_ft": 100, "inv_in_ft": 100.4, "tailwater_ft": 101.5, "barrels": 2, "entrance_loss": 0.4, "road_elev_ft": 106, "road_length_ft": 50, "weir_coeff": 2.9,
    "inlet": {"type": "box-wingwall-30-75", "shape": "box", "form": 1, "K": 0.026, "M": 1, "c": 0.0347, "Y": 0.81, "Ks": -0.5}},
   "warnings": ["suspect: n 0.012, \"smooth\" for a box", "suspect: weir 2.9"],
   "performance": [
    {"flow_cfs": 100, "barrel_flow_cfs": 100, "road_flow_cfs": 0, "inlet_headwater_ft": 103.1484375, "outlet_headwater_ft": 102.87, "control": "IC", "headwater_ft": 103.1484375, "hw_over_d": 0.6871093750000001, "critical_depth_ft": 1.5625, "outlet_depth_ft": 1.0000000000000002, "outlet_velocity_fps": 8.333333333333332, "freeboard_ft": 2.8515625, "note": "unsubmerged"},
    {"flow_cfs": 300, "barrel_flow_cfs": 300, "road_flow_cfs": 0, "inlet_headwater_ft": 105.31, "outlet_headwater_ft": 105.8125, "control": "OC", "headwater_ft": 105.8125, "hw_over_d": 1.353125, "critical_depth_ft": 3.25, "outlet_depth_ft": 3.25, "outlet_velocity_fps": 7.6923076923076925, "freeboard_ft": 0.1875, "note": "submerged"},
    {"flow_cfs": 600, "barrel_flow_cfs": 480.5, "road_flow_cfs": 119.5, "inlet_headwater_ft": 106.74, "outlet_headwater_ft": 107.1, "control": "OC", "headwater_ft": 107.1, "hw_over_d": 1.675, "critical_depth_ft": 4, "outlet_depth_ft": 4, "outlet_velocity_fps": 10.010416666666666, "freeboard_ft": -1.1, "note": "submerged;overtops"}
   ],
   "fault": null}
]}
)out");
}

// The json format makes this writer for a document of performance tables, and the writer takes
// no other table.
TEST(Hds5Json, OnlyItsTables) {
  std::ostringstream out;
  const auto writer = findOutputFormat("json")->makeWriter(out, DocumentTable::Performance);
  writer->beginDocument();
  // The refused call must leave nothing in the stream: the document goes on after it and must
  // still parse, with P-1 as its one culvert. A brace or comma written before the throw would
  // break that.
  EXPECT_THROW(writer->writeCulvert("1", computeTables(testing_support::kLevel)), std::logic_error);
  writer->writePerformance("P-1", testing_support::pipePerformance());
  writer->endDocument();
  EXPECT_EQ(nlohmann::json::parse(out.str()).at("culverts").size(), 1u);
}

}  // namespace
}  // namespace culverts
