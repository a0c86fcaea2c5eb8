/*
 * Cuts the text of a list at its separator and turns each item into one flow or into the flows of
 * a range, all gathered in a single vector, stopping at the first item that is refused. A refusal
 * travels up as its finished message in place of the flows. The parsing does not look at the order
 * of the flows: unrisingFlows checks that on the finished vector, while decimalCommaFlows works on
 * the raw text.
 */
#include "text/flow_list.h"

#include <algorithm>
#include <optional>

#include "text/escaped_text.h"
#include "text/flow_range.h"
#include "text/number_entry.h"
#include "text/number_text.h"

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
  // A value of 0 parses without a problem, as does a negative one, so both are turned away here.
  if (!(parsed.value > 0)) {
    return "\"" + printableExcerpt(item) + "\" is not above 0";
  }
  return std::nullopt;
}

// Adds the item's flows, one or a range's, to `flows`; why it has none, or why the list grew
// past kMaxListedFlows.
std::optional<std::string> appendItem(std::string_view item, FlowLength length,
                                      std::vector<double>& flows) {
  if (isFlowRange(item)) {
    auto range = parseFlowRange(item, length);
    if (auto* problem = std::get_if<std::string>(&range)) {
      return std::move(*problem);
    }
    const auto& more = std::get<std::vector<double>>(range);
    flows.insert(flows.end(), more.begin(), more.end());
  } else {
    const ParsedEntry parsed = length == FlowLength::Entry ? parseEntry(item) : parseNumber(item);
    if (std::optional<std::string> problem = flowProblem(item, parsed)) {
      return problem;
    }
    flows.push_back(parsed.value);
  }
  // Checked after the item is added. A range is itself held to kMaxListedFlows, so the vector
  // never grows past twice that before the list is refused.
  if (flows.size() > kMaxListedFlows) {
    return "the list holds more than " + std::to_string(kMaxListedFlows) + " flows";
  }
  return std::nullopt;
}

bool isDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == text.npos;
}

}  // namespace

std::optional<std::string> decimalCommaFlows(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == text.npos) {
    return std::nullopt;
  }
  const std::string_view first = text.substr(0, comma);
  const std::string_view second = text.substr(comma + 1);
  const std::optional<std::string> reading = decimalPointReading(text);
  // A refused entry has the value 0, so a reading longer than an entry may be fails this test as
  // well, and so does "0,0". Digits alone on both sides also rule out blanks, signs and a second
  // comma.
  if (!isDigits(first) || !isDigits(second) || !reading || !(parseEntry(*reading).value > 0)) {
    return std::nullopt;
  }
  const double low = parseEntry(first).value;
  const double high = parseEntry(second).value;
  const std::string twoFlows = std::string(text) + " reads as the two flows " + std::string(first) +
                               " and " + std::string(second);
  if (!(low > 0)) {
    return twoFlows + ", and " + std::string(first) + " is not above 0; write " + *reading;
  }
  // "12,5" gives 12 and 5 and is refused with 12.5 as the advice; "12,50" rises, so it stays a
  // list of two flows.
  if (!(high > low)) {
    return twoFlows + ", which do not rise; write " + *reading +
           " for one flow, or the flows from the lowest up";
  }
  return std::nullopt;
}

std::optional<std::string> unrisingFlows(const std::vector<double>& flows) {
  for (std::size_t i = 1; i < flows.size(); ++i) {
    // Equal neighbours are refused too: 50, 50 does not rise. A list of no flows or one flow never
    // enters the loop.
    if (!(flows[i] > flows[i - 1])) {
      return "the flows do not rise (" + numberText(flows[i - 1]) + ", then " +
             numberText(flows[i]) + "): list them from the lowest up, such as 12.5,50,100";
    }
  }
  return std::nullopt;
}

std::variant<std::vector<double>, std::string> parseFlowList(std::string_view text, char separator,
                                                             FlowLength length) {
  if (trimEntry(text).empty()) {
    return std::string("there is no flow in it");
  }
  std::vector<double> flows;
  for (std::size_t start = 0;;) {
    // With no separator left, find gives npos and the minimum makes it the end of the text. For
    // "50," the second round starts at that end, takes an empty item and is refused.
    const std::size_t end = std::min(text.find(separator, start), text.size());
    const std::string_view item = text.substr(start, end - start);
    if (std::optional<std::string> problem = appendItem(item, length, flows)) {
      return *std::move(problem);
    }
    if (end == text.size()) {
      return flows;
    }
    start = end + 1;
  }
}

}  // namespace culverts
