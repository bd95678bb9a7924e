#include "app/interrupted_steps.h"

#include "common/files/staged_outputs.h"

namespace kov {

std::string StepFinishedText(const StepStaging& step) {
  return "前回の" + std::string(step.mark) + "の書き込みが途中で終わっていたため、完了させました。";
}

std::string StepUndoneText(const StepStaging& step) {
  const std::string mark(step.mark);
  return "前回の" + mark + "の書き込みが途中で終わっていたため、取り消しました。前のファイルがそのまま残っています。" + mark +
         "をもう一度行って下さい。";
}

void SettleInterruptedSteps(const std::filesystem::path& root, StepNotes& notes) {
  for (const StepStaging& step : kStepStagings) {
    const std::string name(step.name);
    const StagedOutputs::Leftover left = StagedOutputs::LeftBy(root, name);
    if (left == StagedOutputs::Leftover::kNone) continue;
    StagedOutputs::Recover(root, name);
    notes.Notice(left == StagedOutputs::Leftover::kPastCommit ? StepFinishedText(step) : StepUndoneText(step));
  }
}

}  // namespace kov
