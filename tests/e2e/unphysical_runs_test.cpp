// Suspect inputs from entries and from an inventory, in every format: rated with the warning in
// the document and on standard error (status 0), or, with --strict, the entries refused (status
// 1) and the inventory's row skipped (status 1). An id an inventory gives twice is warned of,
// naming both lines.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

#include "tests/e2e/expected_documents.h"
#include "tests/e2e/process_tools.h"
#include "tests/e2e/unphysical_inputs.h"

namespace culverts::e2e {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kFormats{"screen", "csv", "json", "swmm", "svg", "html"};

const std::string kHeader =
    "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,inv_out_ft,inv_in_ft,"
    "tailwater_ft,step_ft\n";

std::string inventoryRow(const std::string& id, const std::vector<std::string>& entries) {
  std::string row = id;
  for (const std::string& entry : entries) {
    row += "," + entry;
  }
  return row + "\n";
}

// The warning as the format writes it; empty for svg, whose pictures do not show it.
std::string warningAsWritten(const std::string& format, const std::string& warning) {
  if (format == "screen") {
    return "\n" + warning + "\n\n";  // row 25, the last of the screen
  }
  if (format == "csv") {
    return warning + "\n";  // at the end of a line's note
  }
  if (format == "json") {
    return "\"warnings\": [\"" + warning + "\"]";
  }
  if (format == "swmm") {
    return "\n; " + warning + "\n";
  }
  if (format == "html") {
    std::string escaped;
    for (const char c : warning) {
      escaped += c == '\'' ? std::string("&#39;") : std::string(1, c);
    }
    return "<p><b>Warning:</b> " + escaped + "</p>";
  }
  return "";
}

class Warned : public ::testing::TestWithParam<SuspectCase> {
 protected:
  // The run with `text` as its input file, and its document in an -o file (which seeks, as an svg
  // needs for its height); `out` is what the file holds after it.
  ProcessResult run(std::vector<std::string> arguments, const std::string& file,
                    const std::string& text) {
    writeFile(dir.path() / file, text);
    const fs::path document = dir.path() / "out";
    arguments.insert(arguments.begin(), {programPath().string(), "-o", document.string()});
    arguments.push_back((dir.path() / file).string());
    ProcessResult result = runProcess(arguments);
    EXPECT_EQ(result.out, "");
    result.out = readFile(document);
    return result;
  }

  TempDir dir;
};

TEST_P(Warned, Entries) {
  const SuspectCase& suspect = GetParam();
  const std::string entries = entryLines(suspectEntries(suspect));
  const CulvertInput input = suspectCulvert(suspect);
  for (const std::string& format : kFormats) {
    SCOPED_TRACE(format);
    const ProcessResult rated = run({"-f", format}, "entries.txt", entries);
    EXPECT_EQ(rated.status, 0);
    EXPECT_EQ(rated.err, "culverts: lines 1 to 9 (culvert 1): " + suspect.warning + "\n");
    EXPECT_EQ(rated.out, format == "screen" ? writtenScreen(drawnPicture(input))
                                            : expectedDocument(format, {{"1", input}}));
    EXPECT_NE(rated.out.find(warningAsWritten(format, suspect.warning)), std::string::npos);

    const ProcessResult strict = run({"--strict", "-f", format}, "entries.txt", entries);
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.err, "culverts: line " + std::to_string(suspect.index + 1) + ": " +
                              suspect.refusal + "\n");
    EXPECT_EQ(strict.out, format == "screen" ? "" : expectedDocument(format, {}));
  }
}

TEST_P(Warned, Inventory) {
  const SuspectCase& suspect = GetParam();
  const std::string inventory = kHeader + inventoryRow("S-1", suspectEntries(suspect)) +
                                inventoryRow("G-2", slopedCulvertEntries());
  const std::string prefix =
      "culverts: " + (dir.path() / "inv.csv").string() + " line 2 (id S-1): ";
  for (const std::string& format : kFormats) {
    SCOPED_TRACE(format);
    const ProcessResult rated = run({"-f", format, "--inventory"}, "inv.csv", inventory);
    EXPECT_EQ(rated.status, 0);
    EXPECT_EQ(rated.err, prefix + suspect.warning + "\n");
    EXPECT_EQ(rated.out, expectedInventoryDocument(
                             format, {{"S-1", suspectCulvert(suspect)}, {"G-2", slopedCulvert()}}));
    EXPECT_NE(rated.out.find(warningAsWritten(format, suspect.warning)), std::string::npos);

    const ProcessResult strict =
        run({"--strict", "-f", format, "--inventory"}, "inv.csv", inventory);
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.err, prefix + suspect.skip + "\n");
    // The skipped row is in the document too, told by its column as on standard error.
    const std::string column = suspect.skip.substr(0, suspect.skip.find(' '));
    EXPECT_EQ(strict.out, expectedInventoryDocument(format, {{"G-2", slopedCulvert()}},
                                                    {{0, 2, "S-1", column, suspect.skip}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, Warned, ::testing::ValuesIn(suspectCases()),
                         [](const ::testing::TestParamInfo<SuspectCase>& info) {
                           return std::string(info.param.name);
                         });

// The second and third rows with one id are each warned of, against the first; --strict does not
// change that, and the status stays 0.
TEST(DuplicateIds, Warned) {
  TempDir dir;
  const fs::path file = dir.path() / "inv.csv";
  const std::vector<std::string>& sloped = slopedCulvertEntries();
  writeFile(file, kHeader + inventoryRow("A", sloped) + inventoryRow("B", sloped) +
                      inventoryRow("A", sloped) + inventoryRow("a", sloped) +
                      inventoryRow("A", sloped));
  const std::string prefix = "culverts: " + file.string() + " line ";
  for (const char* strict : {"", "--strict"}) {
    SCOPED_TRACE(strict);
    std::vector<std::string> argv{programPath().string(), "-f", "json", "--inventory",
                                  file.string()};
    if (*strict != '\0') {
      argv.push_back(strict);
    }
    const ProcessResult result = runProcess(argv);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, prefix + "4 (id A): duplicate id: lines 2 and 4 have the same id\n" +
                              prefix + "6 (id A): duplicate id: lines 2 and 6 have the same id\n");
    const nlohmann::json document = nlohmann::json::parse(result.out);
    const nlohmann::json& culverts = document["culverts"];
    ASSERT_EQ(culverts.size(), 5u);
    EXPECT_FALSE(culverts[0].contains("warnings"));
    EXPECT_FALSE(culverts[1].contains("warnings"));
    EXPECT_EQ(culverts[2]["warnings"],
              nlohmann::json::array({"duplicate id: lines 2 and 4 have the same id"}));
    EXPECT_FALSE(culverts[3].contains("warnings")) << "ids differ in letter case";
    EXPECT_EQ(culverts[4]["warnings"],
              nlohmann::json::array({"duplicate id: lines 2 and 6 have the same id"}));
  }
}

// A culvert with suspect inputs that also has an id given before carries both, in that order.
TEST(DuplicateIds, AfterSuspects) {
  TempDir dir;
  const fs::path file = dir.path() / "inv.csv";
  const SuspectCase& suspect = suspectCases().front();
  writeFile(file, kHeader + inventoryRow("A", slopedCulvertEntries()) +
                      inventoryRow("A", suspectEntries(suspect)));
  const ProcessResult result =
      runProcess({programPath().string(), "-f", "csv", "--inventory", file.string()});
  EXPECT_EQ(result.status, 0);
  const std::string warnings = suspect.warning + "; duplicate id: lines 2 and 3 have the same id";
  EXPECT_EQ(result.err, "culverts: " + file.string() + " line 3 (id A): " + warnings + "\n");
  // The header, the first culvert's rows, then as many rows of the second, each of these with
  // both warnings at the end of its note.
  std::vector<std::string> lines;
  std::istringstream text(result.out);
  for (std::string line; std::getline(text, line);) {
    lines.push_back(line);
  }
  const std::size_t rows = lines.size() / 2;
  ASSERT_EQ(lines.size(), 1 + 2 * rows);
  ASSERT_GT(rows, 0u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].ends_with(suspect.warning + ";duplicate id: lines 2 and 3 have the same id"),
              i > rows)
        << lines[i];
  }
}

}  // namespace
}  // namespace culverts::e2e
