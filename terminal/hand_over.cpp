#include "terminal/hand_over.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "terminal/file_size_signal.h"

namespace culverts {

namespace {

// The search path of execvp when PATH is not set.
constexpr std::string_view kDefaultSearchPath = "/bin:/usr/bin";

// The first place on the search path where something of that name stands.
std::filesystem::path firstCandidate(const std::string& program, std::string_view searchPath) {
  for (std::size_t start = 0; start <= searchPath.size();) {
    const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
    // An empty entry is the working folder.
    const std::string_view folder = searchPath.substr(start, end - start);
    const std::filesystem::path candidate =
        std::filesystem::path(folder.empty() ? "." : folder) / program;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
      return candidate;
    }
    start = end + 1;
  }
  return {};
}

std::string reason(const std::string& program, int error, std::string_view searchPath) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "not found on the PATH";
    case EACCES: {
      // The start says only that permission was refused; a folder of that name is refused too.
      std::error_code ignored;
      const std::filesystem::path candidate = firstCandidate(program, searchPath);
      return !candidate.empty() && std::filesystem::is_directory(candidate, ignored)
                 ? "is a directory"
                 : "permission denied";
    }
    default: {
      std::string text = std::strerror(error);
      if (!text.empty()) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      }
      return text;
    }
  }
}

}  // namespace

int startInPlace(const std::string& program, const SignalState& atStart, SignalPipe& signals,
                 const std::function<void()>& leave) {
  std::vector<char> name(program.begin(), program.end());
  name.push_back('\0');
  char* const argv[] = {name.data(), nullptr};
  // Held back from here to just before exec, a signal waits until the dispositions found at
  // start are back, then acts as it would have on the program started.
  const SignalsHeldBack heldBack;
  const SignalState running = SignalState::current();
  leave();
  // An ending signal caught before the hold is still in the pipe: it acts now.
  for (int signal = signals.takeSignal(); signal != 0; signal = signals.takeSignal()) {
    raise(signal);
  }
  atStart.restoreDispositions();
  const CallersFileSizeSignal callers;  // ignored by this program alone
  atStart.restoreMask();
  execvp(name.data(), argv);
  const int startError = errno;
  const SignalsHeldBack again;
  running.restoreDispositions();
  return startError;
}

std::string handOverFailure(const std::string& program, int error, const char* searchPath) {
  return "cannot start " + program + ": " +
         reason(program, error, searchPath != nullptr ? searchPath : kDefaultSearchPath);
}

}  // namespace culverts
