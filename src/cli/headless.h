#pragma once
#include <string>

#include "editor/application.h"
#include "platform/plain_shell_runner.h"
#include "platform/scripted_keys.h"
#include "screen/keyboard.h"

namespace mosaikon {

// The editor without a terminal: keys from a script, the cell store and cursor open to
// inspection.
class Headless {
 public:
  explicit Headless(ShellRunner* shell = nullptr, const StartOptions& options = {})
      : app(keys, shell ? *shell : plainShell_, options) {
    app.Startup();
  }

  // Runs the edit loop until the script is used up.
  void Run() {
    try {
      app.Run();
    } catch (const InputClosed&) {
    }
  }
  void Press(KeyCode key) {
    keys.Push(key);
    Run();
  }
  void Type(const std::string& text) {
    keys.Type(text);
    Run();
  }

  const ScreenCell& Cell(int row, int col) const { return app.screen().CellAt(row, col); }
  // The characters of a row, columns first..last.
  std::string Text(int row, int first = 1, int last = kScreenCols) const {
    std::string out;
    for (int c = first; c <= last; ++c) out.push_back(static_cast<char>(Cell(row, c).ch));
    return out;
  }
  int CursorRow() { return app.screen().CursorRow(); }
  int CursorCol() { return app.screen().CursorCol(); }

  ScriptedKeys keys;

 private:
  PlainShellRunner plainShell_;

 public:
  Application app;
};

}  // namespace mosaikon
