#include "extended/day_before_fix.h"

#include <filesystem>
#include <optional>
#include <unordered_map>

#include "common/files/app_folder.h"
#include "common/files/checked_records.h"
#include "common/files/system_reason.h"
#include "common/text/fixed_field.h"
#include "common/files/id_list_file.h"
#include "records/jv_fields.h"
#include "common/text/numbers.h"
#include "common/files/replaced_file.h"
#include "common/files/staged_outputs.h"
#include "common/files/step_stagings.h"
#include "records/working_files.h"
#include "extended/package_file.h"

namespace kov {
namespace {

// SeRecord fields the fix reads and sets.
constexpr ByteField kFutanjuryou{288, 3};
constexpr ByteField kFutanjuryouBefore{291, 3};
constexpr ByteField kKishuCode{296, 5};
constexpr ByteField kKishuCodeBefore{301, 5};
constexpr ByteField kKishuName{306, 8};
constexpr ByteField kKishuNameBefore{314, 8};
constexpr ByteField kBataijuu{324, 3};
constexpr ByteField kTimeDiff{531, 4};
// RaRecord and HrRecord fields.
constexpr ByteField kDataKubun{2, 1};
constexpr ByteField kTenkoCD{887, 1};
constexpr ByteField kShibaBabaCD{888, 1};
constexpr ByteField kDirtBabaCD{889, 1};

// Year MonthDay JyoCD RaceNum of an RA or HR image, bytes as they are.
std::string RaceKeyOf(std::string_view image) { return RaceKey(RaceIdOfRecord(image)); }

// A field read as a number: the value of its leading digits (blanks skipped).
bool NumberIsZero(std::string_view image, ByteField f) { return Val(FieldBytes(image, f)) == 0; }

// The records of a per-horse file, checked: whole SE records with CR LF, all
// of horse `id`. False (with the failure in `notes`) when the file must be
// left as it is; a missing file is no records.
bool ReadHorseRuns(const std::string& path, const std::string& id, std::vector<std::string>& runs, StepNotes& notes) {
  CheckedRecords checked = ReadCheckedRecords(path, path, SeRecordForm());  // throws for what is no file
  runs = std::move(checked.records);
  for (const std::string& run : runs)
    if (FieldBytes(run, se_at::KettoNum) != id) {
      checked.problems.push_back(path + " に別の馬 " + std::string(FieldBytes(run, se_at::KettoNum)) + " のレコードがあります。");
      break;
    }
  if (checked.problems.empty()) return true;
  for (std::string& problem : checked.problems) notes.Failure(std::move(problem) + "前日固定せず、そのままにしました。");
  return false;
}

void SetRaceCodes(std::string& race) {
  for (ByteField f : {kTenkoCD, kShibaBabaCD, kDirtBabaCD}) race[f.offset] = '1';
}

}  // namespace

void FixZenjitsuEntry(std::string& entry, const std::string* previous) {
  if (!NumberIsZero(entry, kKishuCodeBefore)) {
    CopyFieldBytes(entry, kKishuCode, FieldBytes(entry, kKishuCodeBefore));
    CopyFieldBytes(entry, kKishuName, FieldBytes(entry, kKishuNameBefore));
  }
  if (!NumberIsZero(entry, kFutanjuryouBefore)) CopyFieldBytes(entry, kFutanjuryou, FieldBytes(entry, kFutanjuryouBefore));
  SetFieldText(entry, kTimeDiff, "0000");
  if (previous)
    CopyFieldBytes(entry, kBataijuu, FieldBytes(*previous, kBataijuu));
  else
    SetFieldText(entry, kBataijuu, "440");
}

FixUmagotoReport FixZenjitsuUmagoto() {
  FixUmagotoReport report;
  RemoveLeftoverTemps(AppFile(wf::kUmagotoFolder), AnyTarget);
  const std::string list = AppFile(wf::kHorseIds);
  std::vector<std::string> ids;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(list, ec)) {
    report.list_missing = true;
    report.notes.Failure(list + " がありません。馬ごとのファイルは前日固定しませんでした。");
    return report;
  }
  std::vector<std::string> list_problems;
  try {
    ids = IdListFile::Read(list, list, list_problems);
  } catch (const std::exception& e) {
    report.list_missing = true;
    report.notes.Failure(UnreadableText(list, ReasonOf(e)) + "。馬ごとのファイルは前日固定しませんでした。");
    return report;
  }
  report.notes.AddFailures(list_problems);
  report.horses = ids.size();
  std::vector<std::string> runs;
  for (const std::string& id : ids) {
    try {
      const std::string path = AppFile(UmagotoFile(id));
      if (!ReadHorseRuns(path, id, runs, report.notes)) {
        report.skipped_ids.push_back(id);
        continue;
      }
      if (runs.empty()) continue;
      const std::size_t n = runs.size();
      FixZenjitsuEntry(runs[n - 1], n >= 2 ? &runs[n - 2] : nullptr);
      ReplacedFile out(path);
      for (const std::string& run : runs) out.Write(run);
      out.Commit();
      ++report.files_fixed;
    } catch (const std::invalid_argument&) {
      report.notes.Failure("ファイル名にできない馬番号 \"" + id + "\" は飛ばしました。");
      report.skipped_ids.push_back(id);
    } catch (const std::exception& e) {
      report.notes.Failure(std::string(MessageOf(e)) + "。前日固定せず、そのままにしました。");
      report.skipped_ids.push_back(id);
    }
  }
  return report;
}

DayBeforeRaceInputs ReadDayBeforeRaceInputs() {
  DayBeforeRaceInputs inputs;
  // Every part of the race file counts: a cut or garbled record would be
  // written back with codes set at the wrong bytes, so the fix stops.
  auto read = [&inputs](std::string_view relative, const RecordForm& form) {
    try {
      CheckedRecords checked = ReadCheckedRecords(AppFile(relative), AppFile(relative), form);
      if (!checked.problems.empty()) inputs.damaged = true;
      for (std::string& problem : checked.problems) inputs.notes.Failure(std::move(problem));
      return checked;
    } catch (const std::exception& e) {
      inputs.damaged = true;
      inputs.notes.Failure(MessageOf(e));
      return CheckedRecords{};
    }
  };
  CheckedRecords races = read(wf::kRaSorted, RaRecordForm());
  if (inputs.damaged) return inputs;
  if (races.records.empty()) {
    inputs.race_file_missing = true;
    inputs.notes.Failure(AppFile(wf::kRaSorted) + " がないか空です。レースは前日固定しませんでした。");
    return inputs;
  }
  inputs.races = std::move(races.records);
  inputs.results_mode = inputs.races.back()[kDataKubun.offset] == '7';
  // The payouts name the races the prediction and its viewers look up.
  if (inputs.results_mode) inputs.payouts = read(wf::kHrThisWeek, HrRecordForm()).records;
  return inputs;
}

FixRaceReport FixZenjitsuRace(const std::function<void(int)>& progress) {
  RemoveLeftoverTempsOf({AppFile(wf::kRaSorted), AppFile(wf::kRaceKeyList)});
  return FixZenjitsuRace(ReadDayBeforeRaceInputs(), progress);
}

FixRaceReport FixZenjitsuRace(const DayBeforeRaceInputs& inputs, const std::function<void(int)>& progress) {
  FixRaceReport report;
  report.notes = inputs.notes;
  report.race_file_missing = inputs.race_file_missing;
  report.damaged = inputs.damaged;
  report.results_mode = inputs.results_mode;
  if (inputs.damaged || inputs.race_file_missing) return report;
  std::vector<std::string> races = inputs.races;
  const std::size_t r = races.size();
  auto each_race = [&](auto&& fix) {
    for (std::size_t i = 0; i < r; ++i) {
      fix(races[i]);
      if (progress) progress(static_cast<int>((i + 1) * 100 / r));
    }
  };
  try {
    ReplacedFile out(AppFile(wf::kRaSorted));
    if (report.results_mode) {
      std::unordered_map<std::string, std::size_t> paid;  // key -> payout records
      ReplacedFile keys(AppFile(wf::kRaceKeyList));
      for (const std::string& payout : inputs.payouts) {
        std::string key = RaceKeyOf(payout);
        keys.Write(IdListLine(key));
        ++paid[key];
      }
      each_race([&](std::string& race) {
        if (paid.count(RaceKeyOf(race))) {
          SetRaceCodes(race);
          ++report.races_fixed;
        }
      });
      for (const std::string& race : races) out.Write(race);
      CommitTogether({&out, &keys});
      report.race_keys = inputs.payouts.size();
    } else {
      each_race([&](std::string& race) {
        if (race[kDataKubun.offset] == '1') {
          SetRaceCodes(race);
          ++report.races_fixed;
        }
      });
      for (const std::string& race : races) out.Write(race);
      out.Commit();
    }
    report.ran = true;
  } catch (const std::exception& e) {
    report.notes.Failure(MessageOf(e));
    report.races_fixed = 0;
    report.race_keys = 0;
  }
  return report;
}

std::string DayBeforeFixReport::EndText() const {
  return notes.BoardText(kDayBeforeFixEndText, stopped       ? kDayBeforeFixStoppedText
                                               : not_written ? kDayBeforeFixNotWrittenText
                                                             : kDayBeforeFixIncompleteText);
}

std::string DayBeforeFixReport::OutcomeLine() const {
  if (stopped) return std::string(kDayBeforeFixStoppedText) + "入力ファイルを直してから④をもう一度押して下さい。";
  if (not_written)
    return std::string(kDayBeforeFixNotWrittenText) + "今回の前日固定はどれも反映せず、前回のファイルをそのまま残しました。";
  if (!notes.HasFailures()) return kDayBeforeFixEndText;
  std::string line;
  if (horses.list_missing)
    line += "馬ごとのファイルは前日固定しませんでした（前回のまま）。";
  else if (!horses.skipped_ids.empty())
    line += "前日固定は" + std::to_string(horses.skipped_ids.size()) + "頭について行えませんでした（前回のまま）。";
  if (races.race_file_missing)
    line += "レースは前日固定しませんでした。";
  else if (!races.ran)
    line += "レースの前日固定は書き込めず、前回のままです。";
  if (line.empty()) return kDayBeforeFixIncompleteText;
  // What was fixed all the same, so that the operator knows what to run again.
  const bool horses_fixed = !horses.list_missing && horses.files_fixed > 0;
  const std::string fixed_horses = horses.skipped_ids.empty() ? "馬ごとのファイル" : "ほかの馬";
  if (horses_fixed && races.ran) return line + fixed_horses + "とレースは前日固定しました。";
  if (horses_fixed) return line + fixed_horses + "は前日固定しました。";
  if (races.ran) return line + "レースは前日固定しました。";
  return line;
}

std::string DayBeforeFixReport::Message() const { return notes.OutcomeMessage(OutcomeLine()); }

DayBeforeFixReport RunDayBeforeFix(const std::function<void(int)>& progress) {
  DayBeforeFixReport report;
  RemoveLeftoverTempsOf({AppFile(wf::kRaSorted), AppFile(wf::kRaceKeyList)});
  const DayBeforeRaceInputs inputs = ReadDayBeforeRaceInputs();
  if (inputs.damaged) {
    report.stopped = true;
    report.races.damaged = true;
    report.races.notes = inputs.notes;
    report.notes = inputs.notes;
    RemoveLeftoverTemps(AppFile(wf::kUmagotoFolder), AnyTarget);
    return report;
  }
  // The horses' files and the race files are put in place together at the
  // end, also across a kill; a file that failed keeps its previous content.
  std::optional<StagedOutputs> staging;
  try {
    staging.emplace(AppFolderRoot(), std::string(kDayBeforeFixStaging.name));
  } catch (const std::exception& e) {
    report.stopped = true;
    report.notes.Failure(MessageOf(e));
    return report;
  }
  report.horses = FixZenjitsuUmagoto();
  report.races = FixZenjitsuRace(inputs, progress);
  // Races that were not written leave the bar empty, not full.
  if (!report.races.ran && progress) progress(0);
  report.notes.Append(report.horses.notes);
  report.notes.Append(report.races.notes);
  const StagedOutputs::Outcome outcome = staging->CommitWritten();
  if (!outcome.problems.empty()) report.notes.Failure(outcome.Message());
  if (!outcome.committed && outcome.files == 0) {
    report.not_written = true;
    if (progress) progress(0);
  }
  return report;
}

}  // namespace kov
