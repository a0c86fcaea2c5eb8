#include "terminal/hand_over.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace culverts {
namespace {

namespace fs = std::filesystem;

// Two folders of a search path: one with a folder named ZORVAN, one with a file of that name
// that cannot be run.
class HandOverFailure : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "hand-over-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "folders" / "ZORVAN");
    fs::create_directories(root_ / "files");
    std::ofstream(root_ / "files" / "ZORVAN") << "#!/bin/sh\n";
    fs::permissions(root_ / "files" / "ZORVAN", fs::perms::owner_read | fs::perms::owner_write);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string folder(const char* name) const { return (root_ / name).string(); }

  fs::path root_;
};

// Names the reason in the user's words.
TEST_F(HandOverFailure, Reason) {
  const std::string empty = folder("empty");
  EXPECT_EQ(handOverFailure("ZORVAN", ENOENT, empty.c_str()),
            "cannot start ZORVAN: not found on the PATH");
  const std::string files = empty + ":" + folder("files") + ":" + folder("folders");
  EXPECT_EQ(handOverFailure("ZORVAN", EACCES, files.c_str()),
            "cannot start ZORVAN: permission denied");
  const std::string folders = folder("folders") + ":" + folder("files");
  EXPECT_EQ(handOverFailure("ZORVAN", EACCES, folders.c_str()),
            "cannot start ZORVAN: is a directory");
  EXPECT_EQ(handOverFailure("ZORVAN", E2BIG, folders.c_str()),
            "cannot start ZORVAN: argument list too long");
}

// An empty entry of the PATH is the working folder.
TEST_F(HandOverFailure, EmptyPathEntry) {
  const fs::path before = fs::current_path();
  fs::current_path(root_ / "folders");
  const std::string middle =
      handOverFailure("ZORVAN", EACCES, (folder("empty") + "::" + folder("files")).c_str());
  const std::string leading = handOverFailure("ZORVAN", EACCES, (":" + folder("files")).c_str());
  fs::current_path(before);
  EXPECT_EQ(middle, "cannot start ZORVAN: is a directory");
  EXPECT_EQ(leading, "cannot start ZORVAN: is a directory");
}

bool heldBack(int signal) {
  sigset_t mask;
  sigprocmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&mask, signal) == 1;
}

void (*dispositionOf(int signal))(int) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

// The terminal is given back with signals held back; a program that cannot be started leaves
// this one's handlers and mask as they were.
TEST(StartInPlace, FailedStartPutsBack) {
  const SignalState atStart = SignalState::current();
  SignalPipe signals;
  const auto handler = dispositionOf(SIGTERM);
  // The pipe's own handler, which the failed start must leave in place.
  ASSERT_NE(handler, SIG_DFL);
  ASSERT_NE(handler, SIG_IGN);
  int leaves = 0;
  bool heldWhileLeaving = false;
  const int error = startInPlace("/nonexistent-folder/culverts", atStart, signals, [&] {
    ++leaves;
    heldWhileLeaving = heldBack(SIGTERM) && heldBack(SIGINT);
  });
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(leaves, 1);
  EXPECT_TRUE(heldWhileLeaving);
  EXPECT_EQ(dispositionOf(SIGTERM), handler);
  EXPECT_FALSE(heldBack(SIGTERM));
}

}  // namespace
}  // namespace culverts
