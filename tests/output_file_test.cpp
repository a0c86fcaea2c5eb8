#include "io/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "descriptor_files.h"
#include "io/io_error.h"

namespace culverts {
namespace {

using testing_support::Pipe;
using testing_support::TempFile;

std::string failureOf(OutputFile& output, const std::string& text) {
  try {
    output.write(text);
  } catch (const IoError& error) {
    return error.what();
  }
  return "";
}

TEST(OutputFile, WritesAllInOrder) {
  const TempFile file;
  OutputFile output(file.fd(), "standard output");
  output.write("one\n");
  output.write("");
  output.write(std::string(100'000, 'x'));
  EXPECT_EQ(file.contents(), "one\n" + std::string(100'000, 'x'));
}

// A full disk is a failure named with the destination.
TEST(OutputFile, FullDiskNamed) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  OutputFile output(full, "'table.txt'");
  EXPECT_EQ(failureOf(output, "36\n"), "cannot write 'table.txt': No space left on device");
  close(full);
}

TEST(OutputFile, ClosedDescriptorFails) {
  Pipe pipe;
  const int closed = pipe.writeEnd();
  pipe.closeWriteEnd();
  OutputFile output(closed, "standard output");
  EXPECT_EQ(failureOf(output, "36\n"), "cannot write standard output: Bad file descriptor");
}

// With SIGPIPE ignored, a reader that has gone is a failure.
TEST(OutputFile, GoneReaderFails) {
  Pipe pipe;
  pipe.closeReadEnd();
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  OutputFile output(pipe.writeEnd(), "standard output");
  EXPECT_EQ(failureOf(output, "36\n"), "cannot write standard output: Broken pipe");
  std::signal(SIGPIPE, previous);
}

// A pipe left non-blocking takes all of a large write. It takes a part, then refuses more until
// the reader catches up: every byte must still arrive, once and in order.
TEST(OutputFile, NonBlockingPipeTakesAll) {
  Pipe pipe;
  fcntl(pipe.writeEnd(), F_SETFL, O_NONBLOCK);
  std::string text;
  for (int i = 0; text.size() < 1'000'000; ++i) {
    text += std::to_string(i) + "\n";
  }
  std::string received;
  std::thread reader([&] {
    char buffer[1000];
    for (ssize_t got; (got = read(pipe.readEnd(), buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<std::size_t>(got));
    }
  });
  OutputFile output(pipe.writeEnd(), "standard output");
  output.write(text);
  pipe.closeWriteEnd();
  reader.join();
  EXPECT_EQ(received, text);
}

// A created file is emptied, written and closed.
TEST(OutputFile, CreatedFileReplaced) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("culverts-output-" + std::to_string(getpid()));
  std::ofstream(path) << "an older and longer text\n";
  {
    OutputFile output = OutputFile::create(path.string(), "'" + path.string() + "'");
    EXPECT_EQ(output.name(), "'" + path.string() + "'");
    output.write("36\n");
    output.close();
  }
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "36\n");
  std::filesystem::remove(path);
}

// A file that cannot be created is named.
TEST(OutputFile, UncreatableFileNamed) {
  try {
    OutputFile::create("/no-such-folder/table.txt", "'/no-such-folder/table.txt'");
    ADD_FAILURE() << "created a file in a missing folder";
  } catch (const IoError& error) {
    EXPECT_STREQ(error.what(),
                 "cannot create '/no-such-folder/table.txt': No such file or directory");
  }
}

}  // namespace
}  // namespace culverts
