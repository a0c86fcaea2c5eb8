#include "session/program.h"

#include "io/io_error.h"
#include "screen/run_ended.h"
#include "session/main_cycle.h"

namespace culverts {

namespace {

std::string ioFailure(const IoError& error) {
  return std::string("culverts: ") + error.what();
}

RunOutcome reportFault(Console& console, const Fault& fault) {
  const std::string report = std::string("culverts: ") + fault.what();
  try {
    console.reportFault(fault);
  } catch (const RunEnded& ended) {
    // A signal or a closed keyboard while the report waited: the run ends as that says, and
    // the report still goes to standard error.
    return {ended.status(), ended.signal(), report};
  } catch (const IoError& error) {
    // The screen could not be written: both failures are told, in the order they came.
    return {1, 0, report + "\n" + ioFailure(error)};
  }
  return {1, 0, report};
}

}  // namespace

RunOutcome runProgram(Console& console, TableOutput& output) {
  try {
    runMainCycle(console, output);
  } catch (const Fault& fault) {
    return reportFault(console, fault);
  } catch (const RunEnded& ended) {
    return {ended.status(), ended.signal(), ended.what()};
  } catch (const IoError& error) {
    return {1, 0, ioFailure(error)};
  }
}

}  // namespace culverts
