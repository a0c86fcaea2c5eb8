// How a run from a file or a pipe ends: a failed write or read, an entry with blanks around it,
// a last blank line, and the hand-over to the menu program, which reads on where culverts
// stopped.

#include <gtest/gtest.h>

#include <chrono>

#include "tests/e2e/process_tools.h"
#include "tests/e2e/screens.h"

namespace culverts::e2e {
namespace {

// Where standard input comes from.
enum class Source { File, Pipe, Directory };

struct StreamCase {
  const char* name;
  std::string input{};  // the lines after the level culvert's nine entries
  std::string start{};  // what comes before them
  Source source = Source::File;
  OutputEnd output = OutputEnd::Captured;
  bool sigpipeIgnored = false;
  bool menuOnPath = true;  // a stand-in ZORVAN that tells what it reads
  int status = 0;
  int screens = 0;         // level culvert screens written first
  std::string outAfter{};  // what follows them on standard output
  std::string err{};
};

void PrintTo(const StreamCase& stream, std::ostream* out) {
  *out << stream.name;
}

std::string levelCulvertLines() {
  std::string text;
  for (const std::string& entry : levelCulvertEntries()) {
    text += entry + "\n";
  }
  return text;
}

std::string written(const Picture& picture) {
  std::string text;
  for (const std::string& row : picture) {
    text += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
  }
  return text + "\n";
}

class StreamOutcome : public ::testing::TestWithParam<StreamCase> {
 protected:
  ProcessResult run(const StreamCase& stream) {
    const std::filesystem::path bin = dir.path() / "bin";
    std::filesystem::create_directory(bin);
    if (stream.menuOnPath) {
      writeScript(bin / "ZORVAN", "#!/bin/sh\necho 'ZORVAN read:'\nexec /bin/cat\n");
    }
    const std::filesystem::path file = dir.path() / "input.txt";
    writeFile(file, stream.start + levelCulvertLines() + stream.input);
    ProcessOptions options;
    options.output = stream.output;
    options.sigpipeIgnored = stream.sigpipeIgnored;
    options.environment = environmentWithout({"PATH"});
    options.environment.push_back("PATH=" + bin.string());
    std::vector<std::string> argv = {programPath().string()};
    if (stream.source == Source::Pipe) {
      argv = {"/bin/sh", "-c", "/bin/cat \"$1\" | exec \"$2\"", "sh", file.string(), argv[0]};
    } else {
      options.input = stream.source == Source::Directory ? std::filesystem::path("/") : file;
    }
    return runProcess(argv, options);
  }

  TempDir dir;
};

// Each ends with the status and the message that say what happened.
TEST_P(StreamOutcome, Ends) {
  const StreamCase& stream = GetParam();
  const ProcessResult result = run(stream);
  std::string out;
  for (int i = 0; i < stream.screens; ++i) {
    out += written(levelCulvertScreen());
  }
  EXPECT_EQ(result.status, stream.status);
  EXPECT_EQ(result.out, out + stream.outAfter);
  EXPECT_EQ(result.err, stream.err);
}

const std::string kRest = " \nrest 1\nrest 2\n";  // Space, then lines for the menu program

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamOutcome,
    ::testing::Values(
        StreamCase{.name = "FullDisk",
                   .output = OutputEnd::FullDisk,
                   .status = 1,
                   .err = "culverts: cannot write standard output: No space left on device\n"},
        StreamCase{.name = "ClosedOutput",
                   .output = OutputEnd::Closed,
                   .status = 1,
                   .err = "culverts: cannot write standard output: Bad file descriptor\n"},
        StreamCase{.name = "SigpipeIgnored",
                   .output = OutputEnd::ReaderGone,
                   .sigpipeIgnored = true,
                   .status = 1,
                   .err = "culverts: cannot write standard output: Broken pipe\n"},
        // SIGPIPE at its default still ends the run, as it ends every tool in a pipeline.
        StreamCase{.name = "ReaderGone", .output = OutputEnd::ReaderGone, .status = 128 + 13},
        StreamCase{.name = "DirectoryInput",
                   .source = Source::Directory,
                   .status = 1,
                   .err = "culverts: cannot read standard input: Is a directory\n"},
        StreamCase{.name = "PaddedEntry",
                   .input = "\n  36                \n" + levelCulvertLines().substr(3),
                   .screens = 2},
        StreamCase{.name = "TrailingBlank", .input = "\n", .screens = 1},
        // An editor's byte-order mark does not make the first entry a refused one.
        StreamCase{.name = "ByteOrderMark", .start = "\xEF\xBB\xBF", .screens = 1},
        StreamCase{.name = "ByteOrderMarkPipe",
                   .start = "\xEF\xBB\xBF",
                   .source = Source::Pipe,
                   .screens = 1},
        StreamCase{.name = "HandOverFile",
                   .input = kRest,
                   .screens = 1,
                   .outAfter = "ZORVAN read:\nrest 1\nrest 2\n"},
        StreamCase{.name = "HandOverPipe",
                   .input = kRest,
                   .source = Source::Pipe,
                   .screens = 1,
                   .outAfter = "ZORVAN read:\nrest 1\nrest 2\n"},
        StreamCase{.name = "FailedHandOver",
                   .input = " \n",
                   .menuOnPath = false,
                   .status = 1,
                   .screens = 1,
                   .err = "culverts: cannot start ZORVAN: No such file or directory\n"}));

// An entry line without end, from a device or a pipe, is refused as soon as it can no longer be
// an entry: the run ends at once, as at any refused line, where it used to read on for ever.
struct EndlessCase {
  const char* name;
  std::string command;  // for the shell: $1 is the program
  std::string quoted;   // the refused line, as the message quotes it
};

void PrintTo(const EndlessCase& endless, std::ostream* out) {
  *out << endless.name;
}

class Endless : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(Endless, Ends) {
  const auto start = std::chrono::steady_clock::now();
  const ProcessResult result =
      runProcess({"/bin/sh", "-c", GetParam().command, "sh", programPath().string()});
  // It used to take 20 s for a line of 100 MB, and for ever here: a second is a wide margin.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "culverts: line 1: \"" + GetParam().quoted + "\" is " +
                (GetParam().quoted.size() > 18 ? "longer than 18 characters" : "not a number") +
                " for DIAMETER (IN); enter a number, for example 36 or 0.012\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Endless,
    ::testing::Values(
        EndlessCase{"NulDevice", "exec \"$1\" /dev/zero", "\\x00"},
        EndlessCase{"DigitPipe", "yes 7 | tr -d '\\n' | exec \"$1\"", std::string(19, '7')},
        EndlessCase{"BlankedPipe", "{ printf '   '; yes 12 | tr -d '\\n'; } | exec \"$1\"",
                    "   1212121212121212121"}),
    [](const ::testing::TestParamInfo<EndlessCase>& info) { return info.param.name; });

}  // namespace
}  // namespace culverts::e2e
