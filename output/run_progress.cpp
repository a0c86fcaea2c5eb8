/*
 * Supplies a progress that ignores each row, as one shared object without state.
 */
#include "output/run_progress.h"

namespace culverts {

namespace {

class NoProgress final : public RunProgress {
 public:
  void rowDone(long long, std::int64_t) override {}
};

}  // namespace

RunProgress& noProgress() {
  static NoProgress none;
  return none;
}

}  // namespace culverts
