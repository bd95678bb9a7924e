#pragma once
// The one step guard of the process: every step of every window (①, ②, the
// scratch pass, ④, ⑤, ⑥, the odds steps, the real-time steps, the history
// viewers) runs inside a MainStep, and no step starts while another one runs.
// The steps run on the window thread and let window events through (to
// repaint); a click in those moments would otherwise start a second step on
// the files the first one reads and writes.
//
//   if (MainStep::Refused()) return;
//   MainStep step;
//
// The main window installs hooks while it exists that keep its step buttons
// disabled while a MainStep lives.
#include <functional>
#include <string_view>

namespace kov {

inline constexpr std::string_view kStepRunningRefusal = "ほかの処理を実行中です。終わってからもう一度押して下さい。";

void InstallMainStepHooks(std::function<void()> begin, std::function<void()> end);  // empty: none

class MainStep {
 public:
  MainStep();
  ~MainStep();
  MainStep(const MainStep&) = delete;
  MainStep& operator=(const MainStep&) = delete;

  // True while a step runs.
  static bool Running();
  // True, once the operator is told, when a step runs: the caller starts nothing.
  static bool Refused();

 private:
  std::function<void()> end_;
};

}  // namespace kov
