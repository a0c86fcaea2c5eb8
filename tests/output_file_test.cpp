#include "io/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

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

// A folder of its own for the files written whole, removed with everything in it.
class Folder {
 public:
  Folder() {
    std::string name = (std::filesystem::temp_directory_path() / "culverts-whole-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
      throw std::runtime_error("cannot create a folder");
    }
    path_ = name;
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The names in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::filesystem::path path_;
};

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

std::filesystem::perms permissionsOf(const std::filesystem::path& path) {
  return std::filesystem::status(path).permissions();
}

// The file is as it was until the output is whole; then it is the output, with the permissions
// it had, and nothing is left beside it.
TEST(WholeFile, InPlaceAtClose) {
  const Folder folder;
  const auto target = folder / "out.csv";
  writeText(target, "the old table\n");
  std::filesystem::permissions(target, std::filesystem::perms(0640));
  OutputFile output = OutputFile::createWhole(target.string(), "'out.csv'");
  output.write("36\n");
  EXPECT_EQ(contentsOf(target), "the old table\n");
  const std::vector<std::string> during = folder.names();
  ASSERT_EQ(during.size(), 2U);
  EXPECT_TRUE(during[0].starts_with(".out.csv.")) << during[0];
  output.close();
  EXPECT_EQ(contentsOf(target), "36\n");
  EXPECT_EQ(permissionsOf(target), std::filesystem::perms(0640));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"out.csv"});
  EXPECT_EQ(output.notWrittenNotice(), "");
}

// A new file gets the permissions open(2) would give it.
TEST(WholeFile, NewFileMode) {
  const Folder folder;
  const mode_t mask = umask(027);
  OutputFile output = OutputFile::createWhole((folder / "new.csv").string(), "'new.csv'");
  umask(mask);
  output.write("36\n");
  output.close();
  EXPECT_EQ(contentsOf(folder / "new.csv"), "36\n");
  EXPECT_EQ(permissionsOf(folder / "new.csv"), std::filesystem::perms(0640));
}

// An output given up (a failure took the run before its close) leaves the file as it was, or
// makes none, and takes its temporary file with it.
TEST(WholeFile, GivenUpLeavesFile) {
  const Folder folder;
  writeText(folder / "old.csv", "the old table\n");
  for (const std::string name : {"old.csv", "new.csv"}) {
    OutputFile output = OutputFile::createWhole((folder / name).string(), "'" + name + "'");
    output.write("36\n");
  }
  EXPECT_EQ(contentsOf(folder / "old.csv"), "the old table\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"old.csv"});
}

// Published for a program that takes over the process, the file is whole where it was asked for;
// if the run goes on, it is a temporary file again until its close.
TEST(WholeFile, PublishedThenGoesOn) {
  const Folder folder;
  const auto target = folder / "out.json";
  OutputFile output = OutputFile::createWhole(target.string(), "'out.json'");
  output.write("first");
  output.publish();
  EXPECT_EQ(contentsOf(target), "first");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"out.json"});
  output.seekTo(2);
  output.write("RST, second");
  EXPECT_EQ(contentsOf(target), "first");
  EXPECT_EQ(folder.names().size(), 2U);
  output.close();
  EXPECT_EQ(contentsOf(target), "fiRST, second");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"out.json"});
}

// A link stays a link, to the file written whole.
TEST(WholeFile, ThroughALink) {
  const Folder folder;
  writeText(folder / "real.csv", "the old table\n");
  std::filesystem::create_symlink("real.csv", folder / "link.csv");
  OutputFile output = OutputFile::createWhole((folder / "link.csv").string(), "'link.csv'");
  output.write("36\n");
  output.close();
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.csv"));
  EXPECT_EQ(contentsOf(folder / "real.csv"), "36\n");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"link.csv", "real.csv"}));
}

// A FIFO is written in place, as it always was: its reader gets the text as it comes.
TEST(WholeFile, FifoInPlace) {
  const Folder folder;
  const auto fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  OutputFile output = OutputFile::createWhole(fifo.string(), "'fifo'");
  output.write("36\n");
  char text[8];
  EXPECT_EQ(read(reader, text, sizeof text), 3);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"fifo"});
  output.close();
  close(reader);
}

// A file that cannot be created is named as before: no temporary file stands in the way.
TEST(WholeFile, UncreatableFileNamed) {
  try {
    OutputFile::createWhole("/no-such-folder/table.txt", "'/no-such-folder/table.txt'");
    ADD_FAILURE() << "created a file in a missing folder";
  } catch (const IoError& error) {
    EXPECT_STREQ(error.what(),
                 "cannot create '/no-such-folder/table.txt': No such file or directory");
  }
}

}  // namespace
}  // namespace culverts
