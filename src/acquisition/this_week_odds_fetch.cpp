#include "acquisition/this_week_odds_fetch.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/data_service_messages.h"
#include "acquisition/delivered_record_check.h"
#include "common/files/app_folder.h"
#include "common/files/replaced_file.h"
#include "common/files/system_reason.h"
#include "common/text/numbers.h"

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
  std::map<std::string, int64_t> delivered_from;  // records per file the service named
  int64_t kept = 0;                               // records written to the new files
  hooks.on_record_from = [&](const std::string& record, const std::string& file_name) {
    const int64_t in_file = ++delivered_from[file_name];
    // An odds line file holds one record per line: a record the service could
    // not frame would break the lines after it.
    if (const std::string fault = DeliveredLineFault(record); !fault.empty()) {
      result.notes.Notice((file_name.empty() ? std::string("データサービス") : file_name) + " の " +
                          IntText(static_cast<long long>(in_file)) + " 件目の" + DeliveredRecordLabel(record) +
                          "は" + fault + "。保存しませんでした。");
      return;
    }
    std::string_view kind = RecordKind(record);
    for (auto& [wanted, file] : staged)
      if (kind == wanted) {
        file->Write(record);
        ++kept;
      }
  };
  result.session = RunFetchSession(opener, plan, hooks, result.notes);
  if (result.Complete() && kept == 0) {
    // A session without one odds record (its odds parts missing, empty or
    // only damaged lines) is nothing to read: last time's odds are worth
    // more than empty files.
    result.notes.Failure(std::string(kNoDataText));
    result.session.outcome = FetchOutcome::kNoData;
  }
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

std::string OddsFetchEndText(const OddsFetchResult& result, const std::string& name) {
  // A fetch that did not read to its end says so: its files are last time's.
  if (!result.Complete()) return name + "取得中断。前回のオッズファイルはそのままです。";
  return result.notes.EndText(name + "取得完了", name + "取得で");
}

std::string OddsFetchMessage(const OddsFetchResult& result, const std::string& name) {
  if (!result.Complete()) return result.notes.OutcomeMessage(OddsFetchEndText(result, name));
  // Read to its end, the fetch has put its files in place, with what it could keep.
  if (result.notes.HasFailures())
    return result.notes.OutcomeMessage(name + "取得で処理できなかったことがあります。オッズファイルは取得できた分で置き換えました。");
  return result.notes.OutcomeMessage(name + "取得完了。オッズファイルを今回の取得で置き換えました。保存しなかったレコードなどがあります。");
}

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
