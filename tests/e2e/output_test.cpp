// The tables leaving the program: entries and inventories written in each format, to standard
// output or to an -o file, and the statuses and messages of what goes wrong on the way. Each row
// gives the arguments, the input, and the exact status, standard output, -o file and standard
// error.

#include <gtest/gtest.h>

#include <filesystem>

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
            refusal("cannot create 'FOLDER': Is a directory")},
        Row{"UnknownFormat",
            {"-f", "xml", kEntries},
            twoCulverts(),
            2,
            "",
            "",
            refusal("invalid argument 'xml' for '--format'\nValid arguments are:\n  - 'screen'\n"
                    "  - 'csv'\n  - 'json'\n  - 'swmm'\n  - 'svg'\n  - 'html'")},
        Row{"InvCsv",
            {"--inventory", kInventoryFile, "-f", "csv"},
            kInventory,
            1,
            expectedDocument("csv", inventoryCulverts()),
            "",
            "culverts: FOLDER/inv.csv line 3 (id B-2): manning_n \"0,013\" is not a number\n"
            "culverts: FOLDER/inv.csv line 4 (id Z-3): " +
                kZeroDiameterFault + "\n"},
        Row{"InvJsonFile",
            {"--inventory=INV", "-f", "json", "-o", kOutput},
            kInventoryHeader + "Main St,L-1,36,100,0.012,1.0,0.6,100,100,100,1\n",
            0,
            "",
            expectedDocument("json", {{"L-1", levelCulvert()}}),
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

TEST_F(HandOverDocument, WholeBeforeExec) {
  const ProcessResult result =
      run({"-f", "json", "-o", "out"}, entryLines(levelCulvertEntries()) + " \n", true);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile(dir.path() / "seen-by-menu"),
            expectedDocument("json", {{"1", levelCulvert()}}));
}

// On a file that seeks, the next culvert goes over the closing: one document of both.
TEST_F(HandOverDocument, FailedThenFile) {
  const ProcessResult result =
      run({"-f", "json", "-o", "out"},
          entryLines(levelCulvertEntries()) + " \n\n" + entryLines(slopedCulvertEntries()), false);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, kMissingMenu);
  EXPECT_EQ(readFile(dir.path() / "out"), expectedDocument("json", kBoth));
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
