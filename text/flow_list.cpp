#include "text/flow_list.h"

#include <algorithm>
#include <optional>

#include "text/escaped_text.h"
#include "text/number_entry.h"

namespace culverts {

namespace {

// Why one flow of a list is not a flow, or nothing when it is one.
std::optional<std::string> flowProblem(std::string_view item, const ParsedEntry& parsed) {
  if (parsed.problem == EntryProblem::Empty) {
    return "one of them is empty";
  }
  if (parsed.problem != EntryProblem::None) {
    return describeRefusal(item, parsed.problem);
  }
  if (!(parsed.value > 0)) {
    return "\"" + printableExcerpt(item) + "\" is not above 0";
  }
  return std::nullopt;
}

}  // namespace

std::variant<std::vector<double>, std::string> parseFlowList(std::string_view text, char separator,
                                                             FlowLength length) {
  if (trimEntry(text).empty()) {
    return std::string("there is no flow in it");
  }
  std::vector<double> flows;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    const std::string_view item = text.substr(start, end - start);
    const ParsedEntry parsed = length == FlowLength::Entry ? parseEntry(item) : parseNumber(item);
    if (std::optional<std::string> problem = flowProblem(item, parsed)) {
      return *std::move(problem);
    }
    flows.push_back(parsed.value);
    if (end == text.size()) {
      return flows;
    }
    start = end + 1;
  }
}

}  // namespace culverts
