// Fuzzes the rating of a culvert: the section, the range, the control flows at one headwater, the
// sweep, the whole rating stage on the in-memory screen, and the culvert's tables written in every
// format (with a design table of one flow, the size of the headwater value).
//
// Input layout. Byte 0 is the mode; the ten values follow in the order diameter, length,
// frictionCoeff, entExitCoeff, inletControlCoeff, invElevOut, invElevIn, tailwaterElev,
// elevIncrement, headwater. Missing bytes count as zero.
// - Mode bit 0 clear ("raw"): each value is 8 bytes, the little-endian bit pattern of the double.
//   A pattern that is not finite gets the largest finite exponent, keeping its sign and mantissa.
// - Mode bit 0 set ("realistic"): each value is 2 bytes, 0 meaning exactly 0 and the rest spread
//   over a range usual for the field, so that most inputs reach the flows. The headwater is then
//   an offset from the start of the range. With mode bit 1 also set, the step is tiny against the
//   elevations (2^-40 to 2^-63 of them), near the spacing of doubles there.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "hydraulics/control_flows.h"
#include "hydraulics/culvert_rating.h"
#include "hydraulics/culvert_tables.h"
#include "hydraulics/fault.h"
#include "hydraulics/pipe_section.h"
#include "hydraulics/rating_range.h"
#include "screen/fault_line.h"
#include "screen/results_panel.h"
#include "tests/fuzz/document_checks.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/support/scripted_console.h"

namespace {

using culverts::ArithmeticFault;
using culverts::CulvertInput;
using culverts::FlowControl;
using culverts::PipeSection;
using culverts::RatingRange;

using culverts::fuzz::isPrintableAscii;
using culverts::fuzz::require;

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // The next `count` bytes as a little-endian number; bytes past the end are zero.
  std::uint64_t take(int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
      const std::uint64_t byte = at_ < size_ ? data_[at_] : 0;
      value |= byte << (8 * i);
      ++at_;
    }
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

double finiteFromBits(std::uint64_t bits) {
  constexpr std::uint64_t kExponent = std::uint64_t{0x7ff} << 52;
  if ((bits & kExponent) == kExponent) {
    bits = (bits & ~kExponent) | (std::uint64_t{0x7fe} << 52);
  }
  return std::bit_cast<double>(bits);
}

double realistic(std::uint64_t code, double low, double high) {
  if (code == 0) {
    return 0;
  }
  return low + (high - low) * (static_cast<double>(code) / 65535.0);
}

struct Case {
  CulvertInput input;
  double headwater = 0;
  bool headwaterIsOffset = false;
};

Case decodeRaw(ByteReader& bytes) {
  Case c;
  double* const fields[] = {&c.input.diameter,          &c.input.length,
                            &c.input.frictionCoeff,     &c.input.entExitCoeff,
                            &c.input.inletControlCoeff, &c.input.invElevOut,
                            &c.input.invElevIn,         &c.input.tailwaterElev,
                            &c.input.elevIncrement,     &c.headwater};
  for (double* field : fields) {
    *field = finiteFromBits(bytes.take(8));
  }
  return c;
}

Case decodeRealistic(ByteReader& bytes, bool tinyStep) {
  Case c;
  CulvertInput& in = c.input;
  in.diameter = realistic(bytes.take(2), -6, 120);
  in.length = realistic(bytes.take(2), -20, 500);
  in.frictionCoeff = realistic(bytes.take(2), -0.02, 0.05);
  in.entExitCoeff = realistic(bytes.take(2), -0.5, 2);
  in.inletControlCoeff = realistic(bytes.take(2), -0.2, 1);
  in.invElevOut = realistic(bytes.take(2), 90, 110);
  in.invElevIn = realistic(bytes.take(2), 90, 110);
  in.tailwaterElev = realistic(bytes.take(2), 80, 120);
  const std::uint64_t stepCode = bytes.take(2);
  if (tinyStep) {
    const double scale = std::fmax(std::fabs(in.tailwaterElev),
                                   std::fmax(std::fabs(in.invElevOut), std::fabs(in.invElevIn)));
    const double magnitude =
        std::ldexp(std::fmax(scale, 1.0), -40 - static_cast<int>(stepCode % 24));
    in.elevIncrement = (stepCode & 0x8000) != 0 ? -magnitude : magnitude;
  } else {
    in.elevIncrement = realistic(stepCode, -2, 2);
  }
  c.headwater = realistic(bytes.take(2), -3, 20);
  c.headwaterIsOffset = true;
  return c;
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The fault report: "arithmetic fault: <cause> (<kind>)" with one of the six kinds.
void checkFault(const ArithmeticFault& fault) {
  const std::string_view what = fault.what();
  require(what.starts_with("arithmetic fault: "), "a fault report starts with its category");
  const bool knownKind = endsWith(what, " (division by zero)") ||
                         endsWith(what, " (square root of a negative number)") ||
                         endsWith(what, " (power of a negative number)") ||
                         endsWith(what, " (result too large for a double)") ||
                         endsWith(what, " (addition lost in rounding)") ||
                         endsWith(what, " (inlet coefficient below 0)");
  require(knownKind, "a fault report ends with one of the six kinds");
  require(endsWith(what, " (" + fault.kind() + ")"), "the report ends with the fault's kind");
  require(isPrintableAscii(what), "a fault report is printable");
  // Row 25 at the key wait has 64 columns before " - press any key".
  const std::string line = culverts::fittingFaultReport(fault, 64);
  require(line.size() <= 64 && !endsWith(line, "..."), "a fault report fits row 25 whole");
}

// Runs `step`, giving its result, or nothing after a well-formed arithmetic fault. Any other
// exception escapes and ends the fuzzer run as a crash.
template <class Step>
auto unlessFault(Step step) -> std::optional<decltype(step())> {
  try {
    return step();
  } catch (const ArithmeticFault& fault) {
    checkFault(fault);
    return std::nullopt;
  }
}

void checkFlows(const CulvertInput& input, const PipeSection& section, double headwater) {
  const culverts::ReferenceLevel xi = culverts::inletReferenceLevel(input, section.diameterFt);
  const culverts::ReferenceLevel xo = culverts::outletReferenceLevel(input, section.diameterFt);
  try {
    const culverts::ControlFlows flows = culverts::computeControlFlows(input, section, headwater);
    require(std::isfinite(flows.inletFlow) && std::isfinite(flows.outletFlow),
            "both flows are finite");
    require(!(flows.outletFlow < 0), "the outlet-control flow is never negative");
    require(headwater >= xi.elevation && headwater >= xo.elevation,
            "a headwater below a reference level faults");
    require(culverts::lossCoefficient(input, section) > 0,
            "a loss coefficient that is not positive faults");
    const bool outletControls = flows.outletFlow < flows.inletFlow;
    require(flows.control == (outletControls ? FlowControl::Outlet : FlowControl::Inlet),
            "the smaller flow controls, inlet control on a tie");
    const double controlling = outletControls ? flows.outletFlow : flows.inletFlow;
    require(
        std::bit_cast<std::uint64_t>(flows.flowrate) == std::bit_cast<std::uint64_t>(controlling),
        "the flow rate is the controlling flow");
  } catch (const ArithmeticFault& fault) {
    checkFault(fault);
    if (fault.kind() == "square root of a negative number") {
      require(headwater < xi.elevation || headwater < xo.elevation,
              "a square root faults only for a headwater below a reference level");
    }
  }
}

bool isBeyondEnd(double headwater, const RatingRange& range) {
  return range.step < 0 ? headwater < range.endElev : headwater > range.endElev;
}

void checkSweep(const RatingRange& range) {
  culverts::RatingSweep sweep(range);
  int count = 0;
  double previous = 0;
  while (const std::optional<double> headwater = sweep.next()) {
    ++count;
    require(count <= culverts::kMaxRatingRows, "a sweep yields at most 16 headwaters");
    require(*headwater == (count == 1 ? range.startElev : previous + range.step),
            "each headwater is the one before plus the step");
    require(!isBeyondEnd(*headwater, range), "no headwater lies beyond the end of the range");
    previous = *headwater;
  }
  require(count >= 1, "the start of the range is always rated");
  const double following = previous + range.step;
  require(
      count == culverts::kMaxRatingRows || following == previous || isBeyondEnd(following, range),
      "a sweep ends early only beyond the end or when the step no longer moves");
  require(sweep.stalledAt() == (count < culverts::kMaxRatingRows && following == previous
                                    ? std::optional<double>(previous)
                                    : std::nullopt),
          "a sweep has stalled exactly when the step no longer moved its last headwater");
  require(!sweep.next(), "an ended sweep stays ended");
}

// The results panel holds only the headings on rows 2 to 4 and the table on rows 5 to 20, in
// columns 46 to 80, even when the rating ends with a fault.
void checkStage(const culverts::CulvertRating& rating) {
  culverts::ScriptedConsole console;
  culverts::writeResultsHeadings(console);
  culverts::writeRatingTable(console, rating);
  if (rating.fault) {
    checkFault(rating.fault->fault);
  }
  const culverts::Screen& screen = console.screen();
  const std::string blanks(culverts::kScreenColumns, ' ');
  for (int row = 1; row <= culverts::kScreenRows; ++row) {
    const std::string_view text = screen.row(row);
    require(isPrintableAscii(text), "the screen holds printable characters only");
    if (row < 2 || row > 20) {
      require(text == blanks, "nothing is written outside rows 2 to 20");
    } else {
      require(text.substr(0, 45) == blanks.substr(0, 45), "nothing is written left of column 46");
    }
  }
}

// The tables of the culvert, its rating and the design table of one flow (none for a headwater
// value of 0), as a run works them out; each written in every format.
void checkTables(const CulvertInput& input, double designFlow) {
  const std::optional<culverts::DesignRequest> design =
      designFlow > 0 ? std::optional(culverts::DesignRequest{{&designFlow, 1}, std::nullopt})
                     : std::nullopt;
  const culverts::CulvertTables tables = culverts::computeTables(input, design);
  if (tables.design && tables.design->fault) {
    checkFault(tables.design->fault->fault);
  }
  checkStage(tables.rating);
  culverts::fuzz::checkDocuments("1", tables);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader bytes(data, size);
  const std::uint64_t mode = bytes.take(1);
  Case c = (mode & 1) != 0 ? decodeRealistic(bytes, (mode & 2) != 0) : decodeRaw(bytes);
  const double designFlow = std::fabs(c.headwater);

  const std::optional<PipeSection> section =
      unlessFault([&] { return culverts::derivePipeSection(c.input); });
  if (section) {
    const std::optional<RatingRange> range =
        unlessFault([&] { return culverts::deriveRatingRange(c.input, *section); });
    if (range) {
      checkSweep(*range);
      if (c.headwaterIsOffset) {
        c.headwater = range->startElev + c.headwater;
      }
    }
    checkFlows(c.input, *section, c.headwater);
  }
  checkTables(c.input, designFlow);
  return 0;
}
