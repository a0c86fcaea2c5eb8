#include "app/program.h"

#include "app/main_cycle.h"
#include "console/run_ended.h"

namespace culverts {

RunOutcome runProgram(Console& console) {
  try {
    runMainCycle(console);
  } catch (const Fault& fault) {
    const std::string report = std::string("culverts: ") + fault.what();
    try {
      console.reportFault(fault);
    } catch (const RunEnded& ended) {
      // A signal or a closed keyboard while the report waited: the run ends as that says, and
      // the report still goes to standard error.
      return {ended.status(), ended.signal(), report};
    }
    return {1, 0, report};
  } catch (const RunEnded& ended) {
    return {ended.status(), ended.signal(), ended.what()};
  }
}

}  // namespace culverts
