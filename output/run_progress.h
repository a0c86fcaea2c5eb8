#pragma once

#include <cstdint>

namespace culverts {

// What an inventory's run tells as it goes, besides its messages: how far it has come. The run
// calls rowDone after every row, rated or skipped, so an implementation keeps that call cheap
// (it looks at the clock now and then, not at every row). The run's messages go to the stream it
// is given: a progress shown on the same terminal takes its line away before each of them.
class RunProgress {
 public:
  // `rows` rows done so far; `bytesRead` bytes of the file taken, the header's among them.
  virtual void rowDone(long long rows, std::int64_t bytesRead) = 0;

 protected:
  ~RunProgress() = default;
};

// A progress that shows nothing: the runs of tests and benchmarks, and of files not on a terminal.
RunProgress& noProgress();

}  // namespace culverts
