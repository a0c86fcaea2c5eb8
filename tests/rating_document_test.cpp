// A record that fills up (a full disk, a file-size limit) part way through a table: the file on
// disk is put back to the whole document it was after the table before.

#include "output/rating_document.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "io/io_error.h"
#include "writer_cases.h"

namespace culverts {
namespace {

namespace fs = std::filesystem;
using testing_support::kLevel;
using testing_support::kSloped;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The record of the level culvert, then the sloped one, on a file that may not grow past `limit`
// bytes once the first is written; a failed write is caught. What the file then holds.
std::string recordWithLimit(const std::string& format, const fs::path& path, rlim_t limit) {
  const pid_t child = fork();
  if (child == 0) {
    // A child of its own: the limit and the ignored signal are the process's.
    signal(SIGXFSZ, SIG_IGN);
    OutputFile file = OutputFile::create(path.string(), "record");
    RatingDocument document(*findOutputFormat(format), file, DocumentClosing::AfterEachCulvert);
    document.add("1", computeTables(kLevel));
    const rlimit bound{limit, limit};
    setrlimit(RLIMIT_FSIZE, &bound);
    try {
      document.add("2", computeTables(kSloped));
    } catch (const IoError&) {
      _exit(3);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), limit == RLIM_INFINITY ? 0 : 3);
  return readAll(path);
}

class CutTable : public ::testing::TestWithParam<const char*> {
 protected:
  fs::path file(const char* name) const { return folder / name; }

  const fs::path folder = [] {
    char name[] = "/tmp/culverts-document-XXXXXX";
    return fs::path(mkdtemp(name));
  }();
  ~CutTable() override { fs::remove_all(folder); }
};

// Every place the second table may be cut at, the first byte and the last among them.
TEST_P(CutTable, Whole) {
  const std::string format = GetParam();
  const std::string both = recordWithLimit(format, file("both"), RLIM_INFINITY);
  {
    OutputFile one = OutputFile::create(file("one").string(), "one");
    RatingDocument(*findOutputFormat(format), one, DocumentClosing::AfterEachCulvert)
        .add("1", computeTables(kLevel));
  }
  const std::string first = readAll(file("one"));
  ASSERT_LT(first.size(), both.size());
  const std::size_t more = both.size() - first.size();
  for (const std::size_t room : {std::size_t{0}, std::size_t{1}, more / 2, more - 1}) {
    EXPECT_EQ(recordWithLimit(format, file("cut"), first.size() + room), first)
        << "room for " << room << " of " << more << " more bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, CutTable, ::testing::Values("json", "html", "svg", "csv"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace culverts
