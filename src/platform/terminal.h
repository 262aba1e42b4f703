#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "dialogs/shell_runner.h"
#include "paint/palette_panel.h"
#include "picture/rows_below.h"
#include "screen/keyboard.h"
#include "screen/screen.h"

namespace mosaikon {

// The program cannot run here: no terminal, or one curses does not know.
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A signal that ends the program (SIGTERM, SIGHUP, SIGINT, SIGQUIT) arrived. Thrown from
// the wait for a key; the terminal is to be given back before the program ends as the
// signal would have ended it.
struct TerminalSignal : std::runtime_error {
  explicit TerminalSignal(int sig) : std::runtime_error("signal"), signal(sig) {}
  int signal;
};

// What the terminal is asked for beyond the screen and keys.
struct TerminalOptions {
  // Button and drag reports, where the terminal can send them.
  bool mouse = true;
};

// The terminal as the PC's screen and keyboard. Owns every change it makes to the
// terminal and undoes them in reverse order when destroyed, whichever way the program
// ends. The screen is drawn only while waiting for a key.
class TerminalFrontEnd : public KeySource, public ShellRunner {
 public:
  explicit TerminalFrontEnd(const TerminalOptions& options = {});
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  // Set once a signal that ends the program has come: long work may stop at once, and the
  // next wait for a key throws TerminalSignal.
  const std::atomic<bool>& EndingSoon() const;

  // What each frame shows. The editor is built on this front end (its keys and its
  // shell), so it is told what to show once the editor exists.
  struct Shown {
    // The screen whose page 0 and cursor are shown.
    const Screen& screen;
    // What the palette beside the picture shows.
    std::function<PalettePanel()> palette;
    // The picture rows below the screen's and columns right of them (at most the counts
    // given) for a larger terminal.
    std::function<RowsBelow(int most, int mostRight)> around;
  };
  void Show(Shown shown);

  bool KeyReady() override;
  void WaitKey() override;
  KeyCode ReadKey() override;
  MouseEvent LastMouse() const override;
  size_t TakeCharacters(std::span<KeyCode> out, const std::bitset<256>& chars) override;

  // Hands the terminal to program for as long as it runs.
  void RunShell(const std::string& program) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mosaikon
