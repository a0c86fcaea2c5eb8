#include "terminal/file_size_signal.h"

namespace culverts {

namespace {

struct sigaction gCallers {};
bool gKept = false;  // false where nothing was changed (a test), so that nothing is put back

}  // namespace

void ignoreFileSizeSignal() {
  if (!gKept && sigaction(SIGXFSZ, nullptr, &gCallers) == 0) {
    gKept = true;
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

CallersFileSizeSignal::CallersFileSizeSignal() {
  if (gKept) {
    sigaction(SIGXFSZ, &gCallers, &own_);
  }
}

CallersFileSizeSignal::~CallersFileSizeSignal() {
  if (gKept) {
    sigaction(SIGXFSZ, &own_, nullptr);
  }
}

}  // namespace culverts
