#include "extended/kakudai_assembly.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "common/files/app_folder.h"
#include "common/files/system_reason.h"
#include "common/text/cp932.h"
#include "records/jv_fields.h"
#include "common/text/numbers.h"
#include "common/files/staged_outputs.h"
#include "records/working_files.h"
#include "common/threads/ordered_work.h"
#include "common/threads/parallel_for.h"
#include "extended/package_file.h"
#include "records/statistics_layouts.h"
#include "extended/statistics_tables.h"

namespace kov {
namespace {

// Offsets in the stored UmRecord.
constexpr std::size_t kUmKettoNum = 11;
constexpr std::size_t kUmKetto3 = 204;  // 14 entries of HanshokuNum 10, Bamei 36
constexpr std::size_t kKetto3EntryLength = 46;

std::string_view Bytes(std::string_view image, std::size_t offset, std::size_t width) {
  return image.substr(offset, width);
}

// The records of a working file of this week, checked for their kind, their
// CR LF and the digits of their ids. Damage is told in `status`; a missing
// file gives no records and is named.
std::vector<std::string> ReadWeekRecords(std::string_view relative, const RecordForm& form, LoadStatus& status) {
  CheckedRecords checked;
  try {
    checked = ReadCheckedRecords(AppFile(relative), AppFile(relative), form);
  } catch (const FileError& e) {
    // There but unreadable: every horse would be built without it, so it is damage that stops the step.
    status.AddDamage(std::string(e.what()) + "。");
    return {};
  }
  // An empty file, like a missing one, leaves every horse without what it
  // holds: the step goes on, as it does without the file, and says so.
  if (checked.missing)
    status.Add(AppFile(relative) + " がありません。");
  else if (checked.file_length == 0)
    status.Add(AppFile(relative) + " にレコードがありません。");
  for (std::string& problem : checked.problems) status.AddDamage(std::move(problem));
  return std::move(checked.records);
}

// The jockey field a KsRecord offset names.
std::string_view JockeyField(const KsRow& row, std::size_t source_offset) {
  switch (source_offset) {
    case ks_at::KishuBirthDate.offset: return row.KishuBirthDate;
    case ks_at::KishuSexCD.offset: return row.KishuSexCD;
    case ks_at::KishuShikakuCD.offset: return row.KishuShikakuCD;
    case ks_at::KishuShotaiChiku.offset: return row.KishuShotaiChiku;
  }
  throw std::logic_error("no such jockey field");
}

std::string NotAFileNameText(const std::string& id) {
  return "ファイル名にできない馬番号 \"" + id + "\" は飛ばしました。";
}

const std::string& UnknownSanchi() {
  static const std::string text = EncodeCp932("不明");
  return text;
}

}  // namespace

std::string KakudaiRaceKey(std::string_view image) {
  const RaceId16 id = RaceIdOfRecord(image);
  return id.JyoCD + id.Year + id.MonthDay + id.RaceNum;
}

std::string DamFoalOrderCode(const StatisticsTable& hnsk, std::string_view um_image) {
  return FoalOrderCode(hnsk, Bytes(um_image, kUmKetto3 + kKetto3EntryLength, 10), Bytes(um_image, kUmKettoNum, 10));
}

KakudaiTables::KakudaiTables() : hnsk_(kHnskFile, HnskLayout()) {}

void KakudaiTables::AddHorse(std::string um_image, std::string dam_foal_order_code) {
  horses_.push_back({std::move(um_image), std::move(dam_foal_order_code)});
  last_horse_[std::string(Bytes(horses_.back().image, kUmKettoNum, 10))] = horses_.size() - 1;
}

void KakudaiTables::AddRace(std::string ra_image) {
  races_.push_back(std::move(ra_image));
  last_race_[KakudaiRaceKey(races_.back())] = races_.size() - 1;
}

LoadStatus KakudaiTables::Load(const KakudaiProgress& progress, std::size_t threads) {
  horses_.clear();
  last_horse_.clear();
  races_.clear();
  last_race_.clear();

  // The tables are read side by side; the horses are added on this thread,
  // which shows the progress. What each read tells comes in the same order.
  LoadStatus hnsk_status, um_status, hn_status, ks_status, ra_status;
  std::vector<std::string> records;
  RunBeside(threads,
            {[&] { hnsk_status = hnsk_.Load(); }, [&] { hn_status = hn_.Load(); }, [&] { ks_status = ks_.Load(); },
             [&] {
               for (std::string& r : ReadWeekRecords(wf::kRaSorted, RaRecordForm(), ra_status)) AddRace(std::move(r));
             }},
            [&] { records = ReadWeekRecords(wf::kUmSorted, UmRecordForm(), um_status); });
  for (std::size_t k = 0; k < records.size(); ++k) {
    std::string code = DamFoalOrderCode(hnsk_, records[k]);
    if (progress.text) progress.text(code);
    if (progress.bar) progress.bar(static_cast<int>((k + 1) * 100 / records.size()));
    AddHorse(std::move(records[k]), std::move(code));
  }
  LoadStatus status;
  for (LoadStatus* part : {&hnsk_status, &um_status, &hn_status, &ks_status, &ra_status}) status.Append(*part);
  return status;
}

const KakudaiTables::HorseRow* KakudaiTables::FindHorse(std::string_view ketto_num) const {
  auto it = last_horse_.find(std::string(ketto_num));
  return it == last_horse_.end() ? nullptr : &horses_[it->second];
}

const std::string* KakudaiTables::FindRace(std::string_view race_key) const {
  auto it = last_race_.find(std::string(race_key));
  return it == last_race_.end() ? nullptr : &races_[it->second];
}

std::vector<KakudaiKouzoutai> AssembleKakudaiRecords(const std::vector<std::string>& runs, const KakudaiTables& tables) {
  std::vector<KakudaiKouzoutai> records;
  if (runs.empty()) return records;

  // The horse: the KettoNum of the first run on a JRA course (01..10), else of
  // the last run; every run of the file carries the same one.
  auto on_jra_course = [](const std::string& run) {
    std::string_view jyo = FieldBytes(run, se_at::JyoCD);
    return jyo >= "01" && jyo <= "10";
  };
  auto reached = std::find_if(runs.begin(), runs.end(), on_jra_course);
  const std::string& horse_run = reached == runs.end() ? runs.back() : *reached;
  const KakudaiTables::HorseRow* horse = tables.FindHorse(FieldBytes(horse_run, se_at::KettoNum));

  // The horse values, the same for every run.
  KakudaiKouzoutai horse_part;
  for (const kakudai::CopiedField& f : kakudai::kCopiedFields)
    if (f.source == kakudai::Source::kHorse) {
      if (horse)
        CopyFieldBytes(horse_part.MutableImage(), f.dest, Bytes(horse->image, f.source_offset, f.dest.width));
      else
        horse_part.Set(f.dest, "");
    }
  horse_part.Set(kakudai::DamFoalOrderCode, horse ? horse->dam_foal_order_code : "");
  for (const kakudai::PedigreeGroup& g : kakudai::kPedigreeGroups) {
    const std::size_t entry = kUmKetto3 + kKetto3EntryLength * static_cast<std::size_t>(g.ketto3_entry);
    const HnRow* hn = horse ? tables.Breeding().FindLast(Bytes(horse->image, entry, 10)) : nullptr;
    horse_part.Set(g.HanshokuNum(), hn ? std::string_view(hn->HanshokuNum) : std::string_view("00000000"));
    horse_part.Set(g.BirthYear(), hn ? std::string_view(hn->BirthYear) : std::string_view("0000"));
    horse_part.Set(g.Sanchi(), hn ? hn->Sanchi : UnknownSanchi());
    if (g.name_is_set) {
      if (horse)
        CopyFieldBytes(horse_part.MutableImage(), g.Bamei(), Bytes(horse->image, entry + 10, 36));
      else
        horse_part.Set(g.Bamei(), "");
    }
  }

  records.reserve(runs.size());
  for (const std::string& run : runs) {
    KakudaiKouzoutai record = horse_part;
    const std::string* race = tables.FindRace(KakudaiRaceKey(run));
    // The jockey is looked up for a run whose race is known, as its master data
    // belong with the race fields.
    const KsRow* jockey = race ? tables.Jockeys().FindLast(FieldBytes(run, se_at::KishuCode)) : nullptr;
    std::string& image = record.MutableImage();
    for (const kakudai::CopiedField& f : kakudai::kCopiedFields) {
      switch (f.source) {
        case kakudai::Source::kRun:
          CopyFieldBytes(image, f.dest, Bytes(run, f.source_offset, f.dest.width));
          break;
        case kakudai::Source::kRace:
          if (race)
            CopyFieldBytes(image, f.dest, Bytes(*race, f.source_offset, f.dest.width));
          else
            record.Set(f.dest, "");
          break;
        case kakudai::Source::kJockey:
          record.Set(f.dest, jockey ? JockeyField(*jockey, f.source_offset) : std::string_view());
          break;
        case kakudai::Source::kHorse:
          break;  // set above
      }
    }
    record.Set(kakudai::Reserved43, "");
    record.Set(kakudai::MarketBlock, "");
    records.push_back(std::move(record));
  }
  return records;
}

namespace {
// A date of eight characters as one number; one that is not all digits reads as 0.
long long DateNumber(std::string_view date) {
  bool digits = date.size() == 8 && std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? std::stoll(std::string(date)) : 0;
}

long long MakeDateOf(const KakudaiKouzoutai& record) { return DateNumber(record.Get(kakudai::MakeDate)); }

long long RaceDateOf(const KakudaiKouzoutai& record) {
  return DateNumber(record.Get(kakudai::RaceDate));
}
}  // namespace

bool LastRunOrderCheck(std::vector<KakudaiKouzoutai>& records) {
  const std::size_t n = records.size();
  if (n < 2) return false;
  const KakudaiKouzoutai& last = records[n - 1];
  const KakudaiKouzoutai& before = records[n - 2];
  // A record created earlier than the one before it is a stale second delivery
  // only when its race is not a later one: a past run delivered again after
  // this week's entry leaves this week's run last, and it stays.
  if (MakeDateOf(last) < MakeDateOf(before) && RaceDateOf(last) <= RaceDateOf(before)) {
    records.pop_back();
    return true;
  }
  return false;
}

KakudaiAssemblyReport ExpandKakudaiKouzoutai(const std::vector<std::string>& week_ids, const KakudaiProgress& progress,
                                             const KakudaiCompletion& complete) {
  if (progress.process_events) progress.process_events();
  KakudaiTables tables;
  LoadStatus status = tables.Load(progress);
  KakudaiAssemblyReport report = ExpandKakudaiKouzoutai(week_ids, tables, progress, complete);
  StepNotes notes;
  notes.AddFailures(status.problems);
  notes.Append(report.notes);
  report.notes = std::move(notes);
  return report;
}

namespace {

// One runner as built and completed, waiting to be written.
struct BuiltHorse {
  bool not_reached = false;  // not built: a file of the step could not be written
  bool to_write = false;
  bool skipped = false;
  bool dropped_last = false;
  std::vector<KakudaiKouzoutai> records;
  StagedOutputs::AheadFile file;  // the horse's file, when written ahead by its worker
  StepNotes notes;              // the assembly's, in the order the loop tells them
  std::function<void()> settle; // the completion's hand-over
};

// The bytes of a horse's extended file.
std::string KakudaiFileBytes(const std::vector<KakudaiKouzoutai>& records) {
  std::string bytes;
  bytes.reserve(records.size() * kKakudaiLength);
  for (const KakudaiKouzoutai& r : records) bytes += r.Image();
  return bytes;
}

// `ahead`: the staging, when the worker writes the horse's file itself.
BuiltHorse BuildHorse(const std::string& id, const KakudaiTables& tables, const KakudaiWorkerCompletion& complete,
                      const StagedOutputs* ahead) {
  BuiltHorse horse;
  try {
    const std::string umagoto = AppFile(UmagotoFile(id));  // refuses an id that is not 10 digits
    CheckedRecords runs = ReadCheckedRecords(umagoto, umagoto, SeRecordForm());
    // Built from a damaged or missing file, the horse's extended file would
    // lose its runs, or this week's race: it keeps the previous one.
    if (runs.missing) runs.problems.push_back(umagoto + " がありません。");
    else if (runs.file_length == 0) runs.problems.push_back(umagoto + " にレコードがありません。");
    for (const std::string& run : runs.records)
      if (FieldBytes(run, se_at::KettoNum) != id) {
        runs.problems.push_back(umagoto + " に別の馬 " + std::string(FieldBytes(run, se_at::KettoNum)) +
                                " のレコードがあります。");
        break;
      }
    if (!runs.problems.empty()) {
      horse.notes.AddFailures(runs.problems);
      horse.skipped = true;
    } else {
      horse.records = AssembleKakudaiRecords(runs.records, tables);
      if (LastRunOrderCheck(horse.records)) {
        horse.dropped_last = true;
        horse.notes.Notice("最後の記録が一つ前の記録より古いため外した馬: " + id);
      }
      if (complete) horse.settle = complete(id, horse.records);
      horse.to_write = true;
      if (ahead) horse.file = ahead->WriteAhead(KakudaiKouzoutaiFilePath(id), KakudaiFileBytes(horse.records));
    }
  } catch (const std::invalid_argument&) {
    horse.notes.Failure(NotAFileNameText(id));
    horse.skipped = true;
  } catch (const std::exception& e) {
    horse.notes.Failure(id + ": " + MessageOf(e));
  }
  return horse;
}

}  // namespace

KakudaiAssemblyReport ExpandKakudaiKouzoutai(const std::vector<std::string>& week_ids, const KakudaiTables& tables,
                                             const KakudaiProgress& progress, const KakudaiCompletion& complete) {
  KakudaiWorkerCompletion on_caller;
  if (complete)
    on_caller = [&complete](const std::string& id, std::vector<KakudaiKouzoutai>& records) {
      complete(id, records);
      return std::function<void()>();
    };
  return ExpandKakudaiKouzoutai(week_ids, tables, progress, 1, [&on_caller](std::size_t) { return on_caller; });
}

KakudaiAssemblyReport ExpandKakudaiKouzoutai(
    const std::vector<std::string>& week_ids, const KakudaiTables& tables, const KakudaiProgress& progress,
    std::size_t threads, const std::function<KakudaiWorkerCompletion(std::size_t worker)>& completion_for) {
  KakudaiAssemblyReport report;
  const std::string folder = AppFile("UMAGOTOEXTHISWEEKN");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    report.notes.Failure(folder + " を作れないため、拡大構造体ファイルは書けませんでした。");
    return report;
  }
  StagedOutputs* staging = StagedOutputs::Active();
  // Once a file could not be written, none of the step's files will be. Only
  // the caller's thread asks the staging; on it alone, no horse is built then.
  threads = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(week_ids.size(), 1));
  const bool built_on_caller = threads == 1;
  // Workers write the staged files themselves, the caller adopts them in turn:
  // writing a thousand files is most of the step.
  const StagedOutputs* ahead =
      !built_on_caller && staging && staging->ReadyForWriteAhead(folder) ? staging : nullptr;
  std::vector<KakudaiWorkerCompletion> completions;
  for (std::size_t w = 0; w < threads; ++w) completions.push_back(completion_for ? completion_for(w) : nullptr);

  auto build = [&](std::size_t i, std::size_t worker) {
    if (built_on_caller && staging && staging->Failed()) {
      BuiltHorse horse;
      horse.not_reached = true;
      return horse;
    }
    return BuildHorse(week_ids[i], tables, completions[worker], ahead);
  };
  auto take = [&](std::size_t i, BuiltHorse& horse) {
    const std::string& id = week_ids[i];
    if (horse.not_reached || (staging && staging->Failed())) {
      report.notes.Failure("書き込めないファイルがあったため、" + id + " から後の馬は計算しませんでした。");
      return false;
    }
    if (horse.settle) horse.settle();
    if (horse.skipped) report.skipped_ids.push_back(id);
    if (horse.dropped_last) report.dropped_ids.push_back(id);
    report.notes.Append(horse.notes);
    if (horse.to_write) {
      try {
        if (horse.file)
          staging->Adopt(KakudaiKouzoutaiFilePath(id), std::move(horse.file));
        else
          WriteKakudaiKouzoutaiFile(KakudaiKouzoutaiFilePath(id), horse.records);
        ++report.files_written;
        report.records_written += horse.records.size();
        report.written_ids.push_back(id);
      } catch (const std::invalid_argument&) {
        report.notes.Failure(NotAFileNameText(id));
        report.skipped_ids.push_back(id);
      } catch (const std::exception& e) {
        report.notes.Failure(id + ": " + MessageOf(e));
      }
    }
    if (progress.bar) progress.bar(static_cast<int>((i + 1) * 100 / week_ids.size()));
    return true;
  };
  // A few horses ahead of the one taken keep every thread busy while its file is put in place.
  InOrder<BuiltHorse>(week_ids.size(), threads, 16 * threads, build, take);
  if (progress.process_events) progress.process_events();
  return report;
}

}  // namespace kov
