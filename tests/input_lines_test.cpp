#include "io/input_lines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "descriptor_files.h"
#include "io/io_error.h"

namespace culverts {
namespace {

using testing_support::Pipe;
using testing_support::TempFile;

// A file is read no further than the line returned. Every line a program started in our place
// must still find: the offset stands right after the line returned, also when the line is longer
// than one block read.
TEST(InputLines, FileReadToTheLineOnly) {
  const std::string longLine(10'000, '7');
  const TempFile file("36\n" + longLine + "\n\nrest\n");
  InputLines lines(file.fd(), "standard input", 20'000);
  EXPECT_EQ(lines.next(), "36");
  EXPECT_EQ(file.offset(), 3);
  EXPECT_EQ(lines.next(), longLine);
  EXPECT_EQ(file.offset(), 3 + 10'001);
  EXPECT_EQ(lines.next(), "");
  EXPECT_EQ(file.rest(), "rest\n");
  EXPECT_EQ(lines.lineNumber(), 3);
}

// A pipe is read no further than the line returned.
TEST(InputLines, PipeReadToTheLineOnly) {
  Pipe pipe;
  const std::string text = "36\n100\nrest\n";
  ASSERT_EQ(write(pipe.writeEnd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
  pipe.closeWriteEnd();
  InputLines lines(pipe.readEnd(), "standard input");
  EXPECT_EQ(lines.next(), "36");
  EXPECT_EQ(lines.next(), "100");
  char rest[16];
  ASSERT_EQ(read(pipe.readEnd(), rest, sizeof rest), 5);
  EXPECT_EQ(std::string(rest, 5), "rest\n");
}

// Stops the line at the first character the watch refuses, whatever the line reads from.
bool upToFive(char c) {
  return c != '6';
}

// A line the watch refuses is read no further than the refused character, from a pipe and from a
// file alike: the rest of it is left unread, and the line is counted.
TEST(InputLines, WatchStopsTheLine) {
  const std::string text = "12345678\n";
  Pipe pipe;
  ASSERT_EQ(write(pipe.writeEnd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
  pipe.closeWriteEnd();
  InputLines fromPipe(pipe.readEnd(), "standard input");
  EXPECT_EQ(fromPipe.next(upToFive), "123456");
  EXPECT_EQ(fromPipe.lineNumber(), 1);
  char rest[16];
  ASSERT_EQ(read(pipe.readEnd(), rest, sizeof rest), 3);
  EXPECT_EQ(std::string(rest, 3), "78\n");

  const TempFile file(text + "next\n");
  InputLines fromFile(file.fd(), "standard input");
  EXPECT_EQ(fromFile.next(upToFive), "123456");
  EXPECT_EQ(file.offset(), 6);
  EXPECT_EQ(fromFile.next(upToFive), "78");
  EXPECT_EQ(fromFile.next(upToFive), "next");
}

// Line ends are dropped, and a last line without one counts.
TEST(InputLines, LineEndsDropped) {
  const TempFile file("a\r\n\r\n\nb");
  InputLines lines(file.fd(), "standard input");
  EXPECT_EQ(lines.next(), "a");
  EXPECT_EQ(lines.next(), "");
  EXPECT_EQ(lines.next(), "");
  EXPECT_EQ(lines.next(), "b");
  EXPECT_EQ(lines.next(), std::nullopt);
  EXPECT_EQ(lines.next(), std::nullopt);
  EXPECT_EQ(lines.lineNumber(), 4);
}

// A byte-order mark is dropped at the start of the input only, from a file and from a pipe
// (where it comes one byte a read).
TEST(InputLines, ByteOrderMarkDropped) {
  const std::string text =
      "\xEF\xBB\xBF"
      "36\r\n\xEF\xBB\xBF"
      "100\n";
  const TempFile file(text);
  InputLines fromFile(file.fd(), "standard input");
  Pipe pipe;
  ASSERT_EQ(write(pipe.writeEnd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
  pipe.closeWriteEnd();
  InputLines fromPipe(pipe.readEnd(), "standard input");
  for (InputLines* lines : {&fromFile, &fromPipe}) {
    EXPECT_EQ(lines->next(), "36");
    EXPECT_EQ(lines->next(),
              "\xEF\xBB\xBF"
              "100");
    EXPECT_EQ(lines->next(), std::nullopt);
  }
  const TempFile markAlone("\xEF\xBB\xBF");
  InputLines empty(markAlone.fd(), "standard input");
  EXPECT_EQ(empty.next(), "");
  EXPECT_EQ(empty.next(), std::nullopt);
}

// A line is kept to the limit and the rest of it is dropped.
TEST(InputLines, LongLineCutAtLimit) {
  const TempFile file("123456789\nab\n");
  InputLines lines(file.fd(), "standard input", 4);
  EXPECT_EQ(lines.next(), "1234");
  EXPECT_EQ(lines.next(), "ab");
  EXPECT_EQ(lines.lineNumber(), 2);
}

// A read error is not the end of input.
TEST(InputLines, ReadErrorIsNotTheEnd) {
  const int directory = open("/", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  InputLines lines(directory, "standard input");
  try {
    lines.next();
    ADD_FAILURE() << "a directory read as lines";
  } catch (const IoError& error) {
    EXPECT_STREQ(error.what(), "cannot read standard input: Is a directory");
  }
  close(directory);
}

// A descriptor another program left non-blocking: an empty pipe is waited on, not taken for the
// end of input or an error.
TEST(InputLines, NonBlockingPipeWaited) {
  Pipe pipe;
  fcntl(pipe.readEnd(), F_SETFL, O_NONBLOCK);
  std::thread writer([&pipe] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const ssize_t written = write(pipe.writeEnd(), "x\n", 2);
    EXPECT_EQ(written, 2);
  });
  InputLines lines(pipe.readEnd(), "standard input");
  EXPECT_EQ(lines.next(), "x");
  writer.join();
}

}  // namespace
}  // namespace culverts
