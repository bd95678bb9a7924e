#pragma once
// The main window's step guard as windows of other steps reach it: while a
// MainStep lives, the main window's step buttons stay disabled, so that no
// second step is started on the same files while this one lets window events
// through. The main window installs the hooks while it exists; without them a
// MainStep does nothing.
#include <functional>

namespace kov {

void InstallMainStepHooks(std::function<void()> begin, std::function<void()> end);  // empty: none

class MainStep {
 public:
  MainStep();
  ~MainStep();
  MainStep(const MainStep&) = delete;
  MainStep& operator=(const MainStep&) = delete;

 private:
  std::function<void()> end_;
};

}  // namespace kov
