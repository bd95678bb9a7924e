#include "presentation/main_step.h"

#include <utility>

namespace kov {
namespace {

std::function<void()>& BeginHook() {
  static std::function<void()> hook;
  return hook;
}
std::function<void()>& EndHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void InstallMainStepHooks(std::function<void()> begin, std::function<void()> end) {
  BeginHook() = std::move(begin);
  EndHook() = std::move(end);
}

// The end hook is taken at the start, so that a step ends on the window it began on.
MainStep::MainStep() {
  if (BeginHook() && EndHook()) {
    BeginHook()();
    end_ = EndHook();
  }
}

MainStep::~MainStep() {
  if (end_) end_();
}

}  // namespace kov
