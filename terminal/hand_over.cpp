#include "terminal/hand_over.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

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

std::string handOverFailure(const std::string& program, int error, const char* searchPath) {
  return "cannot start " + program + ": " +
         reason(program, error, searchPath != nullptr ? searchPath : kDefaultSearchPath);
}

}  // namespace culverts
