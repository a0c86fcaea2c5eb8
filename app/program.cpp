#include "app/program.h"

#include "app/main_cycle.h"
#include "console/run_ended.h"

namespace culverts {

RunOutcome runProgram(Console& console) {
  try {
    runMainCycle(console);
  } catch (const Fault& fault) {
    try {
      console.reportFault(fault);
    } catch (const RunEnded&) {
      // The keyboard went away while the report waited; the report still goes out below.
    }
    return {1, 0, std::string("culverts: ") + fault.what()};
  } catch (const RunEnded& ended) {
    return {ended.status(), ended.signal(), ended.what()};
  }
}

}  // namespace culverts
