/*
 * Runs child processes with chosen standard streams, environment and time limit, and reads /proc
 * to tell how running processes stand. runProcess works on two threads: drain empties the pipes
 * while the calling thread polls for the child's end, and they meet at the join before the result
 * is returned. The /proc functions rest on readFile, which gives an empty string for a file it
 * cannot open, so a vanished process comes out as an empty optional, not an exception.
 * findDescendant builds a parent-to-child map out of processStat and searches that.
 */
#include "tests/e2e/process_tools.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace culverts::e2e {

namespace fs = std::filesystem;

fs::path programPath() {
  return CULVERTS_PROGRAM;
}

fs::path tmuxPath() {
  return CULVERTS_TMUX;
}

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // mkdtemp overwrites the six X's in place, so the pattern needs a writable buffer of its own. An
  // empty TMPDIR counts as unset.
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/culverts-e2e-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder: " +
                             std::string(std::strerror(errno)));
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code passed, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

namespace {

// The result points into the strings of `words`, which must outlive it and stay unchanged. The
// closing null ends the list for execvp and environ.
std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> result;
  for (std::string& word : words) {
    result.push_back(word.data());
  }
  result.push_back(nullptr);
  return result;
}

// Reads both pipes until both are closed, so that neither can fill up and block the child.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, 100) < 0 && errno != EINTR) {
      return;
    }
    for (int i = 0; i < 2; ++i) {
      // poll reports a hangup in revents though only POLLIN was asked for, so a closed write end
      // also gets to the read below, which then returns 0.
      if (fds[i].fd < 0 || fds[i].revents == 0) {
        continue;
      }
      char buffer[4096];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fds[i].fd);
        // poll passes over a negative descriptor, so the other pipe can go on being read alone.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

// In the child: its standard output as asked, with `captured` the write end of the pipe read
// into the result.
bool setUpOutput(OutputEnd output, int captured) {
  switch (output) {
    case OutputEnd::Captured:
      return dup2(captured, STDOUT_FILENO) >= 0;
    case OutputEnd::Closed:
      return close(STDOUT_FILENO) == 0;
    case OutputEnd::FullDisk: {
      // The close-on-exec flag is not carried over by dup2: the program keeps standard output but
      // not this extra descriptor.
      const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
      return full >= 0 && dup2(full, STDOUT_FILENO) >= 0;
    }
    case OutputEnd::ReaderGone: {
      int ends[2];
      // With no reader left, a write raises SIGPIPE, or fails with EPIPE when
      // options.sigpipeIgnored is set.
      return pipe2(ends, O_CLOEXEC) == 0 && close(ends[0]) == 0 &&
             dup2(ends[1], STDOUT_FILENO) >= 0;
    }
  }
  return false;
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  std::vector<std::string> args = argv;
  std::vector<std::string> env = options.environment;
  if (env.empty()) {
    env = environmentWithout({});
  }
  // Built before the fork, because a child forked from a process with several threads should not
  // allocate memory before exec.
  std::vector<char*> argPointers = pointers(args);
  std::vector<char*> envPointers = pointers(env);
  const std::string inputPath = options.input ? options.input->string() : "/dev/null";

  int outPipe[2];
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot create a pipe");
  }
  const pid_t child = fork();
  if (child < 0) {
    throw std::runtime_error("cannot fork");
  }
  if (child == 0) {
    const int in = open(inputPath.c_str(), O_RDONLY);
    if (in < 0 || dup2(in, STDIN_FILENO) < 0 || !setUpOutput(options.output, outPipe[1]) ||
        dup2(errPipe[1], STDERR_FILENO) < 0) {
      // _exit leaves out the exit handlers and stdio buffers inherited from the parent. A failed
      // setup thus reaches the caller as status 126 and a failed exec as 127, neither as an
      // exception.
      _exit(126);
    }
    // An ignored signal stays ignored across exec, so the default has to be set explicitly too.
    signal(SIGPIPE, options.sigpipeIgnored ? SIG_IGN : SIG_DFL);
    // The child's own process group, so that a signal meant for the test run does not reach it.
    setpgid(0, 0);
    // Must come before execvp, which hands environ to the program and also takes from it the PATH
    // it searches.
    environ = envPointers.data();
    execvp(argPointers[0], argPointers.data());
    _exit(127);
  }
  // While the parent holds a write end, drain would never see the end of that pipe.
  close(outPipe[1]);
  close(errPipe[1]);

  ProcessResult result;
  std::thread reader([&] { drain(outPipe[0], errPipe[0], result.out, result.err); });
  const auto deadline = std::chrono::steady_clock::now() + options.timeout;
  int status = 0;
  bool timedOut = false;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      timedOut = true;
      kill(child, SIGKILL);
      // Waits without WNOHANG, so that the killed child is reaped before the exception.
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Needed before the throw as well: destroying a thread that is still joinable ends the whole
  // process.
  reader.join();
  if (timedOut) {
    throw std::runtime_error("\"" + argv[0] + "\" did not end within " +
                             std::to_string(options.timeout.count()) + " ms");
  }
  // A child ended by SIGTERM (15) gives 143, as a shell would report it.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::vector<std::string> environmentWithout(const std::vector<std::string>& names) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // The whole name is compared, so dropping "TMUX" leaves "TMUX_PANE=%1" in place.
    const std::string name = text.substr(0, text.find('='));
    bool dropped = false;
    for (const std::string& unwanted : names) {
      dropped = dropped || name == unwanted;
    }
    if (!dropped) {
      result.push_back(text);
    }
  }
  return result;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

void writeScript(const fs::path& path, const std::string& text) {
  writeFile(path, text);
  // Replaces the permissions instead of adding to them: the mode becomes 0750.
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

std::string shellQuote(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) {
    // A single quote cannot stand inside single quotes, so the word is closed, an escaped quote
    // added and the word reopened: it's becomes 'it'\''s'.
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

std::optional<ProcessStat> processStat(pid_t pid) {
  const std::string text = readFile("/proc/" + std::to_string(pid) + "/stat");
  // The name stands in parentheses and may itself hold blanks or parentheses.
  const std::size_t open = text.find('(');
  // Searching from the end finds the parenthesis that closes the name: "7 (a) b) S 1" gives the
  // name "a) b".
  const std::size_t close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) {
    return std::nullopt;
  }
  ProcessStat stat;
  stat.name = text.substr(open + 1, close - open - 1);
  std::istringstream fields(text.substr(close + 1));
  // Fields from the third on: state, ppid, pgrp, session, tty_nr, tpgid, flags, minflt, cminflt,
  // majflt, cmajflt, utime, stime.
  std::string skip;
  long utime = 0;
  long stime = 0;
  fields >> stat.state >> stat.parent;
  // Passes over nine fields, pgrp to cmajflt, so that the next two read are the 14th and 15th,
  // utime and stime.
  for (int field = 5; field <= 13; ++field) {
    fields >> skip;
  }
  fields >> utime >> stime;
  if (!fields) {
    return std::nullopt;
  }
  stat.cpuTicks = utime + stime;
  return stat;
}

std::optional<ProcessActivity> processActivity(pid_t pid) {
  const std::string folder = "/proc/" + std::to_string(pid);
  ProcessActivity activity;
  if (!(std::istringstream(readFile(folder + "/schedstat")) >> activity.cpuNanoseconds)) {
    return std::nullopt;
  }
  std::istringstream status(readFile(folder + "/status"));
  for (std::string line; std::getline(status, line);) {
    // The match must be at the start of the line, as "nonvoluntary_ctxt_switches:" holds the same
    // text further in.
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
      activity.sleeps = std::stol(line.substr(line.find(':') + 1));
      return activity;
    }
  }
  return std::nullopt;
}

bool processEnded(pid_t pid) {
  const std::optional<ProcessStat> stat = processStat(pid);
  return !stat || stat->state == 'Z' || stat->state == 'X';
}

std::optional<pid_t> findDescendant(pid_t root, const std::string& name) {
  std::multimap<pid_t, std::pair<pid_t, std::string>> children;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string base = entry.path().filename().string();
    if (base.empty() || base.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(base));
    // A process may end between the listing and this read; it is then left out.
    if (const std::optional<ProcessStat> stat = processStat(pid)) {
      children.emplace(stat->parent, std::make_pair(pid, stat->name));
    }
  }
  // Used as a stack, so the search goes depth first, though the children of one parent are all
  // compared before any of theirs. The root's own name is not compared.
  std::vector<pid_t> pending{root};
  while (!pending.empty()) {
    const pid_t parent = pending.back();
    pending.pop_back();
    const auto [first, last] = children.equal_range(parent);
    for (auto it = first; it != last; ++it) {
      // Linux cuts comm to 15 characters, so a longer `name` finds nothing unless the caller cuts
      // it too.
      if (it->second.second == name) {
        return it->second.first;
      }
      pending.push_back(it->second.first);
    }
  }
  return std::nullopt;
}

long clockTicksPerSecond() {
  return sysconf(_SC_CLK_TCK);
}

bool showsLineModeAndEcho(const std::string& sttyOutput) {
  bool lineMode = false;
  bool echo = false;
  std::string word;
  // The added blank ends the last word, which would otherwise go unchecked.
  for (const char c : sttyOutput + " ") {
    if (c == ' ' || c == '\n' || c == ';' || c == '\t') {
      // Whole words are compared, so "echoe" or "echok" does not count as "echo".
      lineMode = lineMode || word == "icanon";
      echo = echo || word == "echo";
      if (word == "-icanon" || word == "-echo") {
        return false;
      }
      word.clear();
    } else {
      word += c;
    }
  }
  return lineMode && echo;
}

bool sttyShows(const std::string& sttyOutput, const std::string& setting) {
  std::istringstream words(sttyOutput);
  for (std::string word; words >> word;) {
    // Splitting at blanks leaves a semicolon on the word, as in "rows 24;", so "24" matches there.
    // "icanon" does not match "-icanon".
    if (word == setting || word == setting + ";") {
      return true;
    }
  }
  return false;
}

}  // namespace culverts::e2e
