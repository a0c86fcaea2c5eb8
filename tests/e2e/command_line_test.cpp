// The command line of the real program: each row gives the arguments, what standard input holds,
// and the exact status, standard output and standard error.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/e2e/process_tools.h"
#include "tests/e2e/screens.h"

namespace culverts::e2e {
namespace {

// The help as the program must print it, byte for byte. The help rows below compare the whole of
// standard output with it, so a change to the program's help, even of one space, has to be made
// here as well. Each line ends in a newline, the last one included, because CliHelp measures a
// line only up to the newline that closes it.
const std::string kHelp =
    "Usage: culverts [OPTION]... [FILE]\n"
    "Rate a circular culvert barrel: the inlet-control and the outlet-control flow at\n"
    "sixteen headwater elevations, and which of the two controls; or, with\n"
    "--method=hds5, an inventory of pipes and boxes at given flows.\n"
    "\n"
    "Options:\n"
    "  -f, --format=FORMAT   write the tables in FORMAT (see Formats below)\n"
    "  -o, --output=FILE     write to FILE instead of standard output\n"
    "      --inventory=FILE  rate every culvert of the inventory CSV FILE\n"
    "      --method=METHOD   rate by METHOD: orifice (the default) or hds5\n"
    "      --flow=Q          design flows in cfs: 50,100,180 or 25:300:25; repeatable\n"
    "      --road=ELEV       the road elevation (ft) against the design flows\n"
    "      --max-hw-over-d=X\n"
    "                        screen: the headwater at most X rises (HW/D)\n"
    "      --min-freeboard=FT\n"
    "                        screen: the road at least FT above the headwater\n"
    "      --max-outlet-velocity=FPS\n"
    "                        screen (hds5): the outlet velocity at most FPS ft/s\n"
    "      --column=NAME=HEADER[*FACTOR]\n"
    "                        read column NAME from HEADER, times FACTOR; repeatable\n"
    "      --project=TEXT    the project named on the screening report's cover\n"
    "      --engineer=TEXT   the engineer named on the screening report's cover\n"
    "      --date=YYYY-MM-DD\n"
    "                        the date of the screening report (today by default)\n"
    "      --rating          the rating alone, without an inventory's design columns\n"
    "      --strict          refuse suspect inputs instead of warning of them\n"
    "      --quiet           show no progress of an inventory on the terminal\n"
    "  -h, --help            show this help and exit\n"
    "  -V, --version         show the version and exit\n"
    "\n"
    "Formats:\n"
    "  screen   the 25-line screen (the default); a design table as plain text\n"
    "  csv      one line per rated headwater or design flow, for spreadsheets\n"
    "  json     one document of every culvert's inputs and rows\n"
    "  swmm     a [CURVES] section of storm-water model rating curves\n"
    "  svg      each culvert's rating curve, one picture each\n"
    "  html     a printable report, each culvert from a new page\n"
    "  summary  one line per culvert: its screening at the largest design flow\n"
    "  geojson  the summary as a GeoJSON map layer, at each culvert's location\n"
    "\n"
    "In a terminal, with no FILE: a form asks for the nine values and shows the\n"
    "rating table. Return rates another culvert, Space hands over to ZORVAN,\n"
    "Ctrl+C ends the run. With -o FILE, every table rated is added to FILE in the\n"
    "chosen format as soon as it is shown.\n"
    "\n"
    "From FILE, or from standard input when it is not a terminal (FILE \"-\" is\n"
    "standard input): one value a line, as typed at the form; the screen, or each\n"
    "culvert's table in the chosen format, is written at each key wait, and the\n"
    "line after it is the key.\n"
    "\n"
    "With --inventory FILE (\"-\" is standard input): a CSV file whose header names\n"
    "the columns id, diameter_in, length_ft, manning_n, ent_exit_coeff, inlet_coeff,\n"
    "inv_out_ft, inv_in_ft, tailwater_ft and step_ft; each row is rated and written\n"
    "in the chosen format, and a row that cannot be read or rated is named on\n"
    "standard error.\n"
    "\n"
    "With design flows (--flow, or an inventory column design_flow_cfs holding one\n"
    "flow or several separated by \";\"), each culvert's design table is written in\n"
    "place of its rating table (svg and html show both): the headwater each flow\n"
    "needs, the control that sets it, HW/D and the freeboard to the road (--road,\n"
    "or the inventory column road_elev_ft). Only the design rows' faults count.\n"
    "swmm refuses design tables; --rating passes over an inventory's design\n"
    "columns. The flows of a --flow list rise, and --flow is used for every row of\n"
    "an inventory. At the keyboard the screen shows the rating and the design\n"
    "tables go to the -o file, which --flow needs there.\n"
    "\n"
    "A range FROM:TO:STEP among the flows, such as 25:300:25, stands for FROM,\n"
    "FROM+STEP, ... up to the last not above TO (give or take 1e-9 STEP): FROM and\n"
    "STEP are above 0, FROM is not above TO, and a range holds 100000 flows at most.\n"
    "\n"
    "With --method=hds5, each culvert of the inventory is rated at the flows by the\n"
    "published inlet- and outlet-control method (HDS-5), a pipe or a box of one or\n"
    "more barrels under a road that may overtop: its columns are id, inlet_type,\n"
    "length_ft, manning_n, inv_out_ft, inv_in_ft, tailwater_ft, diameter_in (a pipe)\n"
    "or span_ft and rise_ft (a box), and may be barrels, entrance_loss,\n"
    "road_elev_ft, road_length_ft, weir_coeff and design_flow_cfs. It needs\n"
    "--inventory and flows; entries, the form, --rating and --strict are the\n"
    "orifice method's.\n"
    "\n"
    "Criteria (--max-hw-over-d, --min-freeboard, and with --method=hds5\n"
    "--max-outlet-velocity) screen each culvert at its design flows: PASS, FAIL,\n"
    "FAULT, UNKNOWN (a freeboard without a road) or SKIPPED; a FAIL leaves the exit\n"
    "status as it is. An inventory's columns that the method does not read are kept\n"
    "beside each culvert, as text. --column NAME=HEADER*FACTOR reads the column NAME\n"
    "from the file's HEADER (its exact text, or column_N by its place), each number\n"
    "times FACTOR.\n"
    "\n"
    "Suspect inputs (a length or Manning's n at or below 0, an ent+exit coefficient\n"
    "below 1, an inlet coefficient at or below 0 or above 1) are rated with a\n"
    "warning: on row 25 of the screen, on standard error from FILE or an inventory,\n"
    "and in csv, json, html and swmm documents. With --strict they are refused: at\n"
    "the form the entry is refused, from FILE the run ends with status 1, and an\n"
    "inventory's row is skipped. An id an inventory gives twice is warned of too.\n"
    "\n"
    "Exit status:\n"
    "  0      the entries ended at the key wait; every row of the inventory was\n"
    "         rated; the help or the version was shown\n"
    "  1      an arithmetic fault; the entries ended before a culvert's ninth value;\n"
    "         an entry was refused (a suspect one too, with --strict); a row of the\n"
    "         inventory was skipped or faulted; the terminal closed; a read or a\n"
    "         write failed\n"
    "  2      a wrong command line (--flow at the keyboard without -o among them),\n"
    "         a FILE that cannot be opened or created or that is an inventory, an\n"
    "         inventory without its columns, or no terminal that can hold the form\n"
    "  128+N  ended by signal N: 129 hang-up, 130 Ctrl+C, 131 quit, 143 termination\n"
    "\n"
    "Full documentation: README.md, in /usr/share/doc/culverts once installed;\n"
    "the manual page (man culverts) and this help are summaries of it.\n";
// Built from CULVERTS_VERSION, so a new version needs no edit of the rows. The std::string around
// the first literal is what lets + join the pieces.
const std::string kVersion = std::string("culverts ") + CULVERTS_VERSION + "\n";

// The whole of standard error for a mistake in the command's use, which goes with status 2:
// refusal("extra operand 'b.txt'") is "culverts: extra operand 'b.txt'", a newline, then the
// pointer to the help and its newline.
std::string refusal(const std::string& reason) {
  return "culverts: " + reason + "\nTry 'culverts --help' for more information.\n";
}

// An -o file that cannot be written is no mistake in the command's use: no pointer to the help.
std::string outputRefusal(const std::string& reason) {
  // The status that goes with this is still 2, as for refusal(); only the second line is absent.
  return "culverts: " + reason + "\n";
}

// What standard input holds for a row.
enum class Input { Nothing, LevelCulvert, ZeroDiameter };

// One run of the program. The arguments and standard input are set independently, so a row can
// give both a FILE and an input and show which of them is read.
struct Row {
  // Also the last part of the test's name, so it must be unique among the rows and hold only
  // letters and digits, as googletest asks of parameter names.
  const char* name;
  std::vector<std::string> arguments;  // "LEVEL" stands for a file of the level culvert
  Input input;
  int status;
  std::string out;
  std::string err;
};

// googletest finds this by the type of its argument and prints the row's name in a failure;
// without it the row would be shown as a dump of its bytes.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

// Shared by the rows that rate the level culvert, whether it comes from FILE, from "-" or after
// "--": the screen must not depend on where the entries came from.
const std::string kLevelScreen = writtenScreen(levelCulvertScreen());
// A fault does not suppress the screen. The NoFile row expects the zero-diameter screen on
// standard output, this report on standard error, and status 1.
const std::string kZeroDiameterReport =
    "culverts: arithmetic fault: diameter 0 gives no pipe section (division by zero)\n";

// googletest makes a new fixture for each row, so each has its own folder object and no row uses
// the files of another.
class Cli : public ::testing::TestWithParam<Row> {
 protected:
  // Writes the entries for `input` into the row's folder and returns the path. Anything but
  // ZeroDiameter gives the level culvert, so the caller has to rule out Nothing first.
  std::filesystem::path inputFile(Input input) {
    std::vector<std::string> entries = levelCulvertEntries();
    if (input == Input::ZeroDiameter) {
      // The diameter is the first value entered; the other entries stay those of the level
      // culvert, so the fault can only come from the zero.
      entries.front() = "0";
    }
    // The names differ because a row may need both files at once. FileOverInput has the level
    // culvert as FILE and the zero diameter on standard input; under one name the second write
    // would replace the first, and the row could not tell which source was read.
    const std::filesystem::path file =
        dir.path() / (input == Input::ZeroDiameter ? "zero.txt" : "level.txt");
    writeFile(file, entryLines(entries));
    return file;
  }

  // A member and not a local of inputFile(), so that it outlives the run of the program that reads
  // the files in it.
  TempDir dir;
};

// Turns a row into a real process and compares what comes back. The program sees only arguments
// and standard input, as it would from a shell, but no shell parses the arguments: an empty string
// or an escape character in a row arrives as it is written.
TEST_P(Cli, Runs) {
  const Row& row = GetParam();
  std::vector<std::string> argv{programPath().string()};
  for (const std::string& argument : row.arguments) {
    // The file's path is known only once the fixture exists, so the table holds a placeholder.
    // Only an argument that is exactly "LEVEL" is replaced; "--inventory=LEVEL" would be passed on
    // unchanged.
    argv.push_back(argument == "LEVEL" ? inputFile(Input::LevelCulvert).string() : argument);
  }
  ProcessOptions options;
  // For Nothing the option is left unset, which is not the same as giving an empty file.
  if (row.input != Input::Nothing) {
    options.input = inputFile(row.input);
  }
  const ProcessResult result = runProcess(argv, options);
  // These are EXPECT and not ASSERT, so that a wrong status does not hide the two texts, which
  // usually tell why it is wrong.
  EXPECT_EQ(result.status, row.status);
  EXPECT_EQ(result.out, row.out);
  EXPECT_EQ(result.err, row.err);
}

// The order of the arguments matters in two pairs of rows. "--help --bogus" shows the help with
// status 0, since the help ends the run before the unknown option is reached, while "--bogus
// --help" is refused. After "--" nothing is an option any more, so "--help" there is a file name
// that cannot be opened.
INSTANTIATE_TEST_SUITE_P(
    Rows, Cli,
    ::testing::Values(
        Row{"Help", {"--help"}, Input::Nothing, 0, kHelp, ""},
        Row{"ShortHelp", {"-h"}, Input::Nothing, 0, kHelp, ""},
        Row{"AbbreviatedHelp", {"--he"}, Input::Nothing, 0, kHelp, ""},
        Row{"HelpThenBogus", {"--help", "--bogus"}, Input::Nothing, 0, kHelp, ""},
        Row{"Version", {"--version"}, Input::Nothing, 0, kVersion, ""},
        Row{"ShortVersion", {"-V"}, Input::Nothing, 0, kVersion, ""},
        Row{"File", {"LEVEL"}, Input::Nothing, 0, kLevelScreen, ""},
        Row{"FileOverInput", {"LEVEL"}, Input::ZeroDiameter, 0, kLevelScreen, ""},
        Row{"Dash", {"-"}, Input::LevelCulvert, 0, kLevelScreen, ""},
        Row{"NoFile",
            {},
            Input::ZeroDiameter,
            1,
            writtenScreen(zeroDiameterScreen()),
            kZeroDiameterReport},
        Row{"DoubleDash", {"--", "LEVEL"}, Input::Nothing, 0, kLevelScreen, ""},
        Row{"DoubleDashThenHelp",
            {"--", "--help"},
            Input::Nothing,
            2,
            "",
            refusal("cannot open '--help': No such file or directory")},
        Row{"UnknownOption",
            {"--bogus"},
            Input::Nothing,
            2,
            "",
            refusal("unrecognized option '--bogus'")},
        Row{"UnknownWithValue",
            {"--bogus=3"},
            Input::Nothing,
            2,
            "",
            refusal("unrecognized option '--bogus=3'")},
        Row{"BogusThenHelp",
            {"--bogus", "--help"},
            Input::Nothing,
            2,
            "",
            refusal("unrecognized option '--bogus'")},
        Row{"UnknownLetter", {"-Q"}, Input::Nothing, 2, "", refusal("invalid option -- 'Q'")},
        Row{"HelpWithValue",
            {"--help=all"},
            Input::Nothing,
            2,
            "",
            refusal("option '--help' doesn't allow an argument")},
        Row{"ExtraOperand",
            {"LEVEL", "b.txt", "c.txt"},
            Input::Nothing,
            2,
            "",
            refusal("extra operand 'b.txt'")},
        Row{"MissingFile",
            {"no-such-file.txt"},
            Input::Nothing,
            2,
            "",
            refusal("cannot open 'no-such-file.txt': No such file or directory")},
        Row{"Folder", {"/"}, Input::Nothing, 2, "", refusal("cannot open '/': Is a directory")},
        // Names from the command line reach the terminal as codes, not as what they would do.
        Row{"HostileFileName",
            {"no\x1b[31m"},
            Input::Nothing,
            2,
            "",
            refusal("cannot open 'no\\x1B[31m': No such file or directory")},
        Row{"HostileOption",
            {"--\x1b[5m"},
            Input::Nothing,
            2,
            "",
            refusal("unrecognized option '--\\x1B[5m'")},
        Row{"HostileOutput",
            {"-o", "/no-such-folder/\x1b[2J", "LEVEL"},
            Input::Nothing,
            2,
            "",
            outputRefusal("cannot create '/no-such-folder/\\x1B[2J': No such file or directory")},
        // An empty name (a script's unset variable) is refused, not taken as none.
        Row{"EmptyFileName",
            {""},
            Input::LevelCulvert,
            2,
            "",
            refusal("an empty FILE name: give the entries file, or - for standard input")},
        Row{"EmptyOutputName",
            {"-o", "", "LEVEL"},
            Input::Nothing,
            2,
            "",
            refusal("invalid argument '' for '--output': a file name cannot be empty")},
        Row{"EmptyInventoryName",
            {"--inventory="},
            Input::Nothing,
            2,
            "",
            refusal("invalid argument '' for '--inventory': a file name cannot be empty")}),
    [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

// The help is read in an 80-column terminal.
TEST(CliHelp, FitsEightyColumns) {
  std::size_t start = 0;
  // Each pass takes the text from `start` up to the next newline. The usage line runs from 0 to 34
  // and so counts 34 characters; the next starts at 35. `start` has to move before the next find,
  // which searches from it.
  for (std::size_t end = kHelp.find('\n'); end != std::string::npos;
       start = end + 1, end = kHelp.find('\n', start)) {
    // Counts bytes, which equal columns here because the help is plain ASCII. The line itself is
    // printed when it is too long.
    EXPECT_LE(end - start, 80U) << kHelp.substr(start, end - start);
  }
}

// An -o file that is the input, under its own name or another, is refused before it is emptied:
// the input is left as it was.
TEST(CliOutput, OutputOverInputRefused) {
  TempDir dir;
  const std::filesystem::path entries = dir.path() / "level.txt";
  const std::filesystem::path link = dir.path() / "same.txt";
  const std::filesystem::path inventory = dir.path() / "inventory.csv";
  writeFile(entries, entryLines(levelCulvertEntries()));
  // A hard link is a second name of the same file, so comparing the paths would not show that
  // input and output are one. The file must exist before it can be linked, hence the write above.
  std::filesystem::create_hard_link(entries, link);
  // A complete inventory, with every column the rating needs, so that the only thing left to
  // refuse is the output.
  writeFile(inventory,
            "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
            "tailwater_ft,step_ft\nC-1,36,100,0.012,1.5,0.6,100,100,100,1\n");
  const std::string program = programPath().string();
  struct Run {
    std::vector<std::string> argv;
    // Set only where the file comes through standard input, so its name does not appear among the
    // arguments as the input.
    std::optional<std::filesystem::path> input;
    std::filesystem::path output;
  };
  // Entries and inventory, each once by name and once through standard input. With standard input
  // the program has no input name to compare and must recognise the open file itself; the second
  // run adds the other name to that.
  const Run runs[] = {
      {{program, "-o", entries.string(), entries.string()}, std::nullopt, entries},
      {{program, "-f", "json", "-o", link.string()}, entries, link},
      {{program, "--inventory", inventory.string(), "-o", inventory.string()},
       std::nullopt,
       inventory},
      {{program, "--inventory", "-", "-f", "csv", "-o", inventory.string()}, inventory, inventory},
  };
  // Read before the first run, so that every run is held against the untouched texts. Both files
  // are checked each time, whichever of them the run used.
  const std::string entriesText = readFile(entries);
  const std::string inventoryText = readFile(inventory);
  for (const Run& run : runs) {
    ProcessOptions options;
    options.input = run.input;
    const ProcessResult result = runProcess(run.argv, options);
    EXPECT_EQ(result.status, 2) << run.argv[2];
    // The message names the output as -o gave it: for the linked file that is same.txt, not
    // level.txt.
    EXPECT_EQ(result.err, outputRefusal("'" + run.output.string() +
                                        "' is the input: writing the output there would destroy "
                                        "it; give -o another file"));
    // An output opened for writing is normally emptied at once, so a refusal that came after the
    // opening would have the right message and still fail here.
    EXPECT_EQ(readFile(entries), entriesText);
    EXPECT_EQ(readFile(inventory), inventoryText);
  }
}

// A file of entries whose first line is an inventory's header was meant for --inventory: it is
// refused with that advice before anything is written, from FILE and from standard input alike.
// A pipe cannot be looked into before it is read: its first line is refused as an entry.
TEST(CliInput, InventoryAsEntries) {
  TempDir dir;
  const std::filesystem::path comma = dir.path() / "inv.csv";
  // The space in the name shows why the advice quotes it: the command it suggests can be pasted
  // into a shell.
  const std::filesystem::path semicolon = dir.path() / "semi colon.csv";
  const std::filesystem::path entries = dir.path() / "level.txt";
  const std::filesystem::path output = dir.path() / "out.csv";
  writeFile(comma, "\xEF\xBB\xBFID,\"Diameter_In\",length_ft\r\nC-1,36,100\r\n");
  // The semicolon form, whose numbers have a decimal comma.
  writeFile(semicolon, "id;diameter_in;length_ft;manning_n\nC-1;36;100;0,012\n");
  // One known name alone is no header: the line is refused as the entry it is read as.
  writeFile(entries, "id\n" + entryLines(levelCulvertEntries()));
  const std::string program = programPath().string();
  // `source` is what was read and `file` what to give --inventory. They are the same quoted name
  // for a FILE, but "standard input" and "-" when the text came that way.
  const auto advice = [](const std::string& source, const std::string& file) {
    return refusal("the first line of " + source +
                   " names an inventory's columns, not a culvert's values: rate it with "
                   "--inventory " +
                   file);
  };
  // Status 2 marks the runs refused on sight of the header, status 1 those that began to read
  // entries and stopped at the first. In the pipe's run "sh" is the shell's $0, so the file, the
  // program and the output are $1, $2 and $3, and the status is the program's because it is last
  // in the pipeline. The text quoted there, from ID to le, is 19 characters, without the byte
  // order mark.
  const struct {
    std::vector<std::string> argv;
    std::optional<std::filesystem::path> input;
    int status;
    std::string err;
  } runs[] = {
      {{program, "-f", "csv", "-o", output.string(), comma.string()},
       std::nullopt,
       2,
       advice("'" + comma.string() + "'", "'" + comma.string() + "'")},
      {{program, semicolon.string()},
       std::nullopt,
       2,
       advice("'" + semicolon.string() + "'", "'" + semicolon.string() + "'")},
      {{program, "-o", output.string()}, comma, 2, advice("standard input", "-")},
      {{program, "-", "-o", output.string()}, semicolon, 2, advice("standard input", "-")},
      {{"/bin/sh", "-c", "cat \"$1\" | \"$2\" -o \"$3\"", "sh", comma.string(), program,
        output.string()},
       std::nullopt,
       1,
       // Refused at its 19th character: only what was read is quoted.
       "culverts: line 1: \"ID,\"Diameter_In\",le\" is longer than 18 "
       "characters for DIAMETER (IN); enter a number, for example 36 or 0.012\n"},
      {{program, "-o", output.string(), entries.string()},
       std::nullopt,
       1,
       "culverts: line 1: \"id\" is not a number for DIAMETER (IN); enter a number, for "
       "example 36 or 0.012\n"},
  };
  for (const auto& run : runs) {
    // A run with status 1 leaves an output behind, which would make the next one look as if it had
    // written. Removing a file that is not there is no error.
    std::filesystem::remove(output);
    ProcessOptions options;
    options.input = run.input;
    const ProcessResult result = runProcess(run.argv, options);
    EXPECT_EQ(result.status, run.status) << run.argv.back();
    EXPECT_EQ(result.err, run.err);
    // With status 2 the output must not even have been created; with status 1 it exists, since it
    // was opened before the first entry was refused. The run without -o passes this trivially.
    EXPECT_EQ(std::filesystem::exists(output), run.status != 2) << "written only when run";
  }
}

// A file that no one may write, root included, is refused for what it is.
TEST(CliOutput, UnwritableFileRefused) {
  const std::string unwritable = "/sys/kernel/notes";
  // The path belongs to Linux's sysfs and may be absent on a given kernel or in a container; the
  // test is then skipped, not failed.
  if (!std::filesystem::exists(unwritable)) {
    GTEST_SKIP() << unwritable << " is not there to be refused";
  }
  ProcessOptions options;
  // Empty input would itself end the run with status 1, for want of a culvert's values. Getting
  // status 2 shows that the output is opened before any entry is read.
  options.input = std::filesystem::path("/dev/null");
  const ProcessResult result = runProcess({programPath().string(), "-o", unwritable, "-"}, options);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, outputRefusal("cannot create '" + unwritable + "': Permission denied"));
}

TEST(CliOutput, FullDiskIsAWriteError) {
  // Writes to /dev/full fail with "No space left on device". The shell redirects standard output
  // there, while standard error still comes back to the test. exec puts the program in the shell's
  // place, so the status is its own, and the quoting keeps a path with spaces in one piece.
  const ProcessResult result =
      runProcess({"sh", "-c", "exec " + shellQuote(programPath().string()) + " --help >/dev/full"});
  // Help that could not be written must not end with the usual 0. It is a failed write and no
  // mistake in the command, so the status is 1 and not 2.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "culverts: cannot write standard output: No space left on device\n");
}

}  // namespace
}  // namespace culverts::e2e
