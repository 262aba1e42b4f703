#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace mosaikon {

// Changes made to the terminal, undone in reverse order when destroyed, also when set-up
// fails halfway. Steps may use what they were pushed by: an owner declares the stack after
// those, so that it is destroyed, and its steps run, before them.
class RestoreStack {
 public:
  RestoreStack() { steps_.reserve(16); }
  RestoreStack(const RestoreStack&) = delete;
  RestoreStack& operator=(const RestoreStack&) = delete;
  ~RestoreStack() {
    while (!steps_.empty()) {
      auto step = std::move(steps_.back());
      steps_.pop_back();
      step();
    }
  }
  void Push(std::function<void()> step) { steps_.push_back(std::move(step)); }

 private:
  std::vector<std::function<void()>> steps_;
};

}  // namespace mosaikon
