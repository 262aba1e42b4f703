#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "editor/application.h"
#include "platform/plain_shell_runner.h"
#include "screen/keyboard.h"

namespace mosaikon::dialog_test {

// A key script that lets the test look at the screen each time the dialog takes a key: the
// dialog's page is only on screen while it waits.
class WatchedKeys : public KeySource {
 public:
  void Push(std::initializer_list<KeyCode> keys) { keys_.insert(keys_.end(), keys); }
  void Type(std::string_view text) {
    for (unsigned char c : text) keys_.push_back(c);
  }
  size_t Pending() const { return keys_.size(); }
  void Clear() { keys_.clear(); }
  // Called with the number of keys taken so far, just before the next one is taken.
  std::function<void(size_t)> beforeRead;

  bool KeyReady() override { return !keys_.empty(); }
  void WaitKey() override {
    if (keys_.empty()) throw InputClosed();
  }
  KeyCode ReadKey() override {
    WaitKey();
    if (beforeRead) beforeRead(taken_);
    ++taken_;
    const KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
  }

 private:
  std::deque<KeyCode> keys_;
  size_t taken_ = 0;
};

// Records the programs it is asked to run and stands for the user's session in between.
class RecordingShell : public ShellRunner {
 public:
  void RunShell(const std::string& program) override {
    programs.push_back(program);
    if (during) during();
  }
  std::vector<std::string> programs;
  std::function<void()> during;
};

// A fresh editor after start-up, for calling one dialog directly.
class DialogFixture : public ::testing::Test {
 protected:
  DialogFixture() { app.Startup(); }

  ScreenCell Cell(int row, int col) const { return screen().CellAt(row, col); }
  std::string Text(int row, int col, size_t length) const {
    std::string out;
    for (size_t i = 0; i < length; ++i) {
      out.push_back(static_cast<char>(Cell(row, col + static_cast<int>(i)).ch));
    }
    return out;
  }
  // True when count cells from (row, col) all have attr.
  bool AttrRun(int row, int col, int count, uint8_t attr) const {
    for (int i = 0; i < count; ++i) {
      if (Cell(row, col + i).attr != attr) return false;
    }
    return true;
  }
  // Every cell of rows 1-24 different from its neighbours, so nothing moved goes unseen.
  void PaintPicture() {
    for (int r = 1; r <= 24; ++r) {
      for (int c = 1; c <= kScreenCols; ++c) {
        auto& cell = app.screen().CellAt(r, c);
        cell.ch = static_cast<uint8_t>(0x21 + (r * 7 + c) % 200);
        cell.attr = static_cast<uint8_t>((r * 13 + c * 3) & 0xFF);
      }
    }
  }
  const Screen& screen() const { return const_cast<Application&>(app).screen(); }

  WatchedKeys keys;
  RecordingShell shell;
  Application app{keys, shell};
  Keyboard keyboard{keys};
};

}  // namespace mosaikon::dialog_test
