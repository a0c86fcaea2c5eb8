// The progress line of an inventory's run: its text for given rows, bytes and times, and when it
// is drawn, taken away before a message and at the end, on a recording screen with a clock the
// test moves.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "terminal/progress_line.h"
#include "terminal/progress_text.h"

namespace culverts {
namespace {

using std::chrono::milliseconds;

constexpr std::int64_t kUnknown = -1;

struct TextCase {
  const char* name;
  long long rows;
  std::int64_t bytesRead;
  std::int64_t fileBytes;  // kUnknown: a pipe
  long long elapsedMs;
  int width;
  std::string text;
};

void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.name;
}

class Text : public testing::TestWithParam<TextCase> {};

TEST_P(Text, LongestThatFits) {
  const TextCase& c = GetParam();
  ProgressFigures figures{c.rows, c.bytesRead, std::nullopt, milliseconds(c.elapsedMs)};
  if (c.fileBytes != kUnknown) {
    figures.fileBytes = c.fileBytes;
  }
  const std::string text = progressText(figures, c.width);
  EXPECT_EQ(text, c.text);
  EXPECT_LE(static_cast<int>(text.size()), c.width);
}

// The time left is the rest of the file at the bytes' rate so far: 25% read in 4 s leaves 12 s;
// a third read in 10 s leaves 20 s, rounded up from 19.99...; shares are rounded down.
INSTANTIATE_TEST_SUITE_P(
    Progress, Text,
    testing::Values(
        TextCase{"Quarter", 1200, 250, 1000, 4000, 80,
                 "culverts: 1200 rows done, 25% of the file read, about 0:12 left"},
        TextCase{"ThirdRoundedUp", 7, 333, 999, 10000, 80,
                 "culverts: 7 rows done, 33% of the file read, about 0:20 left"},
        TextCase{"LeftRoundedUpToTheSecond", 5, 999, 1000, 1000, 80,
                 "culverts: 5 rows done, 99% of the file read, about 0:01 left"},
        TextCase{"AnHourLeft", 10, 1, 3601, 1000, 80,
                 "culverts: 10 rows done, 0% of the file read, about 1:00:00 left"},
        TextCase{"Whole", 99, 1000, 1000, 2500, 80,
                 "culverts: 99 rows done, 100% of the file read, about 0:00 left"},
        TextCase{"FileGrown", 99, 1500, 1000, 2500, 80,
                 "culverts: 99 rows done, 100% of the file read, about 0:00 left"},
        TextCase{"NoTimeYet", 3, 500, 1000, 0, 80, "culverts: 3 rows done, 50% of the file read"},
        TextCase{"ShorterWording", 1200, 250, 1000, 4000, 62, "1200 rows, 25%, 0:12 left"},
        TextCase{"ShareAndTime", 123456789, 250, 1000, 4000, 24, "25%, 0:12 left"},
        TextCase{"ShareAlone", 1200, 250, 1000, 4000, 13, "25%"},
        TextCase{"Nothing", 1200, 250, 1000, 4000, 2, ""},
        TextCase{"Pipe", 4500, 123456, kUnknown, 3999, 80, "culverts: 4500 rows done in 0:03"},
        TextCase{"PipeMinutes", 4500, 123456, kUnknown, 754000, 80,
                 "culverts: 4500 rows done in 12:34"},
        TextCase{"PipeShorter", 4500, 123456, kUnknown, 3999, 31, "4500 rows, 0:03"},
        TextCase{"PipeRowsAlone", 4500, 123456, kUnknown, 3999, 14, "4500 rows"},
        TextCase{"PipeNothing", 4500, 123456, kUnknown, 3999, 8, ""}));

// The screen's calls and the messages, in the order they came, in one text.
class RecordingScreen final : public ProgressScreen {
 public:
  RecordingScreen(std::string& record, const int& width) : record_(record), width_(width) {}
  void draw(std::string_view text) override { record_ += "[draw " + std::string(text) + "]"; }
  void clear() override { record_ += "[clear]"; }
  int width() override { return width_; }

 private:
  std::string& record_;
  const int& width_;
};

// The messages' stream, into the same record.
class RecordBuffer : public std::streambuf {
 public:
  explicit RecordBuffer(std::string& record) : record_(record) {}

 protected:
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    record_.append(text, static_cast<std::size_t>(size));
    return size;
  }
  int_type overflow(int_type c) override {
    record_.push_back(traits_type::to_char_type(c));
    return c;
  }

 private:
  std::string& record_;
};

// A run on the recording screen, its clock moved by the test.
class LineRun : public testing::Test {
 protected:
  std::unique_ptr<ProgressLine> line(std::optional<std::int64_t> fileBytes) {
    return std::make_unique<ProgressLine>(std::make_unique<RecordingScreen>(record_, width_),
                                          fileBytes, messages_, [this] { return now_; });
  }
  // A row done `ms` after the run's start; what the record got since the last look.
  std::string at(long long ms, ProgressLine& line, long long rows, std::int64_t bytes) {
    now_ = start_ + milliseconds(ms);
    line.rowDone(rows, bytes);
    return drained();
  }
  std::string drained() { return std::exchange(record_, ""); }

  std::chrono::steady_clock::time_point start_{std::chrono::hours(5)};
  std::chrono::steady_clock::time_point now_ = start_;
  int width_ = 80;
  std::string record_;
  RecordBuffer buffer_{record_};
  std::ostream messages_{&buffer_};
};

// Nothing in the first second; then a redraw at most every tenth of a second, with the figures
// of the row that brought it.
TEST_F(LineRun, AfterASecondEveryTenth) {
  auto progress = line(1000);
  EXPECT_EQ(at(0, *progress, 1, 100), "");
  EXPECT_EQ(at(999, *progress, 2, 200), "");
  EXPECT_EQ(at(1000, *progress, 3, 250),
            "[draw culverts: 3 rows done, 25% of the file read, about 0:03 left]");
  EXPECT_EQ(at(1099, *progress, 4, 300), "");
  EXPECT_EQ(at(1100, *progress, 5, 500),
            "[draw culverts: 5 rows done, 50% of the file read, about 0:02 left]");
  EXPECT_EQ(at(5000, *progress, 6, 600),
            "[draw culverts: 6 rows done, 60% of the file read, about 0:04 left]");
  progress.reset();
  EXPECT_EQ(drained(), "[clear]");
}

// A run within its first second shows nothing, and has nothing to take away at its end; its
// messages go through as they are.
TEST_F(LineRun, ShortRunShowsNothing) {
  auto progress = line(1000);
  EXPECT_EQ(at(500, *progress, 1, 100), "");
  progress->messages() << "culverts: a.csv line 2 (id C-1): diameter_in \"x\" is not a number\n";
  progress.reset();
  EXPECT_EQ(drained(), "culverts: a.csv line 2 (id C-1): diameter_in \"x\" is not a number\n");
}

// Each message takes the line away before its first byte; the line comes back at the next
// redraw, not at once, so that a run of messages is not drawn between.
TEST_F(LineRun, TakenAwayBeforeEachMessage) {
  auto progress = line(std::nullopt);
  EXPECT_EQ(at(1000, *progress, 10, 100), "[draw culverts: 10 rows done in 0:01]");
  progress->messages() << "culverts: standard input line 12 (id C-11): "
                       << "the row has 3 cells" << '\n';
  progress->messages() << std::string("culverts: standard input line 13: a second\n");
  EXPECT_EQ(drained(),
            "[clear]culverts: standard input line 12 (id C-11): the row has 3 cells\n"
            "culverts: standard input line 13: a second\n");
  EXPECT_EQ(at(1050, *progress, 12, 120), "");
  EXPECT_EQ(at(1100, *progress, 13, 130), "[draw culverts: 13 rows done in 0:01]");
  progress->finish();
  EXPECT_EQ(drained(), "[clear]");
  EXPECT_EQ(at(2000, *progress, 14, 140), "");
  progress.reset();
  EXPECT_EQ(drained(), "");
}

// The line is always shorter than the terminal is wide; a terminal too narrow for any wording
// gets none, and a line drawn before is taken away.
TEST_F(LineRun, ShorterThanTheTerminal) {
  width_ = 26;
  auto progress = line(1000);
  EXPECT_EQ(at(1000, *progress, 7, 250), "[draw 7 rows, 25%, 0:03 left]");  // 25 columns
  width_ = 3;
  EXPECT_EQ(at(1100, *progress, 8, 500), "[clear]");
  width_ = 80;
  EXPECT_EQ(at(1200, *progress, 9, 500),
            "[draw culverts: 9 rows done, 50% of the file read, about 0:02 left]");
}

// Without a screen (a file, a pipe, --quiet) the messages go to the stream given, untouched.
TEST(NoScreen, MessagesAsGiven) {
  std::ostringstream errors;
  auto now = std::chrono::steady_clock::time_point{};
  ProgressLine line(nullptr, 1000, errors, [&] { return now; });
  EXPECT_EQ(line.messages().rdbuf(), errors.rdbuf());
  now += std::chrono::seconds(5);
  line.rowDone(1, 10);
  line.messages() << "culverts: a message\n";
  EXPECT_EQ(errors.str(), "culverts: a message\n");
}

}  // namespace
}  // namespace culverts
