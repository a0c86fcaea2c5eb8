#pragma once

// Small tools for driving real processes from the end-to-end tests: running a command with its
// output captured, a private temporary folder, and what /proc tells about a running process.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace culverts::e2e {

// The program under test, as built.
std::filesystem::path programPath();
// The tmux found when the tests were configured.
std::filesystem::path tmuxPath();

// A fresh folder of its own for one test, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct ProcessResult {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// Where the child's standard output goes.
enum class OutputEnd {
  Captured,    // a pipe read into ProcessResult::out
  Closed,      // no standard output at all
  FullDisk,    // /dev/full, where every write fails
  ReaderGone,  // a pipe whose read end is already closed
};

struct ProcessOptions {
  std::optional<std::filesystem::path> input;  // standard input; /dev/null when not given
  OutputEnd output = OutputEnd::Captured;
  bool sigpipeIgnored = false;               // as under some job runners; else the default
  std::vector<std::string> environment;      // NAME=value each; empty keeps ours
  std::chrono::milliseconds timeout{10000};  // killed and reported as a failure past this
};

// Runs argv[0] (found on the PATH) and waits for it. Throws std::runtime_error when it cannot be
// started or does not end in time.
ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// Our environment without the named variables, for building a child's.
std::vector<std::string> environmentWithout(const std::vector<std::string>& names);

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);
// Writes a script and makes it executable.
void writeScript(const std::filesystem::path& path, const std::string& text);
// Quotes a word for the POSIX shell.
std::string shellQuote(const std::string& word);

// What /proc/<pid>/stat says about a process.
struct ProcessStat {
  char state = '?';
  pid_t parent = 0;
  long cpuTicks = 0;  // user plus system time, in clock ticks
  std::string name;   // the command name (comm)
};
std::optional<ProcessStat> processStat(pid_t pid);
// How much a process has run, finer than its clock ticks: the time its main thread has spent on a
// CPU (/proc/<pid>/schedstat) and the times it has gone to sleep of its own accord (voluntary
// context switches). A process blocked in the kernel changes neither.
struct ProcessActivity {
  long long cpuNanoseconds = 0;
  long sleeps = 0;
  bool operator==(const ProcessActivity&) const = default;
};
std::optional<ProcessActivity> processActivity(pid_t pid);
// True once the process is gone or only a zombie waiting to be reaped.
bool processEnded(pid_t pid);
// The first descendant of `root` whose command name is `name`.
std::optional<pid_t> findDescendant(pid_t root, const std::string& name);
// Clock ticks per second of the cpuTicks above.
long clockTicksPerSecond();

// True when `stty -a` output shows the terminal's line mode and echo on (icanon and echo without
// a leading minus).
bool showsLineModeAndEcho(const std::string& sttyOutput);
// True when `stty -a` output holds the setting (such as "-icanon") as one word.
bool sttyShows(const std::string& sttyOutput, const std::string& setting);

}  // namespace culverts::e2e
