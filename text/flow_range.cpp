#include "text/flow_range.h"

#include <algorithm>
#include <array>
#include <optional>

#include "text/escaped_text.h"
#include "text/number_entry.h"
#include "text/number_text.h"

namespace culverts {

namespace {

// A quotient at most this far past the limit may still round to kMaxListedFlows flows; one beyond
// it holds more however it rounds, and is refused before a flow is made.
constexpr double kCountMargin = 2;

std::string quoted(std::string_view text) {
  return "\"" + printableExcerpt(text) + "\"";
}

std::string notARange(std::string_view item) {
  return quoted(item) + " is not a range FROM:TO:STEP, such as 25:300:25";
}

// The three numbers of the range, or why it has not three.
std::variant<std::array<double, 3>, std::string> rangeNumbers(std::string_view item,
                                                              FlowLength length) {
  std::array<std::string_view, 3> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t end = std::min(item.find(':', start), item.size());
    const bool last = i + 1 == parts.size();
    if ((end == item.size()) != last) {
      return notARange(item);
    }
    parts[i] = item.substr(start, end - start);
    start = end + 1;
  }
  std::array<double, 3> numbers{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const ParsedEntry parsed =
        length == FlowLength::Entry ? parseEntry(parts[i]) : parseNumber(parts[i]);
    if (parsed.problem == EntryProblem::Empty) {
      return notARange(item);
    }
    if (parsed.problem != EntryProblem::None) {
      return "in the range " + quoted(item) + ", " + describeRefusal(parts[i], parsed.problem);
    }
    numbers[i] = parsed.value;
  }
  return numbers;
}

std::optional<std::string> rangeProblem(std::string_view item, double from, double to,
                                        double step) {
  const std::string range = "the range " + quoted(item);
  if (!(step > 0)) {
    return range + " has a step of " + numberText(step) + ", not above 0";
  }
  if (from > to) {
    return range + " starts above its end (" + numberText(from) + ", then " + numberText(to) + ")";
  }
  if (!(from > 0)) {
    return range + " starts at " + numberText(from) + ", not above 0";
  }
  return std::nullopt;
}

std::string tooMany(std::string_view item) {
  return "the range " + quoted(item) + " holds more than " + std::to_string(kMaxListedFlows) +
         " flows";
}

}  // namespace

bool isFlowRange(std::string_view item) {
  return item.find(':') != item.npos;
}

std::variant<std::vector<double>, std::string> parseFlowRange(std::string_view item,
                                                              FlowLength length) {
  auto numbers = rangeNumbers(item, length);
  if (auto* problem = std::get_if<std::string>(&numbers)) {
    return std::move(*problem);
  }
  const auto [from, to, step] = std::get<std::array<double, 3>>(numbers);
  if (std::optional<std::string> problem = rangeProblem(item, from, to, step)) {
    return *std::move(problem);
  }
  // Not above 1e5 + 2 steps (an infinite quotient of a tiny step included), or refused unmade.
  if (!((to - from) / step <= static_cast<double>(kMaxListedFlows) + kCountMargin)) {
    return tooMany(item);
  }
  const double last = to + 1e-9 * step;
  std::vector<double> flows;
  // Each flow from FROM anew, not by adding STEP to the one before: no error piles up.
  for (double k = 0, flow = from; flow <= last; ++k, flow = from + k * step) {
    if (flows.size() == kMaxListedFlows) {
      return tooMany(item);
    }
    flows.push_back(flow);
  }
  return flows;
}

}  // namespace culverts
