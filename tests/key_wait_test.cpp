#include "terminal/key_wait.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "screen/run_ended.h"

namespace culverts {
namespace {

// A pipe stands for the keyboard.
class KeyboardWait : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(keyboard_), 0); }
  void TearDown() override {
    closeEnd(0);
    closeEnd(1);
  }
  void type(const char* bytes) {
    ASSERT_EQ(write(keyboard_[1], bytes, std::strlen(bytes)),
              static_cast<ssize_t>(std::strlen(bytes)));
  }
  void closeEnd(int end) {
    if (keyboard_[end] >= 0) {
      close(keyboard_[end]);
      keyboard_[end] = -1;
    }
  }
  // The run's end that the wait throws.
  RunEnded endOfWait() {
    try {
      waitForKeyboard(keyboard_[0], signals_);
    } catch (const RunEnded& ended) {
      return ended;
    }
    ADD_FAILURE() << "the wait did not end the run";
    return RunEnded(0, 0, "");
  }

  int keyboard_[2] = {-1, -1};
  SignalPipe signals_;
};

TEST_F(KeyboardWait, KeyTyped) {
  type("7");
  EXPECT_EQ(waitForKeyboard(keyboard_[0], signals_), KeyWait::Ready);
}

TEST_F(KeyboardWait, KeyboardClosed) {
  closeEnd(1);
  const RunEnded ended = endOfWait();
  EXPECT_EQ(ended.status(), 1);
  EXPECT_EQ(ended.signal(), 0);
  EXPECT_STREQ(ended.what(), "culverts: the terminal closed");
}

// An ending signal ends the run even with keys waiting, as the shell reports a signal's end.
TEST_F(KeyboardWait, EndingSignal) {
  type("7");
  ASSERT_EQ(raise(SIGTERM), 0);
  const RunEnded ended = endOfWait();
  EXPECT_EQ(ended.status(), 128 + SIGTERM);
  EXPECT_EQ(ended.signal(), SIGTERM);
}

TEST_F(KeyboardWait, ContinuedAfterStop) {
  ASSERT_EQ(raise(SIGCONT), 0);
  EXPECT_EQ(waitForKeyboard(keyboard_[0], signals_), KeyWait::Continued);
}

}  // namespace
}  // namespace culverts
