#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/signal_pipe.h"

struct screen;  // curses' own terminal state

namespace culverts {

// The console on a real terminal, through curses. The in-memory screen stays the truth: before
// the program waits for a key, whatever changed is drawn, from the top-left of the terminal. A
// terminal smaller than 80 x 25 shows a one-line notice instead, and the whole screen comes back
// as soon as it is large enough again.
class TerminalConsole : public Console {
 public:
  // Takes over the terminal on standard input and output. Throws std::runtime_error with a
  // one-line message when the terminal cannot be used.
  TerminalConsole();
  // Gives the terminal back: its modes, its cursor and the screen it showed before.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void alert() override;
  // Hands the terminal over in its normal modes, with this program's screen still showing.
  void chainTo(const std::string& program) override;
  // Shows the report on row 25 and waits for a key.
  void reportFault(const Fault& fault) override;

 protected:
  // Blocks until a key arrives. Throws RunEnded on a signal or when the keyboard goes away.
  std::string readKey() override;

 private:
  void present();
  void drawScreen();
  void waitForInput();
  int readCode();
  void countPlainByte(int code);
  enum class SequenceKind { Control, String };
  std::string escapeKeyText();
  std::string readSequenceRest(SequenceKind kind);

  SignalPipe signals_;
  ::screen* terminal_ = nullptr;
  std::uint64_t presentedRevision_ = 0;
  bool redrawAll_ = true;
  bool showingNotice_ = false;
  int cursorShown_ = -1;
  int plainBytesWaiting_ = 0;  // bytes known to wait on the keyboard, see readCode  // the
                               // visibility last set on the terminal, -1 before the first
};

}  // namespace culverts
