#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/console.h"

namespace culverts {

// A console for tests and benchmarks: keys come from a script, and alerts, hand-overs and fault
// reports are recorded. When the script runs out, readKey throws ScriptEnded, which is how a
// test ends a cycle that never returns.
class ScriptedConsole : public Console {
 public:
  struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("the key script ran out") {}
  };

  // Queues the characters of `text` one key each, then Return.
  void type(std::string_view text);
  // Queues one key text.
  void press(std::string_view key);
  // Queues nine entries, Return after each.
  void typeEntries(const std::vector<std::string>& entries);

  void alert() override { ++alerts_; }
  void chainTo(const std::string& program) override;
  void reportFault(const Fault& fault) override;

  int alerts() const { return alerts_; }
  // Each hand-over with the screen as it stood at the call.
  struct HandOver {
    std::string program;
    std::string screen;
  };
  const std::vector<HandOver>& handOvers() const { return handOvers_; }
  std::size_t keysLeft() const { return keys_.size(); }

 protected:
  std::string readKey() override;

 private:
  std::deque<std::string> keys_;
  std::vector<HandOver> handOvers_;
  int alerts_ = 0;
};

}  // namespace culverts
