#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

namespace culverts::testing_support {

// A text as a real file descriptor, the way the program is given a file.
class FixtureFile {
 public:
  explicit FixtureFile(std::string_view text) : file_(std::tmpfile()) {
    EXPECT_NE(file_, nullptr);
    EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), file_), text.size());
    EXPECT_EQ(std::fflush(file_), 0);
    std::rewind(file_);
  }
  ~FixtureFile() { std::fclose(file_); }
  FixtureFile(const FixtureFile&) = delete;
  FixtureFile& operator=(const FixtureFile&) = delete;

  int fd() const { return fileno(file_); }

 private:
  std::FILE* file_;
};

}  // namespace culverts::testing_support
