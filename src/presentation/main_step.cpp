#include "presentation/main_step.h"

#include <string>
#include <utility>

#include "presentation/user_notice.h"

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

// Steps run on the window thread alone.
int running_steps = 0;

}  // namespace

void InstallMainStepHooks(std::function<void()> begin, std::function<void()> end) {
  BeginHook() = std::move(begin);
  EndHook() = std::move(end);
}

// The end hook is taken at the start, so that a step ends on the window it began on.
MainStep::MainStep() {
  ++running_steps;
  if (BeginHook() && EndHook()) {
    BeginHook()();
    end_ = EndHook();
  }
}

MainStep::~MainStep() {
  if (end_) end_();
  --running_steps;
}

bool MainStep::Running() { return running_steps > 0; }

bool MainStep::Refused() {
  if (!Running()) return false;
  Messages().Show(std::string(kStepRunningRefusal), MessageKind::kNotice);
  return true;
}

}  // namespace kov
