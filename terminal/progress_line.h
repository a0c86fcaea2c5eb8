#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "terminal/progress_text.h"

namespace culverts {

// Where a progress line is drawn: the terminal of standard error (progress_terminal.h), or a
// recording fake in tests.
class ProgressScreen {
 public:
  virtual ~ProgressScreen() = default;
  // Draws `text` in place of the line drawn before, the cursor left after it.
  virtual void draw(std::string_view text) = 0;
  // Takes the line away: the cursor at the start of an empty line.
  virtual void clear() = 0;
  // The terminal's width now, in columns (a name that term.h does not take for a macro).
  virtual int width() = 0;
};

using ProgressClock = std::function<std::chrono::steady_clock::time_point()>;

// The steady clock to the few milliseconds of the system's tick (CLOCK_MONOTONIC_COARSE, the
// steady clock's own, read without asking the hardware): a look at it costs a few nanoseconds,
// which a look after every row can afford.
std::chrono::steady_clock::time_point coarseNow();

// The progress of an inventory's run on one line of a terminal, rewritten as the rows are done:
// shown once the run has taken a second, then redrawn at most every tenth of a second, always
// shorter than the terminal is wide; taken away before each of the run's messages (and drawn
// again at the next redraw), and at the end, however the run ends.
class ProgressLine {
 public:
  // With no screen, nothing is shown and the messages go straight to `messages`. `fileBytes`:
  // the file's size, where it is known. The clock starts now.
  ProgressLine(std::unique_ptr<ProgressScreen> screen, std::optional<std::int64_t> fileBytes,
               std::ostream& messages, ProgressClock clock = coarseNow);
  ~ProgressLine();  // takes the line away
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // A row done: `rows` so far, `bytesRead` bytes of the file taken. Cheap between redraws: a
  // look at the clock.
  void rowDone(long long rows, std::int64_t bytesRead) {
    if (screen_ && clock_() >= nextDraw_) {
      redraw(rows, bytesRead);
    }
  }
  // The stream for the run's messages: the line is taken away before each write.
  std::ostream& messages() { return messages_; }
  // Takes the line away for good.
  void finish();

 private:
  // Passes each write on to the stream the messages go to, the line taken away first.
  class MessageBuffer : public std::streambuf {
   public:
    MessageBuffer(ProgressLine& line, std::streambuf* target) : line_(line), target_(target) {}

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

   private:
    ProgressLine& line_;
    std::streambuf* target_;
  };

  void redraw(long long rows, std::int64_t bytesRead);
  void takeAway();

  std::unique_ptr<ProgressScreen> screen_;
  std::optional<std::int64_t> fileBytes_;
  ProgressClock clock_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point nextDraw_;
  bool drawn_ = false;
  MessageBuffer buffer_;
  std::ostream messages_;
};

}  // namespace culverts
