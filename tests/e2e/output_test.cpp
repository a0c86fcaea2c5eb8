// The tables leaving the program: entries and inventories written in each format, to standard
// output or to an -o file, and the statuses and messages of what goes wrong on the way. Each row
// gives the arguments, the input, and the exact status, standard output, -o file and standard
// error.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>

#include "hydraulics/culvert_design.h"
#include "output/swmm_writer.h"
#include "tests/e2e/expected_documents.h"
#include "tests/e2e/process_tools.h"
#include "tests/e2e/screens.h"

namespace culverts::e2e {
namespace {

namespace fs = std::filesystem;

std::string refusal(const std::string& reason) {
  return "culverts: " + reason + "\nTry 'culverts --help' for more information.\n";
}

// Entries of the level culvert, then (after an empty key line) the sloped one.
std::string twoCulverts() {
  return entryLines(levelCulvertEntries()) + "\n" + entryLines(slopedCulvertEntries());
}

std::string levelThenZeroDiameter() {
  std::vector<std::string> zero = levelCulvertEntries();
  zero.front() = "0";
  return entryLines(levelCulvertEntries()) + "\n" + entryLines(zero);
}

const std::string kInventoryHeader =
    "road,ID,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
    "tailwater_ft,step_ft\n";

// A good row, a row with a cell that is not a number, a row that faults, and a good row after.
const std::string kInventory = kInventoryHeader +
                               "Main St,L-1,36,100,0.012,1.0,0.6,100,100,100,1\n"
                               "Oak Rd,B-2,24,80,\"0,013\",1.2,0.62,96.5,98.2,97,0.5\n"
                               "Elm Ave,Z-3,0,100,0.012,1.0,0.6,100,100,100,1\n"
                               "Pine Ln,S-4,24,80,0.013,1.2,0.62,96.5,98.2,97,0.5\n";

std::vector<std::pair<std::string, CulvertInput>> inventoryCulverts() {
  CulvertInput zero = levelCulvert();
  zero.diameter = 0;
  return {{"L-1", levelCulvert()}, {"Z-3", zero}, {"S-4", slopedCulvert()}};
}

const std::string kZeroDiameterFault =
    "arithmetic fault: diameter 0 gives no pipe section (division by zero)";

// Words in a row's arguments that stand for files of the test's own folder.
const std::string kEntries = "ENTRIES";    // the entries file
const std::string kInventoryFile = "INV";  // the inventory file
const std::string kOutput = "OUT";         // the -o file, read back after the run
const std::string kFolder = "FOLDER";      // a folder, which no file can be created as

struct Row {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;  // the ENTRIES file, or the INV file
  int status;
  std::string out;
  std::string file;  // what OUT holds after the run (when OUT is among the arguments)
  std::string err;   // FOLDER in it stands for the folder's path
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

std::string replaced(std::string text, const std::string& word, const std::string& by) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
    text.replace(at, word.size(), by);
    at += by.size();
  }
  return text;
}

class Output : public ::testing::TestWithParam<Row> {
 protected:
  std::string place(const std::string& argument) {
    if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
      return argument.substr(0, equals + 1) + place(argument.substr(equals + 1));  // --output=OUT
    }
    if (argument == kEntries || argument == kInventoryFile) {
      const fs::path file = dir.path() / (argument == kEntries ? "entries.txt" : "inv.csv");
      writeFile(file, GetParam().input);
      return file.string();
    }
    if (argument == kOutput) {
      return (dir.path() / "out").string();
    }
    if (argument == kFolder) {
      return dir.path().string();
    }
    return argument;
  }

  TempDir dir;
};

TEST_P(Output, Runs) {
  const Row& row = GetParam();
  std::vector<std::string> argv{programPath().string()};
  bool toFile = false;
  for (const std::string& argument : row.arguments) {
    argv.push_back(place(argument));
    toFile = toFile || argument.ends_with(kOutput);
  }
  const ProcessResult result = runProcess(argv);
  EXPECT_EQ(result.status, row.status);
  EXPECT_EQ(result.out, row.out);
  EXPECT_EQ(result.err, replaced(row.err, kFolder, dir.path().string()));
  if (toFile) {
    EXPECT_EQ(readFile(dir.path() / "out"), row.file);
  }
}

const auto kBoth = std::vector<std::pair<std::string, CulvertInput>>{{"1", levelCulvert()},
                                                                     {"2", slopedCulvert()}};

INSTANTIATE_TEST_SUITE_P(
    Rows, Output,
    ::testing::Values(
        Row{"CsvOut",
            {"-f", "csv", kEntries},
            twoCulverts(),
            0,
            expectedDocument("csv", kBoth),
            "",
            ""},
        Row{"JsonOut",
            {"--format=json", kEntries},
            twoCulverts(),
            0,
            expectedDocument("json", kBoth),
            "",
            ""},
        Row{"SwmmOut",
            {"--format", "swmm", kEntries},
            twoCulverts(),
            0,
            expectedDocument("swmm", kBoth),
            "",
            ""},
        Row{"CsvFile",
            {"-f", "csv", "-o", kOutput, kEntries},
            twoCulverts(),
            0,
            "",
            expectedDocument("csv", kBoth),
            ""},
        Row{"JsonFile",
            {"-fjson", "--output=OUT", kEntries},
            twoCulverts(),
            0,
            "",
            expectedDocument("json", kBoth),
            ""},
        Row{"SwmmFile",
            {"-o", kOutput, "-f", "swmm", kEntries},
            twoCulverts(),
            0,
            "",
            expectedDocument("swmm", kBoth),
            ""},
        Row{"ScreenFile",
            {"-o", kOutput, kEntries},
            entryLines(levelCulvertEntries()),
            0,
            "",
            writtenScreen(levelCulvertScreen()),
            ""},
        // The faulted culvert is in the document with its report, and the document is whole.
        Row{"FaultInJson",
            {"-f", "json", kEntries},
            levelThenZeroDiameter(),
            1,
            expectedDocument("json", {{"1", levelCulvert()}, {"2", inventoryCulverts()[1].second}}),
            "",
            "culverts: " + kZeroDiameterFault + "\n"},
        // A refused line rates nothing, and the document still closes.
        Row{"RefusedLineJson",
            {"-f", "json", kEntries},
            "36\n1,5\n",
            1,
            expectedDocument("json", {}),
            "",
            "culverts: line 2: \"1,5\" is not a number for LENGTH (FT); enter a number, for "
            "example 36 or 0.012\n"},
        Row{"FullDiskCsv",
            {"-f", "csv", "-o", "/dev/full", kEntries},
            twoCulverts(),
            1,
            "",
            "",
            "culverts: cannot write '/dev/full': No space left on device\n"},
        Row{"FullDiskScreen",
            {"-o", "/dev/full", kEntries},
            twoCulverts(),
            1,
            "",
            "",
            "culverts: cannot write '/dev/full': No space left on device\n"},
        Row{"FolderAsOutput",
            {"-f", "csv", "-o", kFolder, kEntries},
            twoCulverts(),
            2,
            "",
            "",
            "culverts: cannot create 'FOLDER': Is a directory\n"},
        Row{"UnknownFormat",
            {"-f", "xml", kEntries},
            twoCulverts(),
            2,
            "",
            "",
            refusal("invalid argument 'xml' for '--format'\nValid arguments are:\n  - 'screen'\n"
                    "  - 'csv'\n  - 'json'\n  - 'swmm'\n  - 'svg'\n  - 'html'\n  - 'summary'\n"
                    "  - 'geojson'")},
        Row{"InvCsv",
            {"--inventory", kInventoryFile, "-f", "csv"},
            kInventory,
            1,
            expectedInventoryDocument("csv", inventoryCulverts(),
                                      {{1, 3, "B-2", "manning_n",
                                        "manning_n \"0,013\" is not a number"}}),
            "",
            "culverts: FOLDER/inv.csv line 3 (id B-2): manning_n \"0,013\" is not a number\n"
            "culverts: FOLDER/inv.csv line 4 (id Z-3): " +
                kZeroDiameterFault + "\n"},
        // A run that ends with status 1 for a skipped row and a fault still writes its file:
        // the document is whole.
        Row{"InvCsvFile",
            {"--inventory", kInventoryFile, "-f", "csv", "-o", kOutput},
            kInventory,
            1,
            "",
            expectedInventoryDocument("csv", inventoryCulverts(),
                                      {{1, 3, "B-2", "manning_n",
                                        "manning_n \"0,013\" is not a number"}}),
            "culverts: FOLDER/inv.csv line 3 (id B-2): manning_n \"0,013\" is not a number\n"
            "culverts: FOLDER/inv.csv line 4 (id Z-3): " +
                kZeroDiameterFault + "\n"},
        Row{"FaultInJsonFile",
            {"-f", "json", "-o", kOutput, kEntries},
            levelThenZeroDiameter(),
            1,
            "",
            expectedDocument("json", {{"1", levelCulvert()}, {"2", inventoryCulverts()[1].second}}),
            "culverts: " + kZeroDiameterFault + "\n"},
        // A cell too long to keep, in a column not read, skips its row only.
        Row{"InvLongCell",
            {"--inventory", kInventoryFile, "-f", "csv"},
            kInventoryHeader + "Main St,L-1,36,100,0.012,1.0,0.6,100,100,100,1\n" +
                std::string(70'000, 'x') + ",B-2,24,80,0.013,1.2,0.62,96.5,98.2,97,0.5\n" +
                "Pine Ln,S-4,24,80,0.013,1.2,0.62,96.5,98.2,97,0.5\n",
            1,
            expectedInventoryDocument("csv", {{"L-1", levelCulvert()}, {"S-4", slopedCulvert()}},
                                      {{1, 3, "", "",
                                        "the row has a cell longer than 65536 bytes (cell 1), the "
                                        "most a cell may hold: shorten it"}}),
            "",
            "culverts: FOLDER/inv.csv line 3: the row has a cell longer than 65536 bytes (cell 1), "
            "the most a cell may hold: shorten it\n"},
        Row{"InvJsonFile",
            {"--inventory=INV", "-f", "json", "-o", kOutput},
            kInventoryHeader + "Main St,L-1,36,100,0.012,1.0,0.6,100,100,100,1\n",
            0,
            "",
            expectedInventoryDocument("json", {{"L-1", levelCulvert()}}),
            ""},
        // Cells as a spreadsheet writes them, longer than an entry's 18 characters: each is the
        // double nearest to its text, here the level culvert's own.
        Row{"InvLongCells",
            {"--inventory", kInventoryFile, "-f", "json"},
            kInventoryHeader +
                "Main St,L-1,36.000000000000000000001,100.00000000000000000000,"
                "0.012000000000000001,1.0000000000000000000001,"
                "0.59999999999999997779553950749686919152736663818359375,100,100,100,"
                "1.00000000000000000000\n",
            0,
            expectedInventoryDocument("json", {{"L-1", levelCulvert()}}),
            "",
            ""},
        Row{"InvNoColumn",
            {"--inventory", kInventoryFile, "-f", "csv", "-o", kOutput},
            "id,diameter_in,length_ft\nA,36,100\n",
            2,
            "",
            "",
            "culverts: FOLDER/inv.csv line 1: no column manning_n, ent_exit_coeff, inlet_coeff, "
            "inv_out_ft, inv_in_ft, tailwater_ft and step_ft in the header; an inventory names "
            "id, diameter_in, length_ft, manning_n, ent_exit_coeff, inlet_coeff, inv_out_ft, "
            "inv_in_ft, tailwater_ft and step_ft, in any order\n"},
        Row{"InvAndFile",
            {"--inventory", kInventoryFile, "-f", "csv", "x.txt"},
            kInventory,
            2,
            "",
            "",
            refusal("extra operand 'x.txt'")}),
    [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

// Design flows: the level culvert's three flows (one below 1.2 diameters, one above the road).
const std::vector<std::string> kFlowArguments{"--flow", "10,50", "--flow", "100", "--road", "106"};

std::vector<std::string> withFlows(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), kFlowArguments.begin(), kFlowArguments.end());
  return arguments;
}

const std::vector<DesignCase> kLevelDesign{{"1", levelCulvert(), {10, 50, 100}, 106}};

const std::string kDesignHeader =
    "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
    "tailwater_ft,step_ft,Design_Flow_CFS,road_elev_ft\n";

// Two flows and a road; a design cell that is not a list of flows; one flow and no road.
const std::string kDesignInventory = kDesignHeader +
                                     "D-1,36,100,0.012,1.0,0.6,100,100,100,1,10;50,106\n"
                                     "D-2,36,100,0.012,1.0,0.6,100,100,100,1,abc,106\n"
                                     "D-3,24,80,0.013,1.2,0.62,96.5,98.2,97,0.5,20,\n";

std::string flowRefusal(const std::string& argument, const std::string& problem) {
  return refusal("invalid argument '" + argument + "' for '--flow': " + problem +
                 "; give flows in cfs, such as --flow 50,100,180");
}

// A culvert whose inlet passes no flow rates (inlet control gives 0) but has no design headwater.
CulvertInput noInletFlow() {
  CulvertInput input = levelCulvert();
  input.inletControlCoeff = 0;
  return input;
}

std::string noInletFlowEntries() {
  std::vector<std::string> entries = levelCulvertEntries();
  entries[4] = "0";
  return entryLines(entries);
}

const std::string kSwmmRefusal = "culverts: " + std::string(kSwmmRefusesDesign) + "\n";

CulvertInput negativeInlet() {
  CulvertInput input = levelCulvert();
  input.inletControlCoeff = -0.5;
  return input;
}

std::string negativeInletEntries() {
  std::vector<std::string> entries = levelCulvertEntries();
  entries[4] = "-0.5";
  return entryLines(entries);
}

// The level culvert stepping down: its rating faults at 102, below the outlet crown, beside a
// whole design table.
CulvertInput steppingDown() {
  CulvertInput input = levelCulvert();
  input.elevIncrement = -1;
  return input;
}

std::string steppingDownEntries() {
  std::vector<std::string> entries = levelCulvertEntries();
  entries.back() = "-1";
  return entryLines(entries);
}

const std::string kSteppingDownInventory =
    "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
    "tailwater_ft,step_ft,design_flow_cfs\n"
    "D-1,36,100,0.012,1.0,0.6,100,100,100,-1,50\n"
    "D-2,36,100,0.012,1.0,0.6,100,100,100,1,50\n";

INSTANTIATE_TEST_SUITE_P(
    Design, Output,
    ::testing::Values(
        Row{"CsvEntries", withFlows({"-f", "csv", kEntries}), entryLines(levelCulvertEntries()), 0,
            "culvert,flow_cfs,inlet_headwater_ft,outlet_headwater_ft,control,headwater_ft,"
            "hw_over_d,freeboard_ft,note\n"
            "1,10,101.58632703115865,103.05023111328767,OC,103.05023111328767,"
            "1.0167437044292218,2.9497688867123344,inlet-unsubmerged\n"
            "1,50,103.65817577896613,104.25577783219175,OC,104.25577783219175,"
            "1.4185926107305846,1.7442221678082461,\n"
            "1,100,110.13270311586449,108.02311132876702,IC,110.13270311586449,"
            "3.3775677052881625,-4.132703115864487,overtops\n",
            "", ""},
        Row{"ScreenEntries", withFlows({kEntries}), entryLines(levelCulvertEntries()), 0,
            expectedDesignDocument("screen", kLevelDesign), "", ""},
        Row{"SvgToFile", withFlows({"-f", "svg", "-o", kOutput, kEntries}),
            entryLines(levelCulvertEntries()), 0, "", expectedDesignDocument("svg", kLevelDesign),
            ""},
        Row{"InvColumns",
            {"--inventory", kInventoryFile, "-f", "csv"},
            kDesignInventory,
            1,
            expectedInventoryDesignDocument(
                "csv",
                {{"D-1", levelCulvert(), {10, 50}, 106},
                 {"D-3", slopedCulvert(), {20}, std::nullopt}},
                {{1, 3, "D-2", "design_flow_cfs",
                  "design_flow_cfs \"abc\" is not a list of flows above 0 separated by \";\": "
                  "\"abc\" is not a number"}}),
            "",
            "culverts: FOLDER/inv.csv line 3 (id D-2): design_flow_cfs \"abc\" is not a list of "
            "flows above 0 separated by \";\": \"abc\" is not a number\n"},
        // The command line's flows are every row's: the column is not read, not even D-2's.
        Row{"InvFlowOption",
            {"--inventory", kInventoryFile, "--flow", "75", "-f", "json"},
            kDesignInventory,
            0,
            expectedInventoryDesignDocument("json", {{"D-1", levelCulvert(), {75}, 106},
                                                     {"D-2", levelCulvert(), {75}, 106},
                                                     {"D-3", slopedCulvert(), {75}, std::nullopt}}),
            "",
            ""},
        // The design table's fault ends the run as a rating's does, once it is written.
        Row{"DesignFault",
            {"-f", "csv", "--flow", "10,20", kEntries},
            noInletFlowEntries() + "\n" + entryLines(levelCulvertEntries()),
            1,
            expectedDesignDocument("csv", {{"1", noInletFlow(), {10, 20}, std::nullopt}}),
            "",
            "culverts: lines 1 to 9 (culvert 1): suspect: inlet control coefficient 0 is not "
            "above 0\n"
            "culverts: arithmetic fault: the inlet passes no flow: INLET CONTROL COEFF is 0 "
            "(division by zero)\n"},
        // Only the design rows' faults count: the rating's fault beside them fails nothing,
        // and the entries after it are read.
        Row{"RatingGoesOn",
            {"-f", "csv", "--flow", "50", kEntries},
            steppingDownEntries() + "\n" + entryLines(levelCulvertEntries()),
            0,
            expectedDesignDocument("csv", {{"1", steppingDown(), {50}, std::nullopt},
                                           {"2", levelCulvert(), {50}, std::nullopt}}),
            "",
            ""},
        // svg shows the rating beside the design table, up to its fault.
        Row{"RatingInSvg",
            {"-f", "svg", "--flow", "50", "-o", kOutput, kEntries},
            steppingDownEntries(),
            0,
            "",
            expectedDesignDocument("svg", {{"1", steppingDown(), {50}, std::nullopt}}),
            ""},
        Row{"RatingInv",
            {"--inventory", kInventoryFile, "-f", "json"},
            kSteppingDownInventory,
            0,
            expectedInventoryDesignDocument("json", {{"D-1", steppingDown(), {50}, std::nullopt},
                                                     {"D-2", levelCulvert(), {50}, std::nullopt}}),
            "",
            ""},
        // Without design flows the rating's fault counts, as always.
        Row{"RatingCounts",
            {"-f", "csv", kEntries},
            steppingDownEntries() + "\n" + entryLines(levelCulvertEntries()),
            1,
            expectedDocument("csv", {{"1", steppingDown()}}),
            "",
            "culverts: arithmetic fault: headwater 102 is below the outlet crown 103 (square root "
            "of a negative number)\n"},
        // An inlet coefficient below 0 is named as that.
        Row{"NegativeCi",
            {"-f", "csv", "--flow", "10", kEntries},
            negativeInletEntries(),
            1,
            expectedDesignDocument("csv", {{"1", negativeInlet(), {10}, std::nullopt}}),
            "",
            "culverts: lines 1 to 9 (culvert 1): suspect: inlet control coefficient -0.5 is not "
            "above 0\n"
            "culverts: arithmetic fault: the inlet passes no flow: INLET CONTROL COEFF is -0.5 "
            "(inlet coefficient below 0)\n"},
        Row{"FlowZero",
            {"--flow", "0", kEntries},
            entryLines(levelCulvertEntries()),
            2,
            "",
            "",
            flowRefusal("0", "\"0\" is not above 0")},
        Row{"FlowNegative",
            {"--flow=50", "--flow", "-5", kEntries},
            entryLines(levelCulvertEntries()),
            2,
            "",
            "",
            flowRefusal("-5", "\"-5\" is not above 0")},
        Row{"FlowText",
            {"--flow", "abc", kEntries},
            entryLines(levelCulvertEntries()),
            2,
            "",
            "",
            flowRefusal("abc", "\"abc\" is not a number")},
        // A list of flows rises; one that does not is most likely a decimal comma.
        Row{"FlowComma",
            {"--flow", "12,5", kEntries},
            entryLines(levelCulvertEntries()),
            2,
            "",
            "",
            refusal("invalid argument '12,5' for '--flow': 12,5 reads as the two flows 12 and 5, "
                    "which do not rise; write 12.5 for one flow, or the flows from the lowest up")},
        Row{"FlowCommaZero",
            {"--flow", "0,5", kEntries},
            entryLines(levelCulvertEntries()),
            2,
            "",
            "",
            refusal("invalid argument '0,5' for '--flow': 0,5 reads as the two flows 0 and 5, "
                    "and 0 is not above 0; write 0.5")},
        Row{"FlowsFalling",
            {"--flow", "50,180,100", "--inventory", kInventoryFile},
            kDesignInventory,
            2,
            "",
            "",
            refusal("invalid argument '50,180,100' for '--flow': the flows do not rise (180, then "
                    "100): list them from the lowest up, such as 12.5,50,100")},
        Row{"FlowEmptyItem",
            {"--flow", "1,,2", kEntries},
            entryLines(levelCulvertEntries()),
            2,
            "",
            "",
            flowRefusal("1,,2", "one of them is empty")},
        Row{"SwmmFlows",
            {"-f", "swmm", "--flow", "50", kEntries},
            entryLines(levelCulvertEntries()),
            2,
            "",
            "",
            kSwmmRefusal},
        Row{"SwmmColumn",
            {"-f", "swmm", "--inventory", kInventoryFile},
            kDesignInventory,
            2,
            "",
            "",
            "culverts: " + std::string(kSwmmRefusesDesign) +
                "; --rating rates the inventory without its design_flow_cfs column\n"},
        // The rating alone passes over both design columns, D-2's flows that are no list too.
        Row{"RatingSwmm",
            {"--rating", "-f", "swmm", "--inventory", kInventoryFile},
            kDesignInventory,
            0,
            expectedDocument("swmm", {{"D-1", levelCulvert()},
                                      {"D-2", levelCulvert()},
                                      {"D-3", slopedCulvert()}}),
            "",
            ""},
        Row{"RatingCsv",
            {"--inventory", kInventoryFile, "-f", "csv", "--rating"},
            kDesignInventory + "D-4,36,100,0.012,1.0,0.6,100,100,100,1,20,high\n",
            0,
            expectedDocument("csv", {{"D-1", levelCulvert()},
                                     {"D-2", levelCulvert()},
                                     {"D-3", slopedCulvert()},
                                     {"D-4", levelCulvert()}}),
            "",
            ""},
        Row{"RatingEntries",
            {"--rating", "-f", "csv", kEntries},
            entryLines(levelCulvertEntries()),
            0,
            expectedDocument("csv", {{"1", levelCulvert()}}),
            "",
            ""},
        Row{"RatingAndFlow",
            {"--rating", "--flow", "50", "--inventory", kInventoryFile},
            kDesignInventory,
            2,
            "",
            "",
            refusal("options '--rating' and '--flow' ask for different tables: give one of "
                    "them")},
        Row{"RoadNoFlow",
            {"--road", "106", kEntries},
            entryLines(levelCulvertEntries()),
            2,
            "",
            "",
            refusal("option '--road' needs design flows: give them with --flow")},
        Row{"RoadInventory",
            {"--inventory", kInventoryFile, "--flow", "50", "--road", "106"},
            kDesignInventory,
            2,
            "",
            "",
            refusal("option '--road' is for entries: an inventory's roads are in its "
                    "road_elev_ft column")}),
    [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

bool sameDouble(const nlohmann::json& value, double expected) {
  return value.is_number() && std::bit_cast<std::uint64_t>(value.get<double>()) ==
                                  std::bit_cast<std::uint64_t>(expected);
}

// A JSON reader gets every bit of the design table back: each double as computeDesign has it.
TEST(JsonOutput, DesignBitForBit) {
  TempDir dir;
  writeFile(dir.path() / "entries.txt", twoCulverts());
  std::vector<std::string> argv = withFlows({"-f", "json", (dir.path() / "entries.txt").string()});
  argv.insert(argv.begin(), programPath().string());
  const ProcessResult result = runProcess(argv);
  ASSERT_EQ(result.status, 0) << result.err;
  const nlohmann::json document = nlohmann::json::parse(result.out);
  const std::vector<double> flows{10, 50, 100};
  const std::vector<CulvertInput> inputs{levelCulvert(), slopedCulvert()};
  ASSERT_EQ(document["culverts"].size(), inputs.size());
  for (std::size_t c = 0; c < inputs.size(); ++c) {
    const nlohmann::json& culvert = document["culverts"][c];
    const CulvertDesign design = computeDesign(inputs[c], flows, 106.0);
    EXPECT_TRUE(sameDouble(culvert["road_elev_ft"], 106.0));
    EXPECT_TRUE(culvert["fault"].is_null());
    ASSERT_EQ(culvert["design"].size(), design.rows.size());
    for (std::size_t r = 0; r < design.rows.size(); ++r) {
      const nlohmann::json& row = culvert["design"][r];
      const DesignRow& expected = design.rows[r];
      SCOPED_TRACE("culvert " + std::to_string(c + 1) + ", flow " + std::to_string(r + 1));
      EXPECT_TRUE(sameDouble(row["flow_cfs"], expected.flow));
      EXPECT_TRUE(sameDouble(row["inlet_headwater_ft"], expected.headwaters.inletHeadwater));
      EXPECT_TRUE(sameDouble(row["outlet_headwater_ft"], expected.headwaters.outletHeadwater));
      EXPECT_TRUE(sameDouble(row["headwater_ft"], expected.headwaters.headwater));
      EXPECT_TRUE(sameDouble(row["hw_over_d"], expected.hwOverD));
      EXPECT_TRUE(sameDouble(row["freeboard_ft"], *expected.freeboard));
      EXPECT_EQ(row["control"], expected.headwaters.control == FlowControl::Inlet ? "IC" : "OC");
    }
  }
}

// The report of a culvert with design flows is HTML that tidy finds nothing to say about.
TEST(HtmlOutput, TidyFindsNothing) {
  TempDir dir;
  writeFile(dir.path() / "entries.txt", twoCulverts());
  const fs::path report = dir.path() / "report.html";
  std::vector<std::string> argv =
      withFlows({"-f", "html", "-o", report.string(), (dir.path() / "entries.txt").string()});
  argv.insert(argv.begin(), programPath().string());
  const ProcessResult written = runProcess(argv);
  ASSERT_EQ(written.status, 0) << written.err;
  const ProcessResult tidy = runProcess({"tidy", "-errors", "-q", report.string()});
  EXPECT_EQ(tidy.status, 0);
  EXPECT_EQ(tidy.out + tidy.err, "");
}

}  // namespace
}  // namespace culverts::e2e

namespace culverts::e2e {
namespace {

// The hand-over from entries: the document is whole before the menu program starts, and after a
// hand-over that fails, the next culvert still ends in a whole document.
class HandOverDocument : public ::testing::Test {
 protected:
  ProcessResult run(const std::vector<std::string>& arguments, const std::string& entries,
                    bool menuThere) {
    if (menuThere) {
      // The stand-in shows what it found written: the document, read back from the file.
      writeScript(dir.path() / "ZORVAN", "#!/bin/sh\ncat out > seen-by-menu\n");
    }
    writeFile(dir.path() / "entries.txt", entries);
    ProcessOptions options;
    options.environment = environmentWithout({"PATH"});
    options.environment.push_back("PATH=" + dir.path().string() + ":/usr/bin:/bin");
    std::vector<std::string> argv{"sh", "-c",
                                  "cd " + shellQuote(dir.path().string()) + " && exec " +
                                      shellQuote(programPath().string()) + " \"$@\"",
                                  "sh"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    argv.push_back("entries.txt");
    return runProcess(argv, options);
  }

  TempDir dir;
};

const std::string kMissingMenu = "culverts: cannot start ZORVAN: No such file or directory\n";

// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(HandOverDocument, WholeBeforeExec) {
  const ProcessResult result =
      run({"-f", "json", "-o", "out"}, entryLines(levelCulvertEntries()) + " \n", true);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile(dir.path() / "seen-by-menu"),
            expectedDocument("json", {{"1", levelCulvert()}}));
  // Put in its place before the menu program took over the process: nothing is left beside it.
  EXPECT_EQ(namesIn(dir.path()),
            (std::vector<std::string>{"ZORVAN", "entries.txt", "out", "seen-by-menu"}));
}

// On a file that seeks, the next culvert goes over the closing: one document of both.
TEST_F(HandOverDocument, FailedThenFile) {
  const ProcessResult result =
      run({"-f", "json", "-o", "out"},
          entryLines(levelCulvertEntries()) + " \n\n" + entryLines(slopedCulvertEntries()), false);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, kMissingMenu);
  EXPECT_EQ(readFile(dir.path() / "out"), expectedDocument("json", kBoth));
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"entries.txt", "out"}));
}

// On a pipe nothing can be gone over: the culverts after it make a document of their own.
TEST_F(HandOverDocument, FailedThenPipe) {
  const ProcessResult result =
      run({"-f", "json"},
          entryLines(levelCulvertEntries()) + " \n\n" + entryLines(slopedCulvertEntries()), false);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, kMissingMenu);
  EXPECT_EQ(result.out, expectedDocument("json", {{"1", levelCulvert()}}) +
                            expectedDocument("json", {{"2", slopedCulvert()}}));
}

// A file-size limit from entries: the failed write is named, as a full disk is, and so is the
// file, which is left as it was, or not made; no temporary file is left beside it.
TEST(OutputLimit, TooLarge) {
  for (const bool fileThere : {true, false}) {
    TempDir dir;
    writeFile(dir.path() / "entries.txt", twoCulverts());
    if (fileThere) {
      writeFile(dir.path() / "out", "the old table\n");
    }
    const ProcessResult result =
        runProcess({"sh", "-c",
                    "cd " + shellQuote(dir.path().string()) + " && exec prlimit --fsize=100 " +
                        shellQuote(programPath().string()) + " -f json -o out entries.txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "culverts: cannot write 'out': File too large\nculverts: 'out' is not "
              "written: " +
                  std::string(fileThere ? "the file is left as it was" : "no file is made") + "\n");
    if (fileThere) {
      EXPECT_EQ(readFile(dir.path() / "out"), "the old table\n");
      EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"entries.txt", "out"}));
    } else {
      EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"entries.txt"});
    }
  }
}

// The menu program gets SIGXFSZ as the caller set it, ignored or not, though culverts ignores it.
TEST_F(HandOverDocument, CallersXfsz) {
  writeScript(dir.path() / "ZORVAN", "#!/bin/sh\ngrep SigIgn /proc/self/status\n");
  writeFile(dir.path() / "entries.txt", entryLines(levelCulvertEntries()) + " \n");
  for (const std::string caller : {"", "trap '' XFSZ; "}) {
    const std::string path = "PATH=" + shellQuote(dir.path().string()) + ":/usr/bin:/bin; ";
    const ProcessResult expected =
        runProcess({"sh", "-c", caller + "exec grep SigIgn /proc/self/status"});
    const ProcessResult result =
        runProcess({"sh", "-c",
                    caller + path + "cd " + shellQuote(dir.path().string()) + " && exec " +
                        shellQuote(programPath().string()) + " -f json -o out entries.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected.out) << "caller: " << caller;
  }
}

// A real JSON reader takes the document: two culverts, each with its nine inputs and rows.
TEST(JsonOutput, ReadBackByPython) {
  TempDir dir;
  writeFile(dir.path() / "entries.txt", twoCulverts());
  const ProcessResult result =
      runProcess({"sh", "-c",
                  shellQuote(programPath().string()) + " -f json " +
                      shellQuote((dir.path() / "entries.txt").string()) +
                      " | python3 -c 'import json, sys; d = json.load(sys.stdin); "
                      "print([(c[\"id\"], len(c[\"input\"]), len(c[\"rows\"]), c[\"fault\"]) "
                      "for c in d[\"culverts\"]])'"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "[('1', 9, 16, None), ('2', 9, 16, None)]\n");
}

}  // namespace
}  // namespace culverts::e2e
