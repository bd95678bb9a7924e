#include "extended/step_five.h"

#include <algorithm>
#include <array>
#include <functional>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/files/app_folder.h"
#include "common/files/id_list_file.h"
#include "common/files/replaced_file.h"
#include "common/files/staged_outputs.h"
#include "common/files/step_stagings.h"
#include "common/files/system_reason.h"
#include "common/threads/parallel_for.h"
#include "records/working_files.h"
#include "extended/kakudai_assembly.h"
#include "extended/package_file.h"
#include "extended/statistics_tables.h"
#include "records/statistics_layouts.h"

namespace kov {
namespace {

// The lists' progress is shown against this many ids.
constexpr std::size_t kListProgressScale = 2000;

int ListProgress(std::size_t count) { return static_cast<int>(std::min<std::size_t>(100, count * 100 / kListProgressScale)); }

}  // namespace

SubsetReport WriteSubsetTable(const StatisticsTable& source, const std::string& target_relative,
                              const std::vector<std::string>& ids) {
  SubsetReport report;
  report.source_missing = source.missing();
  std::unordered_map<std::string, std::size_t> copies;  // id -> how often the list holds it
  for (const std::string& id : ids) ++copies[id];
  ReplacedFile out(AppFile(target_relative));
  for (std::size_t n = 1; n <= source.RecordCount(); ++n) {
    std::string_view record = source.RecordBytes(n);
    auto it = copies.find(std::string(record.substr(0, source.layout().key_width)));
    if (it == copies.end()) continue;
    for (std::size_t c = 0; c < it->second; ++c) out.Write(record);
    report.records += it->second;
  }
  out.Commit();
  return report;
}

SubsetReport WriteSubsetTable(const std::string& source_relative, const std::string& target_relative,
                              const RecordLayout& layout, const std::vector<std::string>& ids) {
  StatisticsTable source(source_relative, layout);
  const LoadStatus status = source.Load();
  if (status.damaged) throw std::runtime_error(status.Text());
  return WriteSubsetTable(source, target_relative, ids);
}

SubsetReport HahaumaSubset(const std::vector<std::string>& dam_ids) {
  return WriteSubsetTable(kHahaumaFile, kHahaumaThisWeekFile, BloodStatLayout(), dam_ids);
}

SubsetReport KyosobaSubset(const std::vector<std::string>& horse_ids) {
  return WriteSubsetTable(kKyosobaFile, kKyosobaThisWeekFile, KyosobaLayout(), horse_ids);
}

std::string StepFiveReport::EndText() const {
  if (stopped) return kStepFiveStoppedText;
  if (not_written) return kStepFiveNotWrittenText;
  return notes.EndText(kStepFiveEndText, kStepFiveFailureLead);
}

std::string StepFiveReport::OutcomeLine() const {
  if (stopped)
    return std::string(kStepFiveStoppedText) + "ファイルは何も書き換えていません。入力ファイルを直してから⑤をもう一度押して下さい。";
  if (not_written)
    return std::string(kStepFiveNotWrittenText) + "今回の計算結果はどれも反映せず、前回のファイルをそのまま残しました。";
  if (!notes.HasFailures()) return kStepFiveEndText + NoticeCountText(notes.Notices().size());
  std::string line = "計算結果を反映しましたが、";
  if (!skipped_ids.empty())
    return line + std::to_string(skipped_ids.size()) + "頭の拡大構造体ファイルは作れませんでした（前回のまま）。";
  return line + "処理できなかった箇所が" + std::to_string(notes.Failures().size()) + "件あります。";
}

std::string StepFiveReport::Message() const { return notes.OutcomeMessage(OutcomeLine()); }

StepFiveReport RunStepFive(const WindowModelSets& model_sets, const StepFiveCallbacks& cb, std::size_t threads) {
  threads = std::max<std::size_t>(threads, 1);
  StepFiveReport report;
  auto text3 = [&](const std::string& t) { if (cb.text3) cb.text3(t); };
  auto bar3 = [&](int v) { if (cb.bar3) cb.bar3(std::clamp(v, 0, 100)); };
  auto bar4 = [&](int v) { if (cb.bar4) cb.bar4(std::clamp(v, 0, 100)); };
  // The status text at the end. A run that kept nothing leaves no bar full:
  // a full bar beside the stopped text would read as work done.
  auto end = [&] {
    if (report.stopped || report.not_written) {
      bar3(0);
      bar4(0);
    }
    text3(report.EndText());
  };

  text3(kStepFiveStartText);
  bar3(0);
  bar4(0);

  // Temporary files that a killed writer of this step's files left beside them.
  RemoveLeftoverTemps(AppFile(wf::kUmagotoExFolder), AnyTarget);
  RemoveLeftoverTempsOf({AppFile(kHahaumaThisWeekFile), AppFile(kKyosobaThisWeekFile)});

  // Everything the step writes is put in place together at its end, so that a
  // run that cannot write a file, or is stopped, leaves the previous run's files.
  std::optional<StagedOutputs> staging;
  try {
    staging.emplace(AppFolderRoot(), std::string(kStepFiveStaging.name));
  } catch (const std::exception& e) {
    report.stopped = true;
    report.notes.Failure(MessageOf(e));
    end();
    return report;
  }

  // Both lists are read before anything is written, so that a missing one
  // leaves every output as it was.
  std::vector<std::string> dam_ids;
  std::vector<std::string> list_problems;
  for (std::string_view list : {wf::kDamIds, wf::kHorseIds}) {
    const std::string path = AppFile(list);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      report.stopped = true;
      report.notes.Failure(path + " がありません。②の構造体処理を先に行って下さい。");
      end();
      return report;
    }
    try {
      (list == wf::kDamIds ? dam_ids : report.week_ids) = IdListFile::Read(path, path, list_problems);
    } catch (const std::exception& e) {
      report.stopped = true;
      report.notes.Failure(UnreadableText(path, ReasonOf(e)) + "。");
      end();
      return report;
    }
    bar3(ListProgress(list == wf::kDamIds ? dam_ids.size() : report.week_ids.size()));
  }
  for (const std::string& problem : list_problems) report.notes.Failure(problem);

  // Every table the horses share is read and checked before anything is
  // written: built from a damaged one, every extended file would be replaced
  // by a wrong one, so the step stops and the previous files stay.
  if (cb.process_events) cb.process_events();
  KakudaiProgress progress{cb.text3, bar3, cb.process_events};
  // The package's tables are read on threads of their own while this thread
  // reads the week's, with the window's progress.
  StatisticsTable hahauma(kHahaumaFile, BloodStatLayout());
  StatisticsTable kyosoba(kKyosobaFile, KyosobaLayout());
  CoderPackageTables coder_tables{{StatisticsTable(kKishuSeiseiFile, SeisekiLayout()), {}},
                                  {StatisticsTable(kChokyoSeiseiFile, SeisekiLayout()), {}},
                                  {StatisticsTable(kStallionFile, BloodStatLayout()), {}},
                                  nullptr};
  LoadStatus hahauma_status, kyosoba_status;
  // In the order their damage is told.
  const std::array<std::pair<StatisticsTable*, LoadStatus*>, 5> package = {
      std::pair{&hahauma, &hahauma_status}, std::pair{&kyosoba, &kyosoba_status},
      std::pair{&coder_tables.stallion.table, &coder_tables.stallion.status},
      std::pair{&coder_tables.kishu.table, &coder_tables.kishu.status},
      std::pair{&coder_tables.chokyo.table, &coder_tables.chokyo.status}};
  KakudaiTables tables;
  LoadStatus inputs;
  {
    std::vector<std::function<void()>> loading;
    for (const auto& loaded : package)
      loading.push_back([table = loaded.first, status = loaded.second] { *status = table->Load(); });
    loading.push_back([&] { coder_tables.models = PrepareSpeedFigureModels(model_sets); });
    RunBeside(threads, loading, [&] { inputs = tables.Load(progress, threads); });
  }
  // The speed pass names the missing ones itself.
  for (const auto& loaded : package)
    if (loaded.second->damaged) inputs.Append(*loaded.second);
  for (const std::string& problem : inputs.problems) report.notes.Failure(problem);
  if (inputs.damaged) {
    report.stopped = true;
    end();
    return report;
  }

  bool subset_failed = false;
  auto subset = [&](const StatisticsTable& source, const char* target, const std::vector<std::string>& ids,
                    std::size_t& records) {
    try {
      SubsetReport s = WriteSubsetTable(source, target, ids);
      records = s.records;
      if (s.source_missing)
        report.notes.Failure(AppFile(source.relative_name()) + " がありません。今週分の表は空にしました。");
    } catch (const std::exception& e) {
      report.notes.Failure(MessageOf(e));
      subset_failed = true;
    }
  };
  subset(hahauma, kHahaumaThisWeekFile, dam_ids, report.dam_subset_records);
  subset(kyosoba, kKyosobaThisWeekFile, report.week_ids, report.horse_subset_records);
  bar3(0);
  // The horses' figures read this week's subsets back: without them every
  // horse would be computed from an empty table, or last week's. The step
  // ends here, and nothing of it is put in place.
  if (subset_failed) {
    if (staging->Failed()) {
      const StagedOutputs::Outcome outcome = staging->Commit();
      report.not_written = !outcome.committed;
      if (!outcome.problems.empty()) report.notes.Failure(outcome.Message());
    } else {
      staging.reset();
      report.stopped = true;
    }
    text3(report.EndText());
    return report;
  }

  // Each horse is assembled, computed and written once. The coders' statistics
  // include this week's horse subset, written just above. The horses are
  // assembled and computed on worker threads, each with its own calculator
  // over the shared tables; what a horse tells, and bar 4's steps, are handed
  // over on this thread in list order, where its file is written.
  SpeedFigureCalculator speed(model_sets, std::move(coder_tables), SpeedFigureProgress{nullptr, bar4, cb.process_events});
  struct Worker {
    std::vector<int> bar4;  // of the horse being computed
    std::unique_ptr<SpeedFigureCalculator> speed;
  };
  std::vector<Worker> workers(threads);
  for (Worker& w : workers)
    w.speed = speed.ForAnotherThread(SpeedFigureProgress{nullptr, [&w](int v) { w.bar4.push_back(v); }, nullptr});
  auto completion_for = [&](std::size_t worker) -> KakudaiWorkerCompletion {
    Worker* w = &workers[worker];
    return [&, w](const std::string& id, std::vector<KakudaiKouzoutai>& records) -> std::function<void()> {
      w->bar4.clear();
      w->speed->ComputeHorse(id, records);
      SpeedFiguresReport told = std::exchange(w->speed->Report(), SpeedFiguresReport{});
      return [&, told = std::move(told), steps = std::move(w->bar4)] {
        for (int v : steps) bar4(v);
        speed.Report().pace_without_time += told.pace_without_time;
        speed.Report().notes.Append(told.notes);
        if (cb.process_events) cb.process_events();
      };
    };
  };
  KakudaiAssemblyReport assembly;
  try {
    assembly = ExpandKakudaiKouzoutai(report.week_ids, tables, progress, threads, completion_for);
  } catch (...) {
    // What no horse's own handling caught, on whichever thread, ends the step
    // as a failure: nothing of this run is put in place.
    report.not_written = true;
    report.notes.Failure("計算を続けられなくなりました（" + MessageOf(std::current_exception()) +
                         "）。今回の結果はどれも反映せず、前回のファイルをそのまま残しました。");
    text3(report.EndText());
    return report;
  }
  report.extended_files = assembly.files_written;
  report.extended_records = assembly.records_written;
  report.dropped_last_runs = assembly.dropped_ids;
  report.skipped_ids = assembly.skipped_ids;
  report.notes.Append(assembly.notes);
  report.pace_without_time = speed.Report().pace_without_time;
  report.notes.Append(speed.Report().notes);
  // The order check and the pace rule are the data's, handled as designed:
  // the operator is told, the step has done its work.
  if (report.pace_without_time > 0)
    report.notes.Notice("走破タイムと後半3ハロンのタイムが同じでペースを計算できない過去走が " +
                        std::to_string(report.pace_without_time) + " 件ありました。");

  const StagedOutputs::Outcome outcome = staging->Commit();
  report.not_written = !outcome.committed;
  if (!outcome.problems.empty()) report.notes.Failure(outcome.Message());
  end();
  return report;
}

}  // namespace kov
