#pragma once
#include <string>

#include "screen/screen.h"

namespace mosaikon {

// Gives the terminal to a program for as long as it runs, then takes it back for curses.
// The caller puts back what it sent past curses (the cursor shape) before, and draws
// everything anew after.
class ShellHandOver {
 public:
  // screen, when given, holds the lines put up for the shell above its cursor.
  explicit ShellHandOver(const Screen* screen) : screen_(screen) {}
  void Run(const std::string& program);

 private:
  const Screen* screen_;
};

}  // namespace mosaikon
