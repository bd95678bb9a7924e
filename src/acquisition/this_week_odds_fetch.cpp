#include "acquisition/this_week_odds_fetch.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/files/app_folder.h"
#include "common/files/replaced_file.h"
#include "common/files/system_reason.h"

namespace kov {
namespace {

struct LineFileOfKind {
  const char* kind;
  const char* file;
};

OddsFetchResult FetchOddsLineFiles(const FetchOpener& opener, const FetchPlan& plan,
                                   const std::vector<LineFileOfKind>& targets,
                                   const std::function<void(StepNotes&)>& show_progress) {
  OddsFetchResult result;
  // New files that a killed fetch left behind are of no use to anyone.
  RemoveLeftoverTemps(AppFolder.empty() ? "." : AppFolder, [&targets](std::string_view name) {
    for (const LineFileOfKind& target : targets)
      if (name == target.file) return true;
    return false;
  });
  std::vector<std::pair<std::string, std::unique_ptr<ReplacedFile>>> staged;
  try {
    for (const LineFileOfKind& target : targets)
      staged.emplace_back(target.kind,
                          std::make_unique<ReplacedFile>(AppFile(target.file), ReplacedFile::Sync::kBeforeReplace));
  } catch (const std::runtime_error& e) {
    result.notes.Failure(MessageOf(e));
    result.session.outcome = FetchOutcome::kWriteFailed;
    return result;
  }

  FetchHooks hooks;
  hooks.show_progress = show_progress;
  hooks.on_record = [&staged](const std::string& record) {
    std::string_view kind = RecordKind(record);
    for (auto& [wanted, file] : staged)
      if (kind == wanted) file->Write(record);
  };
  result.session = RunFetchSession(opener, plan, hooks, result.notes);
  if (!result.Complete()) return result;
  std::vector<ReplacedFile*> files;
  for (auto& entry : staged) files.push_back(entry.second.get());
  try {
    CommitTogether(files);
  } catch (const std::runtime_error& e) {
    result.notes.Failure(MessageOf(e));
    result.session.outcome = FetchOutcome::kWriteFailed;
  }
  return result;
}

}  // namespace

OddsFetchResult FetchThisWeekOdds(const FetchOpener& opener, const std::function<void(StepNotes&)>& show_progress) {
  return FetchOddsLineFiles(opener, OddsFetchPlan(),
                            {{"O2", "O2THISWEEKN.dat"}, {"O4", "O4THISWEEKN.dat"}, {"O5", "O5THISWEEKN.dat"}},
                            show_progress);
}

OddsFetchResult FetchThisWeekTrifectaOdds(const FetchOpener& opener,
                                          const std::function<void(StepNotes&)>& show_progress) {
  return FetchOddsLineFiles(opener, TrifectaOddsFetchPlan(), {{"O6", "O6THISWEEKN.dat"}}, show_progress);
}

}  // namespace kov
