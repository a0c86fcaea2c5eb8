// A run from a file or an inventory that a signal ends while it writes its -o file: the file is
// left as it was, no temporary file is left beside it, and standard error says the file is not
// written. The program runs as a real process, mid-way through its rows when the signal comes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/process_tools.h"
#include "tests/e2e/screens.h"

extern char** environ;

namespace culverts::e2e {
namespace {

namespace fs = std::filesystem;

struct SignalCase {
  const char* name;
  int signal;
  const char* signalName;
  std::vector<std::string> arguments;  // after the program's name; OUT is the -o file
  bool inventory;                      // rows of an inventory, or entries
};

void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << c.name;
}

const std::string kRow = ",36,100,0.012,1.0,0.6,100,100,100,1\n";

// Rows enough to fill more than one block of output, from the culvert numbered `first` on.
std::string inputLines(bool inventory, int first) {
  std::string text;
  for (int i = first; i < first + 400; ++i) {
    text += inventory ? "C-" + std::to_string(i) + kRow : entryLines(levelCulvertEntries()) + "\n";
  }
  return text;
}

// The program with its standard input on a pipe the test writes, its standard error in a file.
class Writer {
 public:
  Writer(const std::vector<std::string>& arguments, const fs::path& errors) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
      throw std::runtime_error("cannot create a pipe");
    }
    std::vector<char*> argv;
    std::string program = programPath().string();
    argv.push_back(program.data());
    std::vector<std::string> words = arguments;
    for (std::string& word : words) {
      argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Whatever the test runner ignores, the program gets the signals at their defaults.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      sigaddset(&defaults, signal);
    }
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const int error = posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[0]);
    input_ = ends[1];
    if (error != 0) {
      close(input_);
      throw std::runtime_error("cannot start the program");
    }
  }
  ~Writer() {
    if (input_ >= 0) {
      close(input_);
    }
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void send(const std::string& text) const {
    for (std::size_t sent = 0; sent < text.size();) {
      const ssize_t written = write(input_, text.data() + sent, text.size() - sent);
      ASSERT_GT(written, 0) << "the program stopped reading";
      sent += static_cast<std::size_t>(written);
    }
  }
  // Sends the signal, and returns the wait status once the program has ended.
  int end(int signal) {
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return status;
  }

 private:
  pid_t pid_ = 0;
  int input_ = -1;
};

// Whether the output has had `bytes` written to it: the target or a file beside it holds them.
bool outputHolds(const fs::path& folder, std::uintmax_t bytes) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.file_size() >= bytes) {
      return true;
    }
  }
  return false;
}

class Signalled : public ::testing::TestWithParam<SignalCase> {};

TEST_P(Signalled, Kept) {
  const SignalCase& c = GetParam();
  TempDir outputs;
  TempDir logs;
  const fs::path target = outputs.path() / "out";
  writeFile(target, "the old report\n");
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) {
    arguments.push_back(argument == "OUT" ? target.string() : argument);
  }
  Writer program(arguments, logs.path() / "err");
  program.send(c.inventory ? "id,diameter_in,length_ft,manning_n,ent_exit_coeff,inlet_coeff,"
                             "inv_out_ft,inv_in_ft,tailwater_ft,step_ft\n"
                           : "");
  // Rows go in until more than one block of output has been written, then the program waits for
  // more, mid-way through the run, as the signal comes.
  int first = 1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!outputHolds(outputs.path(), 64 * 1024)) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no output was written";
    program.send(inputLines(c.inventory, first));
    first += 400;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const int status = program.end(c.signal);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "wait status " << status;
  const std::string left = readFile(target);
  EXPECT_TRUE(left == "the old report\n") << "the file holds " << left.size() << " bytes";
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(outputs.path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"out"});
  EXPECT_EQ(readFile(logs.path() / "err"),
            "culverts: the run ended on " + std::string(c.signalName) + ", so '" + target.string() +
                "' is not written: the file is left as it was\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Signalled,
    ::testing::Values(
        SignalCase{
            "TermJson", SIGTERM, "SIGTERM", {"--inventory", "-", "-f", "json", "-o", "OUT"}, true},
        SignalCase{"IntCsv", SIGINT, "SIGINT", {"--inventory=-", "-f", "csv", "-o", "OUT"}, true},
        SignalCase{"HupHtml", SIGHUP, "SIGHUP", {"--inventory", "-", "-fhtml", "-o", "OUT"}, true},
        SignalCase{"TermEntries", SIGTERM, "SIGTERM", {"-f", "json", "-o", "OUT", "-"}, false}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace culverts::e2e
