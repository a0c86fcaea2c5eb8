// The record of a session at the keyboard (-o FILE): every table rated is in the file as soon as
// it is shown, and the file is a whole document however the session ends.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <optional>
#include <vector>

#include "tests/e2e/expected_documents.h"
#include "tests/e2e/tmux_session.h"

namespace culverts::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kRule(79, '-');

bool tableShown(const Snapshot& snapshot) {
  return snapshot.screen[23] == kRule + " " && snapshot.cursor == Cursor{24, 80, false};
}

class Record : public ::testing::Test {
 protected:
  // Rates the level culvert, then the sloped one, each table waited for; first a hand-over that
  // fails (there is no ZORVAN on the PATH) when asked.
  void rateBoth(bool handOverFails = false) {
    ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
    session.enterAll(levelCulvertEntries());
    ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), Cursor{24, 80, false}));
    if (handOverFails) {
      session.press("Space");
      ASSERT_TRUE(session.waitForBells(1));
    }
    session.press("Enter");
    ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
    session.enterAll(slopedCulvertEntries());
    ASSERT_TRUE(session.waitFor(tableShown, "the sloped culvert's table"));
  }

  // Rates the level culvert alone, its table waited for.
  void rateLevel() {
    ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
    session.enterAll(levelCulvertEntries());
    ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), Cursor{24, 80, false}));
  }

  fs::path file(const char* name) const { return session.dir() / name; }

  TmuxSession session;
};

const std::vector<std::pair<std::string, CulvertInput>> kBoth{{"1", levelCulvert()},
                                                              {"2", slopedCulvert()}};

TEST_F(Record, JsonWholeAfterCtrlC) {
  session.startProgram({"", "-f json -o record.json"});
  rateBoth();
  // Both tables are in the file while the session still runs.
  EXPECT_EQ(readFile(file("record.json")), expectedDocument("json", kBoth));
  session.press("C-c");
  ASSERT_TRUE(session.waitForExitStatus(130));
  EXPECT_EQ(readFile(file("record.json")), expectedDocument("json", kBoth));
  const ProcessResult parsed = runProcess(
      {"python3", "-c", "import json, sys; print(len(json.load(open(sys.argv[1]))['culverts']))",
       file("record.json").string()});
  EXPECT_EQ(parsed.out, "2\n") << parsed.err;
}

TEST_F(Record, ScreensAfterTerm) {
  session.startProgram({"", "--output=record.txt"});
  rateBoth();
  const Picture second = session.screen();
  kill(session.programPid(), SIGTERM);
  ASSERT_TRUE(session.waitForExitStatus(143));
  const std::string record = readFile(file("record.txt"));
  const std::string first = writtenScreen(levelCulvertScreen());
  ASSERT_GT(record.size(), first.size());
  EXPECT_EQ(record.substr(0, first.size()), first);
  EXPECT_EQ(record.substr(first.size()), writtenScreen(second));
}

// The menu program finds the document whole: it reads the file before anything else happens.
TEST_F(Record, JsonWholeAtHandOver) {
  writeScript(session.binDir() / "ZORVAN",
              "#!/bin/sh\ncat record.json > seen-by-menu\nread line\n");
  session.startProgram({"", "-f json -o record.json"});
  ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
  session.enterAll(levelCulvertEntries());
  ASSERT_TRUE(session.waitForScreen(levelCulvertScreen(), Cursor{24, 80, false}));
  session.press("Space");
  ASSERT_TRUE(session.waitFor([&](const Snapshot&) { return fs::exists(file("seen-by-menu")); },
                              "the menu program"));
  ASSERT_TRUE(session.waitFor(
      [&](const Snapshot&) {
        return readFile(file("seen-by-menu")) == expectedDocument("json", {kBoth[0]});
      },
      "the document the menu program read"));
}

// After a hand-over that failed, the next table goes over the closing written before it.
TEST_F(Record, JsonAfterFailedHandOver) {
  session.startProgram({"", "-f json -o record.json"});
  rateBoth(true);
  session.press("C-c");
  ASSERT_TRUE(session.waitForExitStatus(130));
  EXPECT_EQ(readFile(file("record.json")), expectedDocument("json", kBoth));
}

// A session ended by Ctrl+C leaves the whole document of its tables, as one writer would write
// it at once: the picture's root height and the report's closing are written over after each
// table. With design flows the record holds design tables (the screen format its design blocks,
// as a run from entries writes); the screen is the rating's, as always.
struct RecordCase {
  const char* name;
  const char* options;  // besides -o
  const char* format;
  std::vector<double> flows;  // none: the rating tables
  std::optional<double> roadElev;
};

void PrintTo(const RecordCase& c, std::ostream* out) {
  *out << c.name;
}

class AtCtrlC : public Record, public ::testing::WithParamInterface<RecordCase> {
 protected:
  // The document of the level and the sloped culvert, as the case writes them.
  static std::string expected(const RecordCase& c) {
    if (c.flows.empty()) {
      return expectedDocument(c.format, kBoth);
    }
    std::vector<DesignCase> culverts(2);
    culverts[0] = {"1", levelCulvert(), c.flows, c.roadElev};
    culverts[1] = {"2", slopedCulvert(), c.flows, c.roadElev};
    return expectedDesignDocument(c.format, culverts);
  }
};

TEST_P(AtCtrlC, Whole) {
  const RecordCase& c = GetParam();
  session.startProgram({"", std::string(c.options) + " -o record"});
  rateBoth();
  session.press("C-c");
  ASSERT_TRUE(session.waitForExitStatus(130));
  EXPECT_EQ(readFile(file("record")), expected(c));
}

const RecordCase kRecordCases[] = {
    {"Html", "-f html", "html", {}, std::nullopt},
    {"Svg", "-f svg --flow 50,100", "svg", {50, 100}, std::nullopt},
    {"Csv", "-f csv --flow 10,50 --flow 100 --road 106", "csv", {10, 50, 100}, 106},
    {"Screen", "--flow 50,100 --road 106", "screen", {50, 100}, 106},
};

INSTANTIATE_TEST_SUITE_P(F, AtCtrlC, ::testing::ValuesIn(kRecordCases),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                           return info.param.name;
                         });

// Beside a design table the rating's fault ends no session: the screen keeps its footer and names
// the fault on row 25, Return rates another culvert, and the record holds both design tables.
TEST_F(Record, RatingFaultBesideDesign) {
  session.startProgram({"", "-f csv --flow 50 -o record.csv"});
  ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
  std::vector<std::string> stepDown = levelCulvertEntries();
  stepDown.back() = "-1";
  session.enterAll(stepDown);
  const Picture faulted = pictureOf({
      "                                  CULVERTS",
      "                                                         RESULTS",
      "DIAMETER (IN)            ? 36                HEADWATER (FT)    FLOWRATE (CFS)",
      "LENGTH (FT)              ? 100               ================================",
      "                                                 103.00     OC      0.00",
      "FRICTION COEFF (FT^1/6)  ? 0.012",
      "ENT+EXIT COEFF           ? 1.0",
      "INLET CONTROL COEFF      ? 0.6",
      "",
      "INV ELEV OUT (FT)        ? 100",
      "INV ELEV IN (FT)         ? 100",
      "TAILWATER ELEV (FT)      ? 100",
      "ELEV INCREMENT (FT)      ? -1",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "<Shift> <Prt Sc> print         <Return> repeat         <Space Bar> back to menu",
      kRule,
      "arithmetic fault: headwater 102 is below the outlet crown 103",
  });
  ASSERT_TRUE(session.waitForScreen(faulted, Cursor{24, 80, false}));
  session.press("Enter");
  ASSERT_NO_FATAL_FAILURE(rateLevel());
  session.press("C-c");
  ASSERT_TRUE(session.waitForExitStatus(130));
  CulvertInput steppingDown = levelCulvert();
  steppingDown.elevIncrement = -1;
  EXPECT_EQ(readFile(file("record.csv")),
            expectedDesignDocument("csv", {{"1", steppingDown, {50}, std::nullopt},
                                           {"2", levelCulvert(), {50}, std::nullopt}}));
}

// A record that cannot be written ends the session at the first table: the terminal is given
// back, then the failure is named. (A document's start that cannot be written ends the run
// before the form.)
TEST_F(Record, FullDiskEndsSession) {
  session.startProgram({"", "-o /dev/full 2> errors"});
  ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
  session.enterAll(levelCulvertEntries());
  ASSERT_TRUE(session.waitForExitStatus(1));
  EXPECT_TRUE(showsLineModeAndEcho(session.modesAfterExit()));
  EXPECT_EQ(readFile(file("errors")),
            "culverts: cannot write '/dev/full': No space left on device\n");
}

// A file-size limit (ulimit -f) reached part way through a table ends the session as a full disk
// does, and the record stays the whole document of the tables before it.
TEST_F(Record, FileSizeLimitEndsSession) {
  const std::size_t first = expectedDocument("json", {kBoth[0]}).size();
  const std::size_t both = expectedDocument("json", kBoth).size();
  session.startProgram({"prlimit --fsize=" + std::to_string((first + both) / 2),
                        "-f json -o record.json 2> errors"});
  ASSERT_NO_FATAL_FAILURE(rateLevel());
  session.press("Enter");
  ASSERT_TRUE(session.waitForScreen(firstScreen(), Cursor{3, 28, true}));
  session.enterAll(slopedCulvertEntries());
  ASSERT_TRUE(session.waitForExitStatus(1));
  EXPECT_TRUE(showsLineModeAndEcho(session.modesAfterExit()));
  EXPECT_EQ(session.paneFormat("#{alternate_on} #{keypad_flag} #{keypad_cursor_flag}"), "0 0 0");
  EXPECT_EQ(readFile(file("errors")), "culverts: cannot write 'record.json': File too large\n");
  EXPECT_EQ(readFile(file("record.json")), expectedDocument("json", {kBoth[0]}));
}

// Reads a named pipe to its end, as another program following the record would; the record is
// given the pipe's name.
class PipeReader {
 public:
  explicit PipeReader(fs::path path) : path_(std::move(path)) {
    if (mkfifo(path_.c_str(), 0600) != 0) {
      throw std::runtime_error("cannot make the pipe " + path_.string());
    }
    text_ = std::async(std::launch::async, [this] { return readFile(path_); });
  }
  // A writer that never came: the reader's wait for one ends.
  ~PipeReader() {
    if (text_.valid() && text_.wait_for(kWait) != std::future_status::ready) {
      close(open(path_.c_str(), O_WRONLY | O_NONBLOCK));
    }
  }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;

  // Everything written, once the writer has closed it; throws if that does not come in time.
  std::string text() {
    if (text_.wait_for(kWait) != std::future_status::ready) {
      throw std::runtime_error("the writer did not close " + path_.string());
    }
    return text_.get();
  }

 private:
  fs::path path_;
  std::future<std::string> text_;
};

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& signalCase, std::ostream* out) {
  *out << signalCase.name;
}

class SignalOnPipe : public Record, public ::testing::WithParamInterface<SignalCase> {};

// A signal the program ends by writes the closing a pipe could not have before: the reader gets a
// whole document, then the program ends by the signal.
TEST_P(SignalOnPipe, Whole) {
  PipeReader reader(file("record.pipe"));
  session.startProgram({"", "-f json -o record.pipe"});
  ASSERT_NO_FATAL_FAILURE(rateLevel());
  kill(session.programPid(), GetParam().signal);
  ASSERT_TRUE(session.waitForExitStatus(128 + GetParam().signal));
  EXPECT_EQ(reader.text(), expectedDocument("json", {kBoth[0]}));
  EXPECT_EQ(session.paneFormat("#{alternate_on} #{keypad_flag} #{keypad_cursor_flag}"), "0 0 0");
}

INSTANTIATE_TEST_SUITE_P(Cases, SignalOnPipe,
                         ::testing::Values(SignalCase{"USR1", SIGUSR1}, SignalCase{"USR2", SIGUSR2},
                                           SignalCase{"ALRM", SIGALRM}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                           return info.param.name;
                         });

// The terminal's window closed: its keyboard fails, then the shell passes the hang-up on. The
// closing gets to the pipe before the hang-up can end the program.
TEST_F(Record, HangUpClosesPipe) {
  PipeReader reader(file("record.pipe"));
  session.startProgram({"", "-f json -o record.pipe"});
  ASSERT_NO_FATAL_FAILURE(rateLevel());
  session.tmux({"kill-pane", "-t", "e2e"});
  EXPECT_EQ(reader.text(), expectedDocument("json", {kBoth[0]}));
}

}  // namespace
}  // namespace culverts::e2e
