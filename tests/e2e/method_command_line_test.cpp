// The command line of the published method (--method=hds5) and of flow ranges: what each refused
// command says, on standard error, with its status, and that nothing is written then.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/process_tools.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

// The form for a refused argument: the reason, then a second line that points to the help.
// `reason` brings no newline at its end, though it may hold some inside, as the list of valid
// methods does.
std::string refusal(const std::string& reason) {
  return "culverts: " + reason + "\nTry 'culverts --help' for more information.\n";
}

// The published method's run without what it rates: one line alone.
std::string oneLine(const std::string& reason) {
  return "culverts: " + reason + "\n";
}

// Built on refusal(), so the line about the help still ends the text. `argument` is the value of
// --flow as typed, and `problem` is the part that differs from case to case; the advice after it
// is the same for each.
std::string flowRangeRefusal(const std::string& argument, const std::string& problem) {
  return refusal("invalid argument '" + argument + "' for '--flow': " + problem +
                 "; give flows in cfs, such as --flow 50,100,180 or a range, such as --flow "
                 "25:300:25");
}

// An hds5 inventory without flows, and the orifice method's inventory.
constexpr const char* kPipes =
    "id,inlet_type,diameter_in,length_ft,manning_n,inv_out_ft,inv_in_ft,tailwater_ft\n"
    "P-1,concrete-square-headwall,36,110,0.013,340.70,341.25,342.50\n";
// Has no inlet_type column, and the OrificeInventory case relies on that: its message names
// inlet_type as what the header lacks.
constexpr const char* kOrifice =
    "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
    "tailwater_ft,step_ft\nC-1,36,100,0.012,1.5,0.6,100,100,100,1\n";

// One command and the words that refuse it. `arguments` come after the program's name and the -o
// option, which the test adds itself. `err` is the whole of standard error and is compared
// exactly, so a change of wording in the program has to be made here too.
struct RefusedRun {
  const char* name;
  std::vector<std::string> arguments;  // DIR stands for the test's folder
  const char* input;                   // a file of DIR for standard input, or none
  std::string err;                     // DIR stands for the test's folder
};

// googletest finds this overload by its name and parameter types, and shows the row's name in
// place of the struct's raw bytes.
void PrintTo(const RefusedRun& row, std::ostream* out) {
  *out << row.name;
}

// Takes the text by value and edits that copy. With the folder /tmp/a, "DIR/level.txt" becomes
// "/tmp/a/level.txt"; a text without DIR comes back as it was.
std::string inFolder(std::string text, const std::filesystem::path& dir) {
  for (std::size_t at = text.find("DIR"); at != text.npos; at = text.find("DIR", at)) {
    text.replace(at, 3, dir.string());
  }
  return text;
}

class Refused : public ::testing::TestWithParam<RefusedRun> {};

// Each refusal ends with status 2, writes nothing to the -o file, and says why in its words.
TEST_P(Refused, Is2) {
  const RefusedRun& row = GetParam();
  TempDir dir;
  // Written for every case, whether it reads them or not, so that a case is told apart by its
  // arguments and input alone. No none.csv is written: the MissingInventory case needs it to be
  // absent.
  writeFile(dir.path() / "pipes.csv", kPipes);
  writeFile(dir.path() / "orifice.csv", kOrifice);
  writeFile(dir.path() / "level.txt", entryLines(levelCulvertEntries()));
  // The -o option goes ahead of the case's own arguments. MethodWithoutName ends with a bare
  // --method, and anything added after it would be there for the option to take as its argument.
  std::vector<std::string> argv{programPath().string(), "-o", (dir.path() / "out").string()};
  for (const std::string& argument : row.arguments) {
    argv.push_back(inFolder(argument, dir.path()));
  }
  ProcessOptions options;
  // A null `input` leaves the options' default for standard input. Only the cases that read "-"
  // name a file here.
  if (row.input != nullptr) {
    options.input = dir.path() / row.input;
  }
  const ProcessResult result = runProcess(argv, options);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  // The expected words go through the same replacement as the arguments, since messages quote the
  // path as the command gave it.
  EXPECT_EQ(result.err, inFolder(row.err, dir.path()));
  // The file must not exist at all, not merely be empty: a refused command has to stop before it
  // creates its output.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
}

// Ends where the source of the inventory is named, so that each case adds its own: the quoted path
// for a file, or "the inventory" when it comes on standard input.
const std::string kNoFlows =
    "--method=hds5 needs flows: give them with --flow, such as --flow 25:300:25, or in a "
    "design_flow_cfs column of ";

// Each row's name becomes part of the test's name, so names must differ and hold only letters,
// digits and underscores. Rows expect refusal() where the hint about the help follows, and
// oneLine() where the reason stands alone. TooMany sits just past the limit: 1:100001:1 would hold
// 100001 flows, one more than 100000. In MixedFalling the range itself rises, and the fall is from
// the 400 before it to its first flow, 25.
INSTANTIATE_TEST_SUITE_P(
    M, Refused,
    ::testing::Values(
        RefusedRun{"UnknownMethod",
                   {"--method=pipe", "DIR/level.txt"},
                   nullptr,
                   refusal("invalid argument 'pipe' for '--method'\nValid arguments are:\n"
                           "  - 'orifice'\n  - 'hds5'")},
        RefusedRun{"MethodInCapitals",
                   {"--method", "HDS5", "DIR/level.txt"},
                   nullptr,
                   refusal("invalid argument 'HDS5' for '--method'\nValid arguments are:\n"
                           "  - 'orifice'\n  - 'hds5'")},
        RefusedRun{"MethodWithoutName",
                   {"DIR/level.txt", "--method"},
                   nullptr,
                   refusal("option '--method' requires an argument")},
        RefusedRun{"EntriesFile",
                   {"--method=hds5", "--flow", "25", "DIR/level.txt"},
                   nullptr,
                   oneLine("--method=hds5 rates an inventory, not the entries of 'DIR/level.txt': "
                           "give an inventory with --inventory FILE")},
        RefusedRun{"EntriesOnInput",
                   {"--method=hds5", "--flow", "25", "-"},
                   "level.txt",
                   oneLine("--method=hds5 rates an inventory, not entries on standard input: read "
                           "it with --inventory -")},
        RefusedRun{"NoFlows",
                   {"--method=hds5", "--inventory", "DIR/pipes.csv"},
                   nullptr,
                   oneLine(kNoFlows + "'DIR/pipes.csv'")},
        RefusedRun{"NoFlowsOnInput",
                   {"--inventory", "-", "--method=hds5"},
                   "pipes.csv",
                   oneLine(kNoFlows + "the inventory")},
        // The columns are checked first: an orifice inventory is named for what it lacks.
        RefusedRun{"OrificeInventory",
                   {"--method=hds5", "--inventory", "DIR/orifice.csv"},
                   nullptr,
                   oneLine("DIR/orifice.csv line 1: no column inlet_type in the header; an "
                           "inventory rated by hds5 names id, inlet_type, length_ft, manning_n, "
                           "inv_out_ft, inv_in_ft and tailwater_ft, in any order, and diameter_in "
                           "for a pipe or span_ft and rise_ft for a box")},
        RefusedRun{"MissingInventory",
                   {"--method=hds5", "--flow", "25", "--inventory", "DIR/none.csv"},
                   nullptr,
                   refusal("cannot open 'DIR/none.csv': No such file or directory")},
        RefusedRun{"Rating",
                   {"--method=hds5", "--rating", "--inventory", "DIR/pipes.csv"},
                   nullptr,
                   refusal("option '--rating' is the orifice method's: --method=hds5 rates flows, "
                           "and has no rating of headwaters")},
        RefusedRun{"Strict",
                   {"--strict", "--method=hds5", "--flow", "25", "--inventory", "DIR/pipes.csv"},
                   nullptr,
                   refusal("option '--strict' is the orifice method's: with --method=hds5 a cell "
                           "that does not fit its column always skips its row")},
        RefusedRun{
            "Road",
            {"--method=hds5", "--flow", "25", "--road", "345", "--inventory", "DIR/pipes.csv"},
            nullptr,
            refusal("option '--road' is for entries: an inventory's roads are in its "
                    "road_elev_ft column")},
        // The last --method counts, as the last -f does.
        RefusedRun{"LastMethodCounts",
                   {"--method=orifice", "--method=hds5", "--flow", "25", "DIR/level.txt"},
                   nullptr,
                   oneLine("--method=hds5 rates an inventory, not the entries of 'DIR/level.txt': "
                           "give an inventory with --inventory FILE")},
        RefusedRun{
            "StepZero",
            {"--flow", "25:300:0", "DIR/level.txt"},
            nullptr,
            flowRangeRefusal("25:300:0", "the range \"25:300:0\" has a step of 0, not above 0")},
        RefusedRun{"Falling",
                   {"--method=hds5", "--flow", "300:25:25", "--inventory", "DIR/pipes.csv"},
                   nullptr,
                   flowRangeRefusal("300:25:25",
                                    "the range \"300:25:25\" starts above its end (300, then 25)")},
        RefusedRun{"FromZero",
                   {"--flow", "0:300:25", "DIR/level.txt"},
                   nullptr,
                   flowRangeRefusal("0:300:25", "the range \"0:300:25\" starts at 0, not above 0")},
        RefusedRun{"TooMany",
                   {"--flow=1:100001:1", "DIR/level.txt"},
                   nullptr,
                   flowRangeRefusal("1:100001:1",
                                    "the range \"1:100001:1\" holds more than 100000 flows")},
        RefusedRun{"NotARange",
                   {"--flow=25:300", "DIR/level.txt"},
                   nullptr,
                   flowRangeRefusal("25:300",
                                    "\"25:300\" is not a range FROM:TO:STEP, such as 25:300:25")},
        // A list with a range in it rises as a list does.
        RefusedRun{"MixedFalling",
                   {"--flow=400,25:300:25", "DIR/level.txt"},
                   nullptr,
                   refusal("invalid argument '400,25:300:25' for '--flow': the flows do not rise "
                           "(400, then 25): list them from the lowest up, such as 12.5,50,100")}),
    [](const ::testing::TestParamInfo<RefusedRun>& info) { return info.param.name; });

// The orifice method is the default, and --method=orifice names it: the same screen.
TEST(Method, OrificeIsTheDefault) {
  TempDir dir;
  writeFile(dir.path() / "level.txt", entryLines(levelCulvertEntries()));
  const std::string entries = (dir.path() / "level.txt").string();
  // Only the run that names the method is made here. Its output is held against
  // levelCulvertScreen(), the same screen that the terminal tests expect when no method is given.
  const ProcessResult named = runProcess({programPath().string(), "--method=orifice", entries});
  EXPECT_EQ(named.status, 0);
  EXPECT_EQ(named.out, writtenScreen(levelCulvertScreen()));
  EXPECT_EQ(named.err, "");
}

// A range on the command line gives the flows a list of them would.
TEST(Method, RangeAsList) {
  TempDir dir;
  writeFile(dir.path() / "level.txt", entryLines(levelCulvertEntries()));
  const std::string entries = (dir.path() / "level.txt").string();
  const std::string program = programPath().string();
  // The range stands between two single flows, so this also checks that it is spread out in its
  // place: 25:100:25 gives 25, 50, 75 and 100, its end included, which makes six flows with 10 and
  // 120.
  const ProcessResult range =
      runProcess({program, "-f", "csv", "--flow", "10,25:100:25,120", entries});
  const ProcessResult list =
      runProcess({program, "-f", "csv", "--flow", "10,25,50,75,100,120", entries});
  EXPECT_EQ(range.status, 0);
  EXPECT_EQ(range.out, list.out);
  // Equal outputs alone would not show that the flows were rated, as two texts lacking them would
  // match too. A row for 120 shows that the list was read on past the range.
  EXPECT_NE(range.out.find("\n1,120,"), std::string::npos) << range.out;
}

// An inventory rated to a terminal is written there in the screen format, as to a file.
TEST(Method, InventoryToTerminal) {
  TmuxSession session;
  // Put in the session's own folder, where the program is started, so the command can give the
  // bare file name. kPipes has no flow column, hence the --flow 25.
  writeFile(session.dir() / "pipes.csv", kPipes);
  session.startProgram({"", "--method=hds5 --flow 25 --inventory pipes.csv"});
  // Waits for the end of the run before the history is read, so that the document is complete by
  // then.
  ASSERT_TRUE(session.waitForExitStatus(0));
  const std::vector<std::string> lines = session.history();
  // Matches a whole line, not a part of one. Its id, diameter and inlet type come from the single
  // row of kPipes, so the heading must be changed along with that row.
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "CULVERT P-1    36 IN PIPE, concrete-square-headwall"),
      lines.end());
}

}  // namespace
}  // namespace culverts::e2e
