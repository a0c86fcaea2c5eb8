// The command line of a screening: each refused criterion, cover or column map says why, with
// status 2 and nothing written; an inventory read through column maps rates as the same inventory
// under this program's names and units, to the byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/process_tools.h"
#include "tests/e2e/screens.h"

namespace culverts::e2e {
namespace {

// Expected stderr for a command line refused on its options: the reason after the program's
// prefix, then a hint line pointing to the help. The result is compared whole, so the closing
// newline counts too.
std::string refusal(const std::string& reason) {
  return "culverts: " + reason + "\nTry 'culverts --help' for more information.\n";
}

// Expected stderr without the help hint. The table uses it where the refusal depends on what the
// inventory holds, such as a header that is not in its first line, and the reason then names the
// file.
std::string oneLine(const std::string& reason) {
  return "culverts: " + reason + "\n";
}

// Two culverts in the default method's own names and units. C-1 lists three design flows in one
// cell, parted by semicolons, and C-2 leaves its road elevation empty, so the runs that compare
// the two inventories cover both kinds of cell.
constexpr const char* kOrifice =
    "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
    "tailwater_ft,step_ft,road_elev_ft,design_flow_cfs\n"
    "C-1,36,100,0.012,1.5,0.6,100,100,100,1,106,50;100;180\n"
    "C-2,24,80,0.013,1.2,0.62,96.5,98.2,97,0.5,,10;25\n";
// A survey's export of the same culverts: its own headers, an empty one over the ids and one
// given twice, the diameter in feet (exact in inches, as agencies' widths are).
constexpr const char* kSurvey =
    ",Width (ft),Len,n,K,K,Out,In,TW,Step,Road,Q\n"
    "C-1,3,100,0.012,1.5,0.6,100,100,100,1,106,50;100;180\n"
    "C-2,2,80,0.013,1.2,0.62,96.5,98.2,97,0.5,,10;25\n";
// One map for each of the twelve columns. The headers that cannot be told by text go by place,
// counted from 1: the empty one is column_1 and the two K are column_5 and column_6. Width carries
// the factor that turns 3 ft into 36 in. DESIGN_FLOW_CFS is in capitals on purpose: the name left
// of the equals sign is matched whatever its case, while the header right of it must match
// exactly.
const std::vector<std::string> kSurveyMaps{"--column", "id=column_1",
                                           "--column", "diameter_in=Width (ft)*12",
                                           "--column", "length_ft=Len",
                                           "--column", "manning_n=n",
                                           "--column", "ent_exit_coeff=column_5",
                                           "--column", "inlet_coeff=column_6",
                                           "--column", "inv_out_ft=Out",
                                           "--column", "inv_in_ft=In",
                                           "--column", "tailwater_ft=TW",
                                           "--column", "step_ft=Step",
                                           "--column", "road_elev_ft=Road",
                                           "--column", "DESIGN_FLOW_CFS=Q"};

// One pipe and one box, each leaving the other's size cells empty: Mill Rd has a diameter but no
// span, rise or barrels, and Ford Ln the reverse. The ids hold a space, which must come through
// unchanged.
constexpr const char* kHds5 =
    "id,inlet_type,diameter_in,span_ft,rise_ft,barrels,length_ft,manning_n,inv_out_ft,inv_in_ft,"
    "tailwater_ft,road_elev_ft\n"
    "Mill Rd,concrete-square-headwall,36,,,,110,0.013,340.70,341.25,342.50,347\n"
    "Ford Ln,box-wingwall-30-75,,6,4,2,100,0.012,100,100.5,101,106\n";
// The same two culverts under other headers, with the diameter in feet. Ford Ln's empty cell
// stands in the column that is mapped with a factor, so the comparison also covers an empty cell
// that has nothing to multiply.
constexpr const char* kHds5Survey =
    "Name,Inlet,Dia (ft),Span,Rise,N barrels,L,Rough,Inv,Inv,TW,Deck\n"
    "Mill Rd,concrete-square-headwall,3,,,,110,0.013,340.70,341.25,342.50,347\n"
    "Ford Ln,box-wingwall-30-75,,6,4,2,100,0.012,100,100.5,101,106\n";
// Both inverts are headed Inv, so they are mapped by place: the ninth column is the outlet's
// (340.70 for Mill Rd) and the tenth the inlet's (341.25). Swapping the two would turn the
// culvert's slope round and the outputs would no longer agree.
const std::vector<std::string> kHds5Maps{"--column", "id=Name",
                                         "--column", "inlet_type=Inlet",
                                         "--column", "diameter_in=Dia (ft)*12",
                                         "--column", "span_ft=Span",
                                         "--column", "rise_ft=Rise",
                                         "--column", "barrels=N barrels",
                                         "--column", "length_ft=L",
                                         "--column", "manning_n=Rough",
                                         "--column", "inv_out_ft=column_9",
                                         "--column", "inv_in_ft=column_10",
                                         "--column", "tailwater_ft=TW",
                                         "--column", "road_elev_ft=Deck"};

// One row of the table of refusals: what is asked and the exact words expected back.
struct RefusedRun {
  // Ends the test's name in GoogleTest, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  // The folder is made only when the test runs, long after the table is written, so the rows hold
  // a mark that inFolder replaces.
  std::vector<std::string> arguments;  // DIR stands for the test's folder
  // The whole of stderr, not a part of it. It may hold DIR too, since some messages quote the
  // file's path.
  std::string err;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of RefusedRun. A
// failed row is then shown by its name instead of a dump of the object's bytes.
void PrintTo(const RefusedRun& row, std::ostream* out) {
  *out << row.name;
}

// Works on its own copy of the text, so the shared rows stay as they are. With the folder /tmp/a,
// "DIR/inv.csv" becomes "/tmp/a/inv.csv"; a text without the mark comes back unchanged.
std::string inFolder(std::string text, const std::filesystem::path& dir) {
  for (std::size_t at = text.find("DIR"); at != text.npos; at = text.find("DIR", at)) {
    text.replace(at, 3, dir.string());
  }
  return text;
}

// Holds no state: each row makes its own folder and files in the test body, so rows can run in any
// order or alone.
class Crit : public ::testing::TestWithParam<RefusedRun> {};

// Runs the program once for a row and checks all that a refusal promises: the status, a silent
// stdout, the exact message and no output file.
TEST_P(Crit, Is2) {
  const RefusedRun& row = GetParam();
  TempDir dir;
  // Every input is written for every row, whichever one it names, so a new row can use any of them
  // without a change here.
  writeFile(dir.path() / "inv.csv", kOrifice);
  writeFile(dir.path() / "survey.csv", kSurvey);
  writeFile(dir.path() / "pipes.csv", kHds5);
  // Input for the rows that give entries instead of an inventory, where the criteria find no
  // design flows and the column maps have no columns to map.
  writeFile(dir.path() / "level.txt", entryLines(levelCulvertEntries()));
  // An inventory with neither design flows nor a road elevation. InventoryWithoutFlows needs it:
  // the other inventory of this method brings its own flows, so the criteria would have something
  // to screen.
  writeFile(dir.path() / "plain.csv",
            "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
            "tailwater_ft,step_ft\nC-1,36,100,0.012,1.5,0.6,100,100,100,1\n");
  // The output file is asked for in every run, ahead of the row's arguments. Without it the last
  // check would pass whatever the program did.
  std::vector<std::string> argv{programPath().string(), "-o", (dir.path() / "out").string()};
  for (const std::string& argument : row.arguments) {
    argv.push_back(inFolder(argument, dir.path()));
  }
  const ProcessResult result = runProcess(argv);
  // Status 2 is kept for a refused request; a run whose inventory has cells that cannot be read
  // ends with 1, as CellNamedByHeader expects.
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  // The expected text goes through the same replacement as the arguments, so a path quoted in the
  // message matches the one passed in.
  EXPECT_EQ(result.err, inFolder(row.err, dir.path()));
  // Not even an empty file may be left behind by a refused run.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
}

// The names in the order and wording of the message, with "and" before the last. That order is not
// the one of kOrifice's header: here the design flows come before the road elevation.
const std::string kOrificeNames =
    "id, diameter_in, length_ft, manning_n, ent_exit_coeff, inlet_coeff, inv_out_ft, inv_in_ft, "
    "tailwater_ft, step_ft, design_flow_cfs and road_elev_ft";

// Some rows depend on a detail of their value. 1e400 is well formed but beyond a double, which
// ends near 1.8e308; 2023 is no leap year, so it has no 29 February; column_16 lies past the
// survey's twelve columns. MapTwice differs in case alone, and still names one column.
// MapUnknownName and MapFactorOnId map a header, Asset, that the survey lacks, yet the message is
// about the name or the factor, which fixes that those are checked before the header is looked up.
INSTANTIATE_TEST_SUITE_P(
    S, Crit,
    ::testing::Values(
        RefusedRun{"NegativeHwOverD",
                   {"--max-hw-over-d=-1", "--inventory", "DIR/inv.csv"},
                   refusal("invalid argument '-1' for '--max-hw-over-d': the bound must be a "
                           "number above 0")},
        RefusedRun{"ZeroHwOverD",
                   {"--max-hw-over-d=0", "--inventory", "DIR/inv.csv"},
                   refusal("invalid argument '0' for '--max-hw-over-d': the bound must be a "
                           "number above 0")},
        RefusedRun{"InfiniteHwOverD",
                   {"--max-hw-over-d=inf", "--inventory", "DIR/inv.csv"},
                   refusal("invalid argument 'inf' for '--max-hw-over-d': \"inf\" is not a "
                           "number")},
        RefusedRun{"HugeFreeboard",
                   {"--min-freeboard=1e400", "--inventory", "DIR/inv.csv"},
                   refusal("invalid argument '1e400' for '--min-freeboard': \"1e400\" is out of "
                           "the range of numbers")},
        RefusedRun{"FreeboardNotANumber",
                   {"--min-freeboard=1ft", "--inventory", "DIR/inv.csv"},
                   refusal("invalid argument '1ft' for '--min-freeboard': \"1ft\" is not a "
                           "number")},
        RefusedRun{"VelocityZero",
                   {"--method=hds5", "--max-outlet-velocity=0", "--inventory", "DIR/pipes.csv"},
                   refusal("invalid argument '0' for '--max-outlet-velocity': the bound must be "
                           "a number above 0")},
        RefusedRun{"VelocityOfOrifice",
                   {"--max-outlet-velocity=12", "--inventory", "DIR/inv.csv"},
                   refusal("option '--max-outlet-velocity' is the published method's: the "
                           "orifice method works out no outlet velocity; rate with "
                           "--method=hds5")},
        RefusedRun{
            "CriteriaWithRating",
            {"--rating", "--max-hw-over-d=1.5", "--min-freeboard=1", "--inventory", "DIR/inv.csv"},
            refusal("options '--max-hw-over-d' and '--min-freeboard' screen the design "
                    "flows, and '--rating' leaves them out: give one or the other")},
        RefusedRun{"EntriesWithoutFlows",
                   {"--max-hw-over-d=1.5", "DIR/level.txt"},
                   refusal("option '--max-hw-over-d' needs design flows: give them with --flow, "
                           "such as --flow 50,100,180")},
        RefusedRun{"InventoryWithoutFlows",
                   {"--min-freeboard=1", "--inventory", "DIR/plain.csv"},
                   oneLine("the criteria screen the design flows: give them with --flow, such as "
                           "--flow 50,100,180, or in a design_flow_cfs column of "
                           "'DIR/plain.csv'")},
        RefusedRun{"NotADate",
                   {"--date=2023-02-29", "--inventory", "DIR/inv.csv"},
                   refusal("invalid argument '2023-02-29' for '--date': give a date of the "
                           "calendar as YYYY-MM-DD, such as 2024-05-31")},
        RefusedRun{"DateShape",
                   {"--date=31/05/2024", "--inventory", "DIR/inv.csv"},
                   refusal("invalid argument '31/05/2024' for '--date': give a date of the "
                           "calendar as YYYY-MM-DD, such as 2024-05-31")},
        RefusedRun{"MapWithoutEquals",
                   {"--column=diameter_in", "--inventory", "DIR/inv.csv"},
                   refusal("invalid argument 'diameter_in' for '--column': no \"=\": give "
                           "NAME=HEADER or NAME=HEADER*FACTOR, such as "
                           "diameter_in=Inlet_Width*12")},
        RefusedRun{"MapZeroFactor",
                   {"--column=diameter_in=W*0", "--inventory", "DIR/inv.csv"},
                   refusal("invalid argument 'diameter_in=W*0' for '--column': the factor "
                           "\"0\" is not above 0")},
        RefusedRun{"MapFactorNotANumber",
                   {"--column=diameter_in=W*ft", "--inventory", "DIR/inv.csv"},
                   refusal("invalid argument 'diameter_in=W*ft' for '--column': the factor "
                           "\"ft\" is not a number (a header with a \"*\" of its own is given "
                           "with \"*1\" after it)")},
        RefusedRun{"MapEmptyHeader",
                   {"--column=diameter_in=", "--inventory", "DIR/inv.csv"},
                   refusal("invalid argument 'diameter_in=' for '--column': no HEADER after "
                           "\"=\" (an empty header is mapped by its place, such as column_3): "
                           "give NAME=HEADER or NAME=HEADER*FACTOR, such as "
                           "diameter_in=Inlet_Width*12")},
        RefusedRun{
            "MapTwice",
            {"--column=diameter_in=A", "--column=Diameter_In=B", "--inventory", "DIR/inv.csv"},
            refusal("options '--column diameter_in=A' and '--column Diameter_In=B' map "
                    "the same column Diameter_In: give one")},
        RefusedRun{"MapForEntries",
                   {"--column=diameter_in=A", "DIR/level.txt"},
                   refusal("option '--column' maps an inventory's columns: give the inventory "
                           "with --inventory FILE")},
        RefusedRun{"MapMissingHeader",
                   {"--column=diameter_in=Width", "--inventory", "DIR/survey.csv"},
                   oneLine("DIR/survey.csv line 1: no column Width in the header, which --column "
                           "diameter_in=Width reads as diameter_in (a header is matched exactly, "
                           "case included)")},
        RefusedRun{"MapHeaderInOtherCase",
                   {"--column=id=asset", "--inventory", "DIR/survey.csv"},
                   oneLine("DIR/survey.csv line 1: no column asset in the header, which --column "
                           "id=asset reads as id (a header is matched exactly, case included)")},
        RefusedRun{"MapUnknownName",
                   {"--column=diam=Asset", "--inventory", "DIR/survey.csv"},
                   oneLine("DIR/survey.csv line 1: --column diam=Asset: the orifice method reads "
                           "no column diam; it reads " +
                           kOrificeNames)},
        RefusedRun{"MapOrificeNameForHds5",
                   {"--method=hds5", "--flow=50", "--column=step_ft=Asset", "--inventory",
                    "DIR/survey.csv"},
                   oneLine("DIR/survey.csv line 1: --column step_ft=Asset: the published method "
                           "(hds5) reads no column step_ft; it reads id, inlet_type, length_ft, "
                           "manning_n, inv_out_ft, inv_in_ft, tailwater_ft, diameter_in, span_ft, "
                           "rise_ft, barrels, entrance_loss, road_elev_ft, road_length_ft, "
                           "weir_coeff and design_flow_cfs")},
        RefusedRun{"MapFactorOnId",
                   {"--column=id=Asset*2", "--inventory", "DIR/survey.csv"},
                   oneLine("DIR/survey.csv line 1: --column id=Asset*2: id is no measure and "
                           "takes no factor: map it as id=Asset")},
        RefusedRun{"MapRepeatedHeader",
                   {"--column=id=Notes", "--column=id=notes", "--inventory", "DIR/survey.csv"},
                   refusal("options '--column id=Notes' and '--column id=notes' map the same "
                           "column id: give one")},
        RefusedRun{"MapPlaceBeyond",
                   {"--column=id=column_16", "--inventory", "DIR/survey.csv"},
                   oneLine("DIR/survey.csv line 1: no column column_16 in the header, which "
                           "--column id=column_16 reads as id (a header is matched exactly, case "
                           "included)")}),
    [](const ::testing::TestParamInfo<RefusedRun>& info) { return info.param.name; });

// A header the file gives twice cannot be told by its text: the map names both places.
TEST(Maps, RepeatedHeaderByPlace) {
  TempDir dir;
  // The id stands between the two W, so the places in the message, 1 and 3, must count all columns
  // and not just the repeated ones. Both cells hold 36: equal values do not excuse the repeated
  // header. The other columns of the method are absent, and the repeated header is still what gets
  // reported.
  writeFile(dir.path() / "twice.csv", "W,id,W\n36,C-1,36\n");
  const ProcessResult result = runProcess({programPath().string(), "--column=diameter_in=W",
                                           "--inventory", (dir.path() / "twice.csv").string()});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, oneLine(dir.path().string() +
                                "/twice.csv line 1: two columns are headed W, which --column "
                                "diameter_in=W reads: map one of them by its place, column_1 or "
                                "column_3"));
}

// Rates an inventory as csv, with the caller's arguments after the shared ones, so two runs differ
// only in the file and the maps. The status is not checked here; callers do that.
ProcessResult rateCsv(const std::filesystem::path& file, std::vector<std::string> arguments) {
  std::vector<std::string> argv{programPath().string(), "-f", "csv", "--inventory", file.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return runProcess(argv);
}

// The first line of a csv, and the rest.
std::pair<std::string, std::string> split(const std::string& csv) {
  // The newline stays with the first part: "a,b\n1\n" gives "a,b\n" and "1\n". Without any
  // newline, npos + 1 wraps to 0, so the first part is empty and the second is the whole text.
  const std::size_t end = csv.find('\n') + 1;
  return {csv.substr(0, end), csv.substr(end)};
}

// The survey's culverts through its maps rate as the inventory of this program's names and units:
// the same csv, every digit. The design columns that --flow and --rating leave unread are kept,
// under the survey's headers.
TEST(Maps, SurveyAsInventory) {
  TempDir dir;
  writeFile(dir.path() / "inv.csv", kOrifice);
  writeFile(dir.path() / "survey.csv", kSurvey);
  // The columns of a table of design flows when no column of the inventory is carried over.
  const std::string kHeader =
      "culvert,flow_cfs,inlet_headwater_ft,outlet_headwater_ft,control,headwater_ft,hw_over_d,"
      "freeboard_ft,note";
  const std::string kRatingHeader =
      "culvert,headwater_ft,inlet_flow_cfs,outlet_flow_cfs,control,flow_cfs,note";
  struct Asked {
    std::vector<std::string> arguments;
    // The headers are given apart because a carried column keeps the name it has in its own file:
    // design_flow_cfs in one, Q in the other.
    std::string ownHeader, surveyHeader;
  };
  // With no arguments the flows come from the design column, which is thus read and not carried.
  // With --flow that column goes unread and is added at the end. With --rating the road elevation
  // goes unread as well, so two columns are added.
  for (const Asked& asked :
       {Asked{{}, kHeader + "\n", kHeader + "\n"},
        Asked{{"--flow", "30,60"}, kHeader + ",design_flow_cfs\n", kHeader + ",Q\n"},
        Asked{{"--rating"},
              kRatingHeader + ",road_elev_ft,design_flow_cfs\n",
              kRatingHeader + ",Road,Q\n"}}) {
    // A fresh copy of the maps for each case, so the arguments of one case do not pile up in the
    // next.
    std::vector<std::string> mapped = kSurveyMaps;
    mapped.insert(mapped.end(), asked.arguments.begin(), asked.arguments.end());
    const ProcessResult own = rateCsv(dir.path() / "inv.csv", asked.arguments);
    const ProcessResult survey = rateCsv(dir.path() / "survey.csv", mapped);
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(survey.status, 0) << survey.err;
    EXPECT_EQ(split(own.out).first, asked.ownHeader);
    EXPECT_EQ(split(survey.out).first, asked.surveyHeader);
    // Two empty outputs would be equal too, so the rows must be shown to exist before they are
    // compared.
    EXPECT_FALSE(split(own.out).second.empty());
    // Only what follows the header is compared, as the headers may rightly differ in the names of
    // carried columns.
    EXPECT_EQ(split(survey.out).second, split(own.out).second);
  }
}

// Puts the published method through the same comparison, with a pipe and a box and with flows
// given on the command line, as these inventories have no design column.
TEST(Maps, Hds5SurveyAsInventory) {
  TempDir dir;
  writeFile(dir.path() / "inv.csv", kHds5);
  writeFile(dir.path() / "survey.csv", kHds5Survey);
  std::vector<std::string> mapped = kHds5Maps;
  const std::vector<std::string> asked{"--method=hds5", "--flow", "50:250:100"};
  mapped.insert(mapped.end(), asked.begin(), asked.end());
  const ProcessResult own = rateCsv(dir.path() / "inv.csv", asked);
  const ProcessResult survey = rateCsv(dir.path() / "survey.csv", mapped);
  EXPECT_EQ(own.status, 0) << own.err;
  EXPECT_EQ(survey.status, 0) << survey.err;
  EXPECT_FALSE(own.out.empty());
  // Here the header is compared as well: none of the survey's own headers may show in the output,
  // since its maps cover every column.
  EXPECT_EQ(survey.out, own.out);
}

// A mapped cell that cannot be read is named by its header and the name it is read as.
TEST(Maps, CellNamedByHeader) {
  TempDir dir;
  writeFile(dir.path() / "survey.csv", kSurvey);
  writeFile(dir.path() / "bad.csv", std::string(kSurvey) +
                                        "C-3,3ft,80,0.013,1.2,0.62,96.5,98.2,97,0.5,,10\n"
                                        "C-4,1e308,80,0.013,1.2,0.62,96.5,98.2,97,0.5,,10\n");
  const ProcessResult result = rateCsv(dir.path() / "bad.csv", kSurveyMaps);
  // Status 1, not 2: the maps themselves are accepted, and the fault lies in single cells.
  EXPECT_EQ(result.status, 1);
  const std::string file = (dir.path() / "bad.csv").string();
  // One message for each bad row, in the order of the file, without the help hint. Each quotes the
  // cell as written, before the factor, so that it can be found in the survey.
  EXPECT_EQ(result.err, "culverts: " + file +
                            " line 4 (id C-3): Width (ft) (read as diameter_in*12) \"3ft\" is "
                            "not a number\n"
                            "culverts: " +
                            file +
                            " line 5 (id C-4): Width (ft) (read as diameter_in*12) \"1e308\" "
                            "times 12 is too large a number\n");
}

}  // namespace
}  // namespace culverts::e2e
