/*
 * Checks the text that the CSV, JSON and SWMM writers produce for small sets of culverts. The
 * cases go through a shared helper that works out each culvert's tables, passes them to the writer
 * between the start and the end of the document, and returns what the stream then holds. Some
 * tests compare that text character by character, so a change in the hydraulics shows up there as
 * much as a change of format. The JSON tests also parse the text and compare it with freshly
 * computed results, and two tests call the field and name functions directly. The order of
 * culverts in a case matters where an expectation looks one up by index or where an earlier curve
 * has taken a name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "exact_double.h"
#include "output/csv_writer.h"
#include "output/json_writer.h"
#include "output/swmm_writer.h"
#include "writer_cases.h"

namespace culverts {
namespace {

using testing_support::sameBits;

using testing_support::DesignedCulvert;
using testing_support::kAwkwardId;
using testing_support::kFaultsDownward;
using testing_support::kLevel;
using testing_support::kNoSection;

// A negative orifice coefficient gives negative flows (-0 at no head), and an inlet invert of
// -1e16 leaves depths that round to the same double.
const CulvertInput kNegativeFlows{24, 100, 0.012, 1, -0.6, 0, -1e16, 100, 0.5};

// The culverts' ratings as one document.
template <typename Writer>
std::string written(const std::vector<DesignedCulvert>& culverts) {
  // The writer is built on this stream, so the stream is declared first and outlives it. The same
  // stream is handed to the helper, which reads its text only after endDocument, so closing
  // brackets and other trailing text are included. The final false asks for tables without a
  // design request.
  std::ostringstream out;
  Writer writer(out);
  return testing_support::written(writer, out, culverts, false);
}

// The culverts' design tables as one document; `options` go to the writer after its stream.
template <typename Writer, typename... Options>
std::string writtenDesigns(const std::vector<DesignedCulvert>& culverts, Options... options) {
  // The order is the same as for ratings: the stream first, then the writer on it. With an empty
  // pack the writer is built from the stream alone, which is how the JSON and SWMM writers are
  // made here. The CSV writer needs CsvTable::Design to accept these tables, because the final
  // true gives every culvert a design request.
  std::ostringstream out;
  Writer writer(out, options...);
  return testing_support::written(writer, out, culverts, true);
}

// One line per rated row, then the fault.
TEST(Csv, RowsThenTheFault) {
  // In each rated row flow_cfs is the smaller of the two flows and control says which one it was.
  // At 103 the outlet flow 0 is below 41.68, giving OC; at 106 the inlet flow 72.20 is below
  // 77.28, giving IC; at 102 both are 0 and the tie goes to IC. The second culvert steps down by
  // 0.125 from 103 to 102, nine rows, and its fault line still names the headwater 101.875. The
  // third faults before any headwater is reached, so that column stays empty.
  EXPECT_EQ(written<CsvWriter>({{"1", kLevel}, {kAwkwardId, kFaultsDownward}, {"3", kNoSection}}),
            R"out(culvert,headwater_ft,inlet_flow_cfs,outlet_flow_cfs,control,flow_cfs,note
1,103,41.68427254366982,0,OC,0,inlet-unsubmerged
1,104,53.81416445346811,44.61835947870311,OC,44.61835947870311,
1,105,63.67377807351212,63.09988910562007,OC,63.09988910562007,
1,106,72.19927792218449,77.28126556748619,IC,72.19927792218449,
1,107,79.81930500082547,89.23671895740623,IC,79.81930500082547,
1,108,86.7727328666371,99.76968483890224,IC,86.7727328666371,
1,109,93.20886700027378,109.29221388289585,IC,93.20886700027378,
1,110,99.22841632216395,118.04908308832997,IC,99.22841632216395,
1,111,104.90311875313648,126.19977821124014,IC,104.90311875313648,
1,112,110.28621873318815,133.85507843610932,IC,110.28621873318815,
1,113,115.41852433987616,141.0956414128649,IC,115.41852433987616,
1,114,120.33212987030751,147.98235715205556,IC,120.33212987030751,
1,115,125.05281763100945,154.56253113497237,IC,125.05281763100945,
1,116,129.6016701890237,160.87378292754875,IC,129.6016701890237,
1,117,133.9961888790664,166.9466143292246,IC,133.9961888790664,
1,118,138.25109168626628,172.80616319611295,IC,138.25109168626628,
"C ""7"", east\x09",103,15.126696004607066,17.572953352133645,IC,15.126696004607066,inlet-unsubmerged
"C ""7"", east\x09",102.875,14.149728460780471,16.437992679361187,IC,14.149728460780471,inlet-unsubmerged
"C ""7"", east\x09",102.75,13.100103015314287,15.218624022466646,IC,13.100103015314287,inlet-unsubmerged
"C ""7"", east\x09",102.625,11.9587032118818,13.892639452158319,IC,11.9587032118818,inlet-unsubmerged
"C ""7"", east\x09",102.5,10.696189321805111,12.425954480768572,IC,10.696189321805111,inlet-unsubmerged
"C ""7"", east\x09",102.375,9.263171676371071,10.761192246614657,IC,9.263171676371071,inlet-unsubmerged
"C ""7"", east\x09",102.25,7.563348002303533,8.786476676066822,IC,7.563348002303533,inlet-unsubmerged
"C ""7"", east\x09",102.125,5.3480946609025555,6.212977240384286,IC,5.3480946609025555,inlet-unsubmerged
"C ""7"", east\x09",102,0,0,IC,0,inlet-unsubmerged
"C ""7"", east\x09",101.875,,,FAULT,,arithmetic fault: headwater 101.875 is below the centre of the inlet end 102 (square root of a negative number)
3,,,,FAULT,,arithmetic fault: diameter 0 gives no pipe section (division by zero)
)out");
}

// A field is quoted only when it needs it: for a comma or a quote, not for a line end, which is
// written as \xNN; the leading ' of a neutralised field goes inside the quotes.
TEST(Csv, QuotesOnlyWhenNeeded) {
  // Both members view string literals, which last for the whole program, so the views stay valid
  // in the loop.
  struct Case {
    std::string_view field;
    std::string_view text;
  };
  // The cases separate escaping from quoting. The line end in "two\nlines" becomes \x0A and needs
  // no quotes, while "cr\r," is quoted because of its comma and not its carriage return. Spaces at
  // the ends pass unchanged and an empty field adds nothing. In "=a,b" the apostrophe is put in
  // front first and the result is quoted, which gives "'=a,b" inside one pair of quotes.
  for (const Case& c :
       {Case{"C-17", "C-17"}, Case{"", ""}, Case{" a b ", " a b "}, Case{"a,b", "\"a,b\""},
        Case{"say \"x\"", "\"say \"\"x\"\"\""}, Case{"two\nlines", "two\\x0Alines"},
        Case{"cr\r,", "\"cr\\x0D,\""}, Case{"=a,b", "\"'=a,b\""}}) {
    // The line starts with text already in it, so the check also fails if appendCsvField replaces
    // or alters what came before the field.
    std::string line = "x,";
    appendCsvField(line, c.field);
    EXPECT_EQ(line, "x," + std::string(c.text));
  }
}

// One object per culvert in the document.
TEST(Json, OneObjectPerCulvert) {
  // Both ways a rating can end in a fault are here: after nine rows, and before the first, where
  // the list is written as [] on one line. The headwater that faulted gets no row object, only the
  // text in "fault", unlike in CSV, where it has a line of its own. The tab in the id is JSON's
  // own \t here, where CSV writes \x09.
  EXPECT_EQ(written<JsonWriter>({{kAwkwardId, kFaultsDownward}, {"3", kNoSection}}),
            R"out({"culverts": [
  {"id": "C \"7\", east\t",
   "input": {"diameter_in": 24, "length_ft": 100, "manning_n": 0.012, "ent_exit_coeff": 1, "inlet_coeff": 0.6, "inv_out_ft": 100, "inv_in_ft": 101, "tailwater_ft": 0, "step_ft": -0.125},
   "rows": [
    {"headwater_ft": 103, "inlet_flow_cfs": 15.126696004607066, "outlet_flow_cfs": 17.572953352133645, "control": "IC", "flow_cfs": 15.126696004607066, "notes": ["inlet-unsubmerged"]},
    {"headwater_ft": 102.875, "inlet_flow_cfs": 14.149728460780471, "outlet_flow_cfs": 16.437992679361187, "control": "IC", "flow_cfs": 14.149728460780471, "notes": ["inlet-unsubmerged"]},
    {"headwater_ft": 102.75, "inlet_flow_cfs": 13.100103015314287, "outlet_flow_cfs": 15.218624022466646, "control": "IC", "flow_cfs": 13.100103015314287, "notes": ["inlet-unsubmerged"]},
    {"headwater_ft": 102.625, "inlet_flow_cfs": 11.9587032118818, "outlet_flow_cfs": 13.892639452158319, "control": "IC", "flow_cfs": 11.9587032118818, "notes": ["inlet-unsubmerged"]},
    {"headwater_ft": 102.5, "inlet_flow_cfs": 10.696189321805111, "outlet_flow_cfs": 12.425954480768572, "control": "IC", "flow_cfs": 10.696189321805111, "notes": ["inlet-unsubmerged"]},
    {"headwater_ft": 102.375, "inlet_flow_cfs": 9.263171676371071, "outlet_flow_cfs": 10.761192246614657, "control": "IC", "flow_cfs": 9.263171676371071, "notes": ["inlet-unsubmerged"]},
    {"headwater_ft": 102.25, "inlet_flow_cfs": 7.563348002303533, "outlet_flow_cfs": 8.786476676066822, "control": "IC", "flow_cfs": 7.563348002303533, "notes": ["inlet-unsubmerged"]},
    {"headwater_ft": 102.125, "inlet_flow_cfs": 5.3480946609025555, "outlet_flow_cfs": 6.212977240384286, "control": "IC", "flow_cfs": 5.3480946609025555, "notes": ["inlet-unsubmerged"]},
    {"headwater_ft": 102, "inlet_flow_cfs": 0, "outlet_flow_cfs": 0, "control": "IC", "flow_cfs": 0, "notes": ["inlet-unsubmerged"]}
   ],
   "fault": "arithmetic fault: headwater 101.875 is below the centre of the inlet end 102 (square root of a negative number)"},
  {"id": "3",
   "input": {"diameter_in": 0, "length_ft": 100, "manning_n": 0.012, "ent_exit_coeff": 1, "inlet_coeff": 0.6, "inv_out_ft": 100, "inv_in_ft": 100, "tailwater_ft": 100, "step_ft": 1},
   "rows": [],
   "fault": "arithmetic fault: diameter 0 gives no pipe section (division by zero)"}
]}
)out");
}

// No culverts is an empty list.
TEST(Json, NoCulverts) {
  // The document is begun and ended with no writeCulvert between, so the closing bracket has to
  // follow the opening one directly, without the line break that comes before it when there are
  // culverts.
  EXPECT_EQ(written<JsonWriter>({}), "{\"culverts\": []}\n");
}

// Ties each JSON key to its CulvertInput field, whose names differ: "inv_in_ft" is invElevIn, for
// example. The comparison is by bits because == would accept 0 for -0. The lookup uses at(), which
// throws on a missing key, so a renamed key fails the test rather than being skipped.
void expectSameInput(const nlohmann::json& read, const CulvertInput& input) {
  EXPECT_TRUE(sameBits(read.at("diameter_in").get<double>(), input.diameter));
  EXPECT_TRUE(sameBits(read.at("length_ft").get<double>(), input.length));
  EXPECT_TRUE(sameBits(read.at("manning_n").get<double>(), input.frictionCoeff));
  EXPECT_TRUE(sameBits(read.at("ent_exit_coeff").get<double>(), input.entExitCoeff));
  EXPECT_TRUE(sameBits(read.at("inlet_coeff").get<double>(), input.inletControlCoeff));
  EXPECT_TRUE(sameBits(read.at("inv_out_ft").get<double>(), input.invElevOut));
  EXPECT_TRUE(sameBits(read.at("inv_in_ft").get<double>(), input.invElevIn));
  EXPECT_TRUE(sameBits(read.at("tailwater_ft").get<double>(), input.tailwaterElev));
  EXPECT_TRUE(sameBits(read.at("step_ft").get<double>(), input.elevIncrement));
}

// Compares one parsed row with the computed one. Any control other than Inlet is expected as "OC",
// so a third kind of control would need a change here. The notes must equal the whole list, so an
// extra note fails, and a row without notes has to carry an empty list and not lack the key.
void expectSameRow(const nlohmann::json& read, const RatedHeadwater& row) {
  EXPECT_TRUE(sameBits(read.at("headwater_ft").get<double>(), row.headwater));
  EXPECT_TRUE(sameBits(read.at("inlet_flow_cfs").get<double>(), row.inletFlow));
  EXPECT_TRUE(sameBits(read.at("outlet_flow_cfs").get<double>(), row.outletFlow));
  EXPECT_TRUE(sameBits(read.at("flow_cfs").get<double>(), row.flowrate));
  EXPECT_EQ(read.at("control"), row.control == FlowControl::Inlet ? "IC" : "OC");
  EXPECT_EQ(read.at("notes"), row.inletUnsubmerged ? nlohmann::json::array({"inlet-unsubmerged"})
                                                   : nlohmann::json::array());
}

// A JSON reader gets back every double of the table, to the bit, -0 included.
TEST(Json, ReadsBackToTheBit) {
  // The order is relied on below: "neg" has to stay at index 3. The "tiny" culvert starts at its
  // crown 103, and its step of 1e-14 is less than the gap of about 1.4e-14 between neighbouring
  // doubles there. Its headwaters therefore sit at the last bits of a double, where a number
  // written with too few digits would read back as another.
  const std::vector<DesignedCulvert> culverts{
      {"1", kLevel},
      {kAwkwardId, kFaultsDownward},
      {"3", kNoSection},
      {"neg", kNegativeFlows},
      {"tiny", {24, 100, 0.012, 1, 0.6, 100, 101, 0, 1e-14}},
      {"zero step", {18, 40, 0.024, 1.5, 0.6, 7.25, 7.5, 8, 0}}};
  // Parsing throws on text that is not valid JSON, so a missing comma or bracket ends the test
  // here, before any value is compared.
  const nlohmann::json document = nlohmann::json::parse(written<JsonWriter>(culverts));
  // The sizes are asserted, not just expected, because the loop indexes the parsed list by the
  // position of the input, and reading past the end of a constant JSON array is undefined
  // behaviour. The row count is asserted below for the same reason.
  ASSERT_EQ(document.at("culverts").size(), culverts.size());
  for (std::size_t i = 0; i < culverts.size(); ++i) {
    SCOPED_TRACE(culverts[i].id);
    // The expected values are computed anew from the same input, so this test says nothing about
    // whether the hydraulics are right; it only holds the written numbers to what computeRating
    // gives.
    const CulvertRating rating = computeRating(culverts[i].input);
    const nlohmann::json& read = document["culverts"][i];
    EXPECT_EQ(read.at("id"), culverts[i].id);
    expectSameInput(read.at("input"), rating.input);
    ASSERT_EQ(read.at("rows").size(), rating.rows.size());
    for (std::size_t r = 0; r < rating.rows.size(); ++r) {
      expectSameRow(read["rows"][r], rating.rows[r]);
    }
    // The key is expected for every culvert: the text of the fault when the rating ended in one,
    // otherwise an explicit null.
    EXPECT_EQ(read.at("fault"),
              rating.fault ? nlohmann::json(rating.fault->fault.what()) : nlohmann::json(nullptr));
  }
  // Makes sure the case still holds a negative zero, which == could not tell from 0. The sign is
  // easily lost in the text: nlohmann reads a bare -0 as the integer 0, so the number has to be
  // written with a fraction or an exponent, such as -0.0, for this to pass.
  EXPECT_TRUE(std::signbit(document["culverts"][3]["rows"][0]["inlet_flow_cfs"].get<double>()));
}

// Bytes that are not UTF-8 are written as \xNN, so that ids that differ there stay distinct,
// and a backslash that would read as one is escaped too; JSON holds every character, controls
// included, so that characters pass as they are.
TEST(Json, NonUtf8Escaped) {
  // The id is an owned string because it is copied into a culvert; the expected text is only a
  // view of a literal.
  struct Case {
    std::string id;
    std::string_view read;
  };
  // In "A\xC3(" the byte C3 opens a two-byte character, but "(" cannot continue it, so C3 alone
  // becomes the four characters \xC3. An id that already holds those four characters has its
  // backslash turned into \x5C, which keeps the two apart. The backslash in "back\\slash" is not
  // followed by x and two hex digits, so it stays. When adding a case, mind that a hex escape in a
  // C++ literal takes every hex digit after it: "\xC3b" would not be C3 and then b.
  const std::vector<Case> cases{
      {"A\xC3(", "A\\xC3("},          {"A\xC4(", "A\\xC4("},
      {"A\\xC3(", "A\\x5CxC3("},      {"caf\xe9", "caf\\xE9"},
      {"caf\xC3\xA9", "caf\xC3\xA9"}, {"tab\t\x1B]0;x\x07", "tab\t\x1B]0;x\x07"},
      {"back\\slash", "back\\slash"},
  };
  std::vector<DesignedCulvert> culverts;
  for (const Case& c : cases) {
    // Only the id matters here, so each culvert has the input without a pipe section, which rates
    // no rows and keeps the document short. Flows and road fall back to their defaults.
    culverts.push_back({c.id, kNoSection});
  }
  const nlohmann::json document = nlohmann::json::parse(written<JsonWriter>(culverts));
  ASSERT_EQ(document.at("culverts").size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(document["culverts"][i].at("id"), cases[i].read) << i;
  }
}

using testing_support::kDesignCases;
using testing_support::kFaultsPartWay;
using testing_support::kNoSectionDesign;
using testing_support::kOvertops;

// The design table in place of the rating, under its own header.
TEST(Csv, DesignTable) {
  // Here the larger headwater governs, the reverse of the rating, where the smaller flow does. For
  // 50 cfs the outlet's 104.256 is above the inlet's 103.658, giving OC, and hw_over_d is (104.256
  // - 100) / 3 ft = 1.4186. Freeboard is the road less the headwater: 100.125 - 99.302 = 0.823 for
  // C-2 at 5 cfs, negative once the road is overtopped, and empty without a road. Warnings follow
  // the row's own notes after a semicolon. A fault at a given flow names that flow; one before the
  // first flow leaves the column empty.
  EXPECT_EQ(
      writtenDesigns<CsvWriter>(kDesignCases, CsvTable::Design),
      R"out(culvert,flow_cfs,inlet_headwater_ft,outlet_headwater_ft,control,headwater_ft,hw_over_d,freeboard_ft,note
1,50,103.65817577896613,104.25577783219175,OC,104.25577783219175,1.4185926107305846,,
1,100,110.13270311586449,108.02311132876702,IC,110.13270311586449,3.3775677052881625,,
1,150,120.9235820106951,114.30200048972577,IC,120.9235820106951,6.974527336898366,,
C-2,5,99.30232245986383,98.57447933578301,IC,99.30232245986383,0.551161229931914,0.8226775401361692,inlet-unsubmerged;suspect: entrance plus exit loss coefficient 0.9 is below 1
C-2,20,100.83715935782133,99.69166937252825,IC,100.83715935782133,1.318579678910666,-0.712159357821335,overtops;suspect: entrance plus exit loss coefficient 0.9 is below 1
C-2,40,105.74863743128535,103.266677490113,IC,105.74863743128535,3.7743187156426714,-5.623637431285346,overtops;suspect: entrance plus exit loss coefficient 0.9 is below 1
"C ""7"", east\x09",20,101.84530812463458,103.20092445315068,OC,103.20092445315068,1.0669748177168923,0.19907554684932904,inlet-unsubmerged
"C ""7"", east\x09",30,102.2769432804278,103.45208001958903,OC,103.45208001958903,1.150693339863011,-0.052080019589027415,overtops;inlet-unsubmerged
"C ""7"", east\x09",1e+200,,,FAULT,,,,arithmetic fault: the inlet-control headwater is too large (result too large for a double)
4,,,,FAULT,,,,arithmetic fault: diameter 0 gives no pipe section (division by zero)
)out");
}

// The header is written before the first culvert, so a culvert's lines must match it.
TEST(Csv, RefusesAnotherTable) {
  // The mismatch is tried both ways. A writer made without the option expects ratings and is given
  // a design table here; below, one made for design tables is given a rating.
  EXPECT_THROW(writtenDesigns<CsvWriter>({kOvertops}), std::logic_error);
  std::ostringstream out;
  CsvWriter designs(out, CsvTable::Design);
  // The shared helper is called directly because neither template above can pair a design writer
  // with tables that lack a design: one passes no option, and the other always requests the
  // design.
  EXPECT_THROW(testing_support::written(designs, out, {kOvertops}, false), std::logic_error);
}

// The design table in place of the rows, with the road.
TEST(Json, DesignTable) {
  // Fixes the order of the keys: the warnings come right after the input, then the road, then the
  // rows. The "warnings" key is left out when there are none, whereas "fault" is written as null.
  // The flow 1e200 has no entry in "design", so a reader learns of it only through "fault". Each
  // culvert here has a road; the null road and null freeboard are covered by the test that reads
  // the document back.
  EXPECT_EQ(writtenDesigns<JsonWriter>({kOvertops, kFaultsPartWay, kNoSectionDesign}),
            R"out({"culverts": [
  {"id": "C-2",
   "input": {"diameter_in": 24, "length_ft": 80, "manning_n": 0.013, "ent_exit_coeff": 0.9, "inlet_coeff": 0.62, "inv_out_ft": 96.5, "inv_in_ft": 98.2, "tailwater_ft": 97, "step_ft": 0.5},
   "warnings": ["suspect: entrance plus exit loss coefficient 0.9 is below 1"],
   "road_elev_ft": 100.125,
   "design": [
    {"flow_cfs": 5, "inlet_headwater_ft": 99.30232245986383, "outlet_headwater_ft": 98.57447933578301, "control": "IC", "headwater_ft": 99.30232245986383, "hw_over_d": 0.551161229931914, "freeboard_ft": 0.8226775401361692, "notes": ["inlet-unsubmerged"]},
    {"flow_cfs": 20, "inlet_headwater_ft": 100.83715935782133, "outlet_headwater_ft": 99.69166937252825, "control": "IC", "headwater_ft": 100.83715935782133, "hw_over_d": 1.318579678910666, "freeboard_ft": -0.712159357821335, "notes": ["overtops"]},
    {"flow_cfs": 40, "inlet_headwater_ft": 105.74863743128535, "outlet_headwater_ft": 103.266677490113, "control": "IC", "headwater_ft": 105.74863743128535, "hw_over_d": 3.7743187156426714, "freeboard_ft": -5.623637431285346, "notes": ["overtops"]}
   ],
   "fault": null},
  {"id": "C \"7\", east\t",
   "input": {"diameter_in": 36, "length_ft": 100, "manning_n": 0.012, "ent_exit_coeff": 1, "inlet_coeff": 0.6, "inv_out_ft": 100, "inv_in_ft": 100, "tailwater_ft": 100, "step_ft": 1},
   "road_elev_ft": 103.4,
   "design": [
    {"flow_cfs": 20, "inlet_headwater_ft": 101.84530812463458, "outlet_headwater_ft": 103.20092445315068, "control": "OC", "headwater_ft": 103.20092445315068, "hw_over_d": 1.0669748177168923, "freeboard_ft": 0.19907554684932904, "notes": ["inlet-unsubmerged"]},
    {"flow_cfs": 30, "inlet_headwater_ft": 102.2769432804278, "outlet_headwater_ft": 103.45208001958903, "control": "OC", "headwater_ft": 103.45208001958903, "hw_over_d": 1.150693339863011, "freeboard_ft": -0.052080019589027415, "notes": ["overtops", "inlet-unsubmerged"]}
   ],
   "fault": "arithmetic fault: the inlet-control headwater is too large (result too large for a double)"},
  {"id": "4",
   "input": {"diameter_in": 0, "length_ft": 100, "manning_n": 0.012, "ent_exit_coeff": 1, "inlet_coeff": 0.6, "inv_out_ft": 100, "inv_in_ft": 100, "tailwater_ft": 100, "step_ft": 1},
   "road_elev_ft": 104,
   "design": [],
   "fault": "arithmetic fault: diameter 0 gives no pipe section (division by zero)"}
]}
)out");
}

// The design table's counterpart of expectSameRow, comparing numbers by bits and finding keys with
// at() in the same way.
void expectSameDesignRow(const nlohmann::json& read, const DesignRow& row) {
  EXPECT_TRUE(sameBits(read.at("flow_cfs").get<double>(), row.flow));
  EXPECT_TRUE(sameBits(read.at("inlet_headwater_ft").get<double>(), row.headwaters.inletHeadwater));
  EXPECT_TRUE(
      sameBits(read.at("outlet_headwater_ft").get<double>(), row.headwaters.outletHeadwater));
  EXPECT_EQ(read.at("control"), row.headwaters.control == FlowControl::Inlet ? "IC" : "OC");
  EXPECT_TRUE(sameBits(read.at("headwater_ft").get<double>(), row.headwaters.headwater));
  EXPECT_TRUE(sameBits(read.at("hw_over_d").get<double>(), row.hwOverD));
  // A row without a freeboard must still have the key, holding null. If the key were missing, at()
  // would throw and the test would fail.
  if (row.freeboard) {
    EXPECT_TRUE(sameBits(read.at("freeboard_ft").get<double>(), *row.freeboard));
  } else {
    EXPECT_TRUE(read.at("freeboard_ft").is_null());
  }
  // JSON lists compare in order, so the notes are built in the order the writer has to use:
  // "overtops" before "inlet-unsubmerged". The 30 cfs row of kFaultsPartWay has both and would
  // fail if they were swapped.
  nlohmann::json notes = nlohmann::json::array();
  if (row.overtops) {
    notes.push_back("overtops");
  }
  if (row.inletUnsubmerged) {
    notes.push_back("inlet-unsubmerged");
  }
  EXPECT_EQ(read.at("notes"), notes);
}

// A JSON reader gets back every double of the design table, to the bit.
TEST(Json, DesignReadsBackToTheBit) {
  const nlohmann::json document = nlohmann::json::parse(writtenDesigns<JsonWriter>(kDesignCases));
  ASSERT_EQ(document.at("culverts").size(), kDesignCases.size());
  for (std::size_t i = 0; i < kDesignCases.size(); ++i) {
    SCOPED_TRACE(kDesignCases[i].id);
    const CulvertDesign design = testing_support::designOf(kDesignCases[i]);
    const nlohmann::json& read = document["culverts"][i];
    EXPECT_EQ(read.at("id"), kDesignCases[i].id);
    // The design list takes the place of the rating, so a document that carried both would fail
    // here even if every design value were right.
    EXPECT_FALSE(read.contains("rows"));
    expectSameInput(read.at("input"), design.input);
    // The first design case has no road, so this branch runs: the key must be there and hold null.
    if (design.roadElev) {
      EXPECT_TRUE(sameBits(read.at("road_elev_ft").get<double>(), *design.roadElev));
    } else {
      EXPECT_TRUE(read.at("road_elev_ft").is_null());
    }
    ASSERT_EQ(read.at("design").size(), design.rows.size());
    for (std::size_t r = 0; r < design.rows.size(); ++r) {
      expectSameDesignRow(read["design"][r], design.rows[r]);
    }
    EXPECT_EQ(read.at("fault"),
              design.fault ? nlohmann::json(design.fault->fault.what()) : nlohmann::json(nullptr));
  }
}

// A curve is a rating: the design table is not part of the section (the caller refuses it).
TEST(Swmm, DesignNotWritten) {
  // The same culverts are written with and without a design request and the whole texts must
  // match. That covers the comments as well as the points, so a warning such as the one about
  // C-2's loss coefficient 0.9 has to come out the same either way.
  EXPECT_EQ(writtenDesigns<SwmmWriter>(kDesignCases), written<SwmmWriter>(kDesignCases));
}

// Rising curves, with the rows left out said.
TEST(Swmm, RisingCurves) {
  // Depth is headwater less inlet invert, and points are written by rising depth after an added
  // (0, 0). The first culvert was rated downward, so its last row, 102 - 101 = 1, comes first and
  // 103 comes last. For "neg", doubles near 1e16 are 2 apart: headwaters 100, 100.5 and 101 all
  // give the depth 10000000000000100, so only the first is kept. At 101.5 the depth does rise, but
  // the flow is negative. A flow of -0 is not below zero, so that point stays and there is a
  // curve.
  EXPECT_EQ(
      written<SwmmWriter>(
          {{kAwkwardId, kFaultsDownward}, {"3", kNoSection}, {"neg", kNegativeFlows}}),
      R"out(; Rating curves of culverts: x is the depth of the headwater above the inlet invert (ft), y the flow (cfs).
[CURVES]
;;Name          Type       Depth_ft   Flow_cfs
;
; C__7___east_: diameter 24 in, length 100 ft, inlet invert 101 ft
; id "C "7", east\x09" is named C__7___east_: characters other than letters, digits, "_", "-" and "." are made "_"
; the rating ended: arithmetic fault: headwater 101.875 is below the centre of the inlet end 102 (square root of a negative number)
; [OUTLETS] C__7___east_  InletNode  OutletNode  0  TABULAR/DEPTH  C__7___east_  (InletNode: the node at the inlet invert)
C__7___east_    RATING     0          0
C__7___east_               1          0
C__7___east_               1.125      5.3480946609025555
C__7___east_               1.25       7.563348002303533
C__7___east_               1.375      9.263171676371071
C__7___east_               1.5        10.696189321805111
C__7___east_               1.625      11.9587032118818
C__7___east_               1.75       13.100103015314287
C__7___east_               1.875      14.149728460780471
C__7___east_               2          15.126696004607066
;
; 3: diameter 0 in, length 100 ft, inlet invert 100 ft
; no curve: arithmetic fault: diameter 0 gives no pipe section (division by zero)
;
; neg: diameter 24 in, length 100 ft, inlet invert -1e+16 ft
; suspect: inlet control coefficient -0.6 is not above 0
; [OUTLETS] neg  InletNode  OutletNode  0  TABULAR/DEPTH  neg  (InletNode: the node at the inlet invert)
neg             RATING     0          0
neg                        10000000000000100 -0
; left out: headwater 100.5 ft, depth 10000000000000100 ft, does not rise above the point before
; left out: headwater 101 ft, depth 10000000000000100 ft, does not rise above the point before
; left out: headwater 101.5 ft has a negative flow -18.526343352742142 cfs
; left out: headwater 102 ft has a negative flow -21.392378643610222 cfs
; left out: headwater 102.5 ft has a negative flow -23.9174064237636 cfs
; left out: headwater 103 ft has a negative flow -26.200206030628575 cfs
; left out: headwater 103.5 ft has a negative flow -28.299456921560942 cfs
; left out: headwater 104 ft has a negative flow -30.25339200921413 cfs
; left out: headwater 104.5 ft has a negative flow -32.08856796541533 cfs
; left out: headwater 105 ft has a negative flow -33.82432054127587 cfs
; left out: headwater 105.5 ft has a negative flow -35.475246667033545 cfs
; left out: headwater 106 ft has a negative flow -37.052686705484284 cfs
; left out: headwater 106.5 ft has a negative flow -38.565659051838715 cfs
; left out: headwater 107 ft has a negative flow -40.02147578626465 cfs
; left out: headwater 107.5 ft has a negative flow -41.426163111232796 cfs
)out");
}

// Names hold only letters, digits and underscore, hyphen and dot, and at most 63 of them.
TEST(Swmm, CurveNames) {
  // The replacement works byte by byte: the é in the third case is two bytes in UTF-8 and becomes
  // two underscores. An empty id gives "_", so a curve always has a name.
  EXPECT_EQ(swmmCurveName("C-17.b_2"), "C-17.b_2");
  EXPECT_EQ(swmmCurveName("a b;c[d]"), "a_b_c_d_");
  EXPECT_EQ(swmmCurveName("caf\xc3\xa9"), "caf__");
  EXPECT_EQ(swmmCurveName(""), "_");
  EXPECT_EQ(swmmCurveName(std::string(63, 'a')), std::string(63, 'a'));
  // The cut comes after exactly 63 bytes, here between the two bytes of é: 62 letters and one
  // underscore remain, and the 5000 letters after it are dropped.
  EXPECT_EQ(swmmCurveName(std::string(62, 'a') + "\xc3\xa9" + std::string(5000, 'b')),
            std::string(62, 'a') + "_");
}

// Rated in steps of 10 ft.
const CulvertInput kLongSteps{36, 100, 0.012, 1, 0.6, 100, 100, 100, 10};

// The model compares names in any letter case: each curve gets a name no curve before it has, in
// any case, and a comment names the id and says why its curve's name is another.
TEST(Swmm, NamesGivenOnce) {
  // When a name is taken, a number counting up from 2 is added until the result is free. "C/1"
  // finds C_1 taken and becomes C_1_2. "c 1" finds c_1 taken, then c_1_2, since letter case is
  // ignored, and becomes c_1_3. The id "C_1_2" needs no replacement but is taken too, so it
  // becomes C_1_2_2. The second "C 1" passes over 2 and 3 to reach C_1_4. The first four culverts
  // have no curve and still use up their names.
  EXPECT_EQ(
      written<SwmmWriter>({{"C 1", kNoSection},
                           {"C/1", kNoSection},
                           {"c 1", kNoSection},
                           {"C_1_2", kNoSection},
                           {"C 1", kLongSteps}}),
      R"out(; Rating curves of culverts: x is the depth of the headwater above the inlet invert (ft), y the flow (cfs).
[CURVES]
;;Name          Type       Depth_ft   Flow_cfs
;
; C_1: diameter 0 in, length 100 ft, inlet invert 100 ft
; id "C 1" is named C_1: characters other than letters, digits, "_", "-" and "." are made "_"
; no curve: arithmetic fault: diameter 0 gives no pipe section (division by zero)
;
; C_1_2: diameter 0 in, length 100 ft, inlet invert 100 ft
; id "C/1" is named C_1_2: characters other than letters, digits, "_", "-" and "." are made "_", and C_1 names a curve before it (names that differ only in letter case are one)
; no curve: arithmetic fault: diameter 0 gives no pipe section (division by zero)
;
; c_1_3: diameter 0 in, length 100 ft, inlet invert 100 ft
; id "c 1" is named c_1_3: characters other than letters, digits, "_", "-" and "." are made "_", and c_1 names a curve before it (names that differ only in letter case are one)
; no curve: arithmetic fault: diameter 0 gives no pipe section (division by zero)
;
; C_1_2_2: diameter 0 in, length 100 ft, inlet invert 100 ft
; id "C_1_2" is named C_1_2_2: C_1_2 names a curve before it (names that differ only in letter case are one)
; no curve: arithmetic fault: diameter 0 gives no pipe section (division by zero)
;
; C_1_4: diameter 36 in, length 100 ft, inlet invert 100 ft
; id "C 1" is named C_1_4: characters other than letters, digits, "_", "-" and "." are made "_", and C_1 names a curve before it (names that differ only in letter case are one)
; [OUTLETS] C_1_4  InletNode  OutletNode  0  TABULAR/DEPTH  C_1_4  (InletNode: the node at the inlet invert)
C_1_4           RATING     0          0
C_1_4                      3          0
C_1_4                      13         115.41852433987616
C_1_4                      23         157.81410882457317
C_1_4                      33         191.02133422053637
C_1_4                      43         219.2555753240804
C_1_4                      53         244.247547570069
C_1_4                      63         266.9095758441289
C_1_4                      73         287.7925969523754
C_1_4                      83         307.2595581001379
C_1_4                      93         325.5645761246019
C_1_4                      103        342.8937888187702
C_1_4                      113        359.38837988141876
C_1_4                      123        375.15845289302837
C_1_4                      133        390.291842036687
C_1_4                      143        404.85995003666375
C_1_4                      153        418.9217544207862
)out");
}

// However long the id, every line stays far inside the 1024 characters the model reads of a line:
// the name is cut (and then given once), the id in a comment cut between bytes and marked.
TEST(Swmm, LongIdsShortLines) {
  // Two pairs of ids that clash after the cut: L and l differ only in letter case, and the \xff
  // bytes all turn into underscores. Each pair therefore needs a suffix on its second name as well
  // as the cut.
  const std::string document = written<SwmmWriter>({{std::string(5000, 'L'), kLongSteps},
                                                    {std::string(5000, 'l'), kLongSteps},
                                                    {std::string(5000, '\xff'), kLongSteps},
                                                    {std::string(5000, '\xff'), kLongSteps}});
  std::istringstream lines(document);
  std::size_t longest = 0;
  for (std::string line; std::getline(lines, line);) {
    longest = std::max(longest, line.size());
  }
  // getline drops the line end, so this is the length of the text alone. The bound is half of what
  // the model reads, which leaves room for a line to grow before it would be cut off there.
  EXPECT_LE(longest, 512u);
  const std::string lower(63, 'l');
  // The suffix goes on after the cut, so this name has 65 characters, not 63. The id is cut to 157
  // characters and the three dots bring it to 160. The line break in front of the semicolon ties
  // the match to the start of a line.
  EXPECT_NE(document.find("\n; id \"" + std::string(157, 'l') + "...\" is named " + lower +
                          "_2: a name is cut to 63 characters, and " + lower +
                          " names a curve before it (names that differ only in letter case are "
                          "one)\n"),
            std::string::npos)
      << document;
  std::string escaped;
  for (int i = 0; i < 39; ++i) {  // whole \xNN only: 156 of the 157 characters
    escaped += "\\xFF";
  }
  // This matches the first of the two \xff culverts: its reason ends after the cut to 63
  // characters, with no clause about a name already taken. Both reasons for the new name have to
  // be given, joined by "and".
  EXPECT_NE(document.find("\n; id \"" + escaped + "...\" is named " + std::string(63, '_') +
                          ": characters other than letters, digits, \"_\", \"-\" and \".\" are "
                          "made \"_\", and a name is cut to 63 characters\n"),
            std::string::npos)
      << document;
}

// When every row is left out there is no curve: (0, 0) alone would let no flow through.
TEST(Swmm, NoRowKeptNoCurve) {
  // This is the level culvert with the sign of its inlet coefficient turned round, so the flow at
  // 103 is -41.68 where it was an inlet flow of 41.68. No row has a flow of -0, which is what kept
  // the curve of "neg" in the rising-curves test. Without a curve there must be no [OUTLETS] line
  // either, since it would refer to a name that is not defined, but each row left out is still
  // listed with its reason.
  EXPECT_EQ(
      written<SwmmWriter>({{"neg", {36, 100, 0.012, 1, -0.6, 100, 100, 100, 10}}}),
      R"out(; Rating curves of culverts: x is the depth of the headwater above the inlet invert (ft), y the flow (cfs).
[CURVES]
;;Name          Type       Depth_ft   Flow_cfs
;
; neg: diameter 36 in, length 100 ft, inlet invert 100 ft
; suspect: inlet control coefficient -0.6 is not above 0
; no curve: every row is left out, and the point (0, 0) alone would let no flow through
; left out: headwater 103 ft has a negative flow -41.68427254366982 cfs
; left out: headwater 113 ft has a negative flow -115.41852433987616 cfs
; left out: headwater 123 ft has a negative flow -157.81410882457317 cfs
; left out: headwater 133 ft has a negative flow -191.02133422053637 cfs
; left out: headwater 143 ft has a negative flow -219.2555753240804 cfs
; left out: headwater 153 ft has a negative flow -244.247547570069 cfs
; left out: headwater 163 ft has a negative flow -266.9095758441289 cfs
; left out: headwater 173 ft has a negative flow -287.7925969523754 cfs
; left out: headwater 183 ft has a negative flow -307.2595581001379 cfs
; left out: headwater 193 ft has a negative flow -325.5645761246019 cfs
; left out: headwater 203 ft has a negative flow -342.8937888187702 cfs
; left out: headwater 213 ft has a negative flow -359.38837988141876 cfs
; left out: headwater 223 ft has a negative flow -375.15845289302837 cfs
; left out: headwater 233 ft has a negative flow -390.291842036687 cfs
; left out: headwater 243 ft has a negative flow -404.85995003666375 cfs
; left out: headwater 253 ft has a negative flow -418.9217544207862 cfs
)out");
}

}  // namespace
}  // namespace culverts
