#include "terminal/progress_line.h"

#include <time.h>

#include <utility>

namespace culverts {

namespace {

// A run shorter than this shows no progress at all.
constexpr std::chrono::seconds kFirstDraw{1};
// Often enough to look alive, seldom enough to cost nothing beside the rows.
constexpr std::chrono::milliseconds kRedrawEvery{100};

}  // namespace

std::chrono::steady_clock::time_point coarseNow() {
  timespec now{};
  // libstdc++'s steady clock is CLOCK_MONOTONIC, of which this is the coarse reading.
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) {
    return std::chrono::steady_clock::now();
  }
  return std::chrono::steady_clock::time_point(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec)));
}

ProgressLine::ProgressLine(std::unique_ptr<ProgressScreen> screen,
                           std::optional<std::int64_t> fileBytes, std::ostream& messages,
                           ProgressClock clock)
    : screen_(std::move(screen)),
      fileBytes_(fileBytes),
      clock_(std::move(clock)),
      start_(clock_()),
      nextDraw_(start_ + kFirstDraw),
      buffer_(*this, messages.rdbuf()),
      messages_(screen_ ? &buffer_ : messages.rdbuf()) {}

ProgressLine::~ProgressLine() {
  finish();
}

void ProgressLine::finish() {
  takeAway();
  screen_.reset();
}

void ProgressLine::redraw(long long rows, std::int64_t bytesRead) {
  const auto now = clock_();
  nextDraw_ = now + kRedrawEvery;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - start_);
  // One column short of the width: a line that fills the last column leaves some terminals
  // waiting to wrap, and the next carriage return would go to the line below.
  const std::string text =
      progressText({rows, bytesRead, fileBytes_, elapsed}, screen_->width() - 1);
  if (text.empty()) {
    takeAway();
    return;
  }
  screen_->draw(text);
  drawn_ = true;
}

void ProgressLine::takeAway() {
  if (drawn_) {
    drawn_ = false;
    screen_->clear();
  }
}

ProgressLine::MessageBuffer::int_type ProgressLine::MessageBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  line_.takeAway();
  return target_->sputc(traits_type::to_char_type(c));
}

std::streamsize ProgressLine::MessageBuffer::xsputn(const char* text, std::streamsize size) {
  line_.takeAway();
  return target_->sputn(text, size);
}

int ProgressLine::MessageBuffer::sync() {
  return target_->pubsync();
}

}  // namespace culverts
