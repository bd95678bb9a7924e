#include "acquisition/structure_pass.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

#include "acquisition/jv_parse.h"
#include "acquisition/quick_sort_keys.h"
#include "acquisition/sort_keys.h"
#include "acquisition/umagoto_refill.h"
#include "common/files/app_folder.h"
#include "common/files/checked_records.h"
#include "common/text/calendar_date.h"
#include "common/text/cp932.h"
#include "common/files/id_list_file.h"
#include "common/files/jv_record_file.h"
#include "acquisition/model_package.h"
#include "common/text/numbers.h"
#include "common/files/replaced_file.h"
#include "common/files/staged_outputs.h"
#include "common/files/step_stagings.h"
#include "common/files/system_reason.h"
#include "records/working_files.h"

namespace kov {

std::string StructurePassEndText(long long horse_records) {
  return std::string("構造体処理終了") + " " + SignedIntText(horse_records);
}

std::string StructurePassReport::BoardText() const {
  if (!Completed()) return kStructurePassFailedText;
  if (!notes.Notices().empty()) return kStructurePassInputProblemText;
  return StructurePassEndText(static_cast<long long>(horse_records));
}

namespace {

constexpr const char* kFailedLine = "構造体処理を完了できませんでした。";
constexpr const char* kKeptLine = "次のファイルは前の内容のまま残っています。";
constexpr const char* kInputProblemLine =
    "入力ファイルに問題があります。今週開催取得（①）が終わっているか確かめて下さい。";

}  // namespace

std::string StructurePassReport::WindowText() const {
  if (!Completed()) return kFailedLine;
  if (!notes.Notices().empty()) return kInputProblemLine;
  return kStructurePassWindowEndText;
}

StepNotes StructurePassReport::AllNotes() const {
  StepNotes all = package;
  all.Append(notes);
  return all;
}

std::string StructurePassReport::OutcomeLine() const {
  if (!Completed()) return std::string(kFailedLine) + kKeptLine;
  if (!notes.Clean()) return std::string("構造体処理はファイルをすべて書き換えましたが、") + kInputProblemLine;
  return "構造体処理はファイルをすべて書き換えました。";  // the package's notes follow
}

std::string StructurePassReport::Message() const { return AllNotes().OutcomeMessage(OutcomeLine()); }

namespace {

// The records of an input file, in file order.
using Images = std::vector<std::string>;

// The sort key of every record, keys[k - 1] belonging to record k.
template <class Fields, class Parse, class Key>
std::vector<std::string> KeysOf(const Images& images, Parse parse, Key key) {
  std::vector<std::string> keys;
  keys.reserve(images.size());
  Fields fields;
  for (const std::string& image : images) {
    parse(image, fields);
    keys.push_back(key(fields));
  }
  return keys;
}

// A record that one of the sorts keeps: its key and its position in the input (from 1).
struct Survivor {
  std::string key;
  std::size_t record;
};

// Sorts the keys of records 1..n (keys[k - 1] belongs to record k) with
// QuickSortKeys and keeps, of every run of equal keys, the record placed last:
// one survivor per distinct key, in ascending key order.
std::vector<Survivor> Survivors(std::vector<std::string> keys_of_records) {
  const std::size_t n = keys_of_records.size();
  std::vector<std::string> keys(n + 1);
  std::vector<std::size_t> indexes(n + 1, 0);
  for (std::size_t k = 1; k <= n; ++k) {
    keys[k] = std::move(keys_of_records[k - 1]);
    indexes[k] = k;
  }
  QuickSortKeys(keys, indexes, 1, static_cast<std::ptrdiff_t>(n));
  std::vector<Survivor> survivors;
  for (std::size_t i = 1; i <= n; ++i) {
    if (survivors.empty() || keys[i] != survivors.back().key)
      survivors.push_back({std::move(keys[i]), indexes[i]});
    else
      survivors.back().record = indexes[i];
  }
  return survivors;
}

// True when `id` can stand in an id list and name a per-horse file.
bool FitForHorseFiles(const std::string& id) {
  try {
    IdListLine(id);
    UmagotoFile(id);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

bool FitForIdList(const std::string& id) {
  try {
    IdListLine(id);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

class StructurePass {
 public:
  StructurePass(StructurePassReport& report, const std::function<void()>& process_events)
      : report_(report), process_events_(process_events) {}

  void Run() {
    RemoveLeftovers();
    Stage("RATHISWEEKNNEW.dat, RATHISWEEKNNEWd.dat", [this] { SortRaces(); });

    std::optional<Images> runners;
    Stage("SETHISWEEKN.dat, SETHISWEEKNNEW.dat, SETHISWEEKNNEWd.dat", [&] {
      if (std::optional<Images> read = ReadInput(wf::kSeThisWeek, SeRecordForm(), true))
        runners = WithoutDataKindOne(std::move(*read));
    });
    if (runners) Stage("SETHISWEEKN.dat", [&] { RewriteRunnerFile(*runners); });
    bool sorted_runners_written =
        runners && Stage("SETHISWEEKNNEW.dat, SETHISWEEKNNEWd.dat", [&] { SortRunners(*runners); });

    std::optional<Images> horses;
    Stage("UMTHISWEEKNNEW.dat, KETTONUMTHISWEEKN.dat, HAHAHANNUMTHISWEEKN.dat",
          [&] { horses = ReadInput(wf::kUmThisWeek, UmRecordForm(), false); });
    std::optional<std::vector<std::string>> horse_ids;
    if (horses) {
      report_.horse_records = horses->size();
      Stage("UMTHISWEEKNNEW.dat, KETTONUMTHISWEEKN.dat", [&] { horse_ids = SortHorses(*horses); });
      Stage("HAHAHANNUMTHISWEEKN.dat", [&] { WriteDamList(*horses); });
    }

    if (sorted_runners_written && horse_ids) {
      Stage(std::string(wf::kUmagotoFolder), [&] { RefillHorseFiles(*horse_ids); });
    } else if (!runners || !horses) {
      report_.notes.Notice(std::string(wf::kUmagotoFolder) +
                                       " の馬ごとのファイルは、入力ファイルに問題があるため更新していません。");
    } else {
      report_.notes.Failure(std::string(wf::kUmagotoFolder) +
                                 " の馬ごとのファイル: 並べ替えた出走馬ファイルか馬リストを作成できなかったため、更新していません。");
    }
  }

 private:
  // Runs one stage; a failure is reported with the stage's outputs and the pass goes on.
  template <class F>
  bool Stage(const std::string& outputs, F&& stage) {
    try {
      stage();
      return true;
    } catch (const std::exception& e) {
      report_.notes.Failure(outputs + " を作成できませんでした（" + ReasonOf(e) + "）。");
      return false;
    }
  }

  // Temporary files of the pass's outputs that a killed run left behind.
  static void RemoveLeftovers() {
    static constexpr std::string_view kOutputs[] = {wf::kRaSorted, wf::kRaSortedUnfiltered, wf::kSeThisWeek,
                                                    wf::kSeSorted,  wf::kSeSortedUnfiltered, wf::kUmSorted,
                                                    wf::kHorseIds,  wf::kDamIds};
    RemoveLeftoverTemps(AppFolder.empty() ? "." : AppFolder, [](std::string_view target) {
      for (std::string_view output : kOutputs)
        if (target == output) return true;
      return false;
    });
    RemoveLeftoverTemps(AppFile(wf::kUmagotoFolder), [](std::string_view) { return true; });
  }

  // The records of an input that pass the checks every later step makes
  // (whole records of the kind, CR LF, digit ids) and, for races and runners,
  // whose race date is a day of the calendar. A missing or empty file and
  // every record left out are noted: a damaged record costs its own race or
  // horse, and the outputs are built from the others. A file that exists but
  // cannot be read (a folder, no access) fails the stage, whose outputs keep
  // their previous content.
  // A file none of whose records passes is not this week's file as fetched:
  // nothing is returned, so that the outputs built from it keep their
  // previous content and the file itself stays for a look.
  std::optional<Images> ReadInput(std::string_view name, const RecordForm& form, bool dated) {
    const std::string shown(name);
    CheckedRecords checked;
    try {
      checked = ReadCheckedRecords(AppFile(name), shown, form);
    } catch (const FileError& e) {
      // The stage's failure names its outputs; this names the input that stopped them.
      throw FileError(e.what(), e.what());
    }
    if (checked.missing) {
      report_.notes.Notice(shown + " がありません。空のファイルとして処理しました。");
      return Images{};
    }
    if (checked.file_length == 0) report_.notes.Notice(shown + " にレコードがありません。");
    for (std::string& problem : checked.problems) report_.notes.Notice(std::move(problem));
    if (checked.records.empty() && !checked.rejected.empty()) {
      report_.notes.Notice(shown + " には使えるレコードがありません。このファイルから作るファイルは前の内容のままです。");
      return std::nullopt;
    }
    Images images = std::move(checked.records);
    if (dated) images = OnCalendarDates(shown, std::move(images), checked.rejected);
    return images;
  }

  // The records whose race date (the first 8 bytes of the race id at offset
  // 11) is a day of the calendar; the others are noted: files and pages are
  // named after that date.
  Images OnCalendarDates(const std::string& shown, Images images,
                         const std::vector<CheckedRecords::Rejected>& rejected_before) {
    Images kept;
    kept.reserve(images.size());
    std::size_t left_out = 0, first_number = 0;
    std::string first_date;
    // Record numbers as in the file: the records left out before come between.
    std::size_t number = 0, rejected_index = 0;
    for (std::string& image : images) {
      ++number;
      while (rejected_index < rejected_before.size() && rejected_before[rejected_index].number == number)
        ++number, ++rejected_index;
      const std::string_view date = FieldBytes(image, kRaceDateInRecord);
      if (IsCalendarDate(date)) {
        kept.push_back(std::move(image));
        continue;
      }
      if (left_out++ == 0)
        first_number = number, first_date = std::string(FieldBytes(date, date_part::Year)) + "年" +
                                              std::string(FieldBytes(date, date_part::Month)) + "月" +
                                              std::string(FieldBytes(date, date_part::Day)) + "日";
    }
    if (left_out > 0)
      report_.notes.Notice(shown + " のレコード " + IntText(static_cast<long long>(left_out)) +
                           " 件は開催日が暦にない日付です（最初はレコード " +
                           IntText(static_cast<long long>(first_number)) + "、「" + first_date +
                           "」）。使いませんでした。");
    return kept;
  }

  // The runner file keeps only the runners that the later steps use.
  static void RewriteRunnerFile(const Images& runners) {
    ReplacedFile out(AppFile(wf::kSeThisWeek));
    for (const std::string& image : runners) out.Write(image);
    out.Commit();
    // The runner file used to be copied through this scratch file; a stale one
    // must not be taken for current data.
    std::error_code ignored;
    std::filesystem::remove(AppFile(wf::kTemporary), ignored);
  }

  // Writes the survivors into a sorted file and its unfiltered twin, which hold
  // the same records; both are put in place together or neither is.
  static void WriteSortedPair(std::string_view sorted, std::string_view twin, const Images& images,
                              const std::vector<Survivor>& survivors) {
    ReplacedFile first(AppFile(sorted));
    ReplacedFile second(AppFile(twin));
    for (const Survivor& s : survivors) {
      first.Write(images[s.record - 1]);
      second.Write(images[s.record - 1]);
    }
    CommitTogether({&first, &second});
  }

  void SortRaces() {
    const std::optional<Images> races = ReadInput(wf::kRaThisWeek, RaRecordForm(), true);
    if (!races) return;
    WriteSortedPair(wf::kRaSorted, wf::kRaSortedUnfiltered, *races,
                    Survivors(KeysOf<RaFields>(*races, ParseRA, [](const RaFields& ra) { return RaSortKey(ra); })));
  }

  // Data-kind "1" runners leave the runner file; the others keep their order.
  static Images WithoutDataKindOne(Images runners) {
    Images kept;
    kept.reserve(runners.size());
    SeFields se;
    for (std::string& image : runners) {
      ParseSE(image, se);
      if (se.DataKubun != "1") kept.push_back(std::move(image));
    }
    return kept;
  }

  static void SortRunners(const Images& runners) {
    WriteSortedPair(wf::kSeSorted, wf::kSeSortedUnfiltered, runners,
                    Survivors(KeysOf<SeFields>(runners, ParseSE, [](const SeFields& se) { return SeSortKey(se); })));
  }

  // One record per horse and the list of their ids, record k belonging to line k.
  std::vector<std::string> SortHorses(const Images& horses) {
    std::vector<std::string> keys =
        KeysOf<UmFields>(horses, ParseUM, [](const UmFields& um) { return um.KettoNum; });
    ReplacedFile sorted(AppFile(wf::kUmSorted));
    ReplacedFile list(AppFile(wf::kHorseIds));
    std::vector<std::string> ids;
    for (Survivor& s : Survivors(std::move(keys))) {
      if (!FitForHorseFiles(s.key)) {
        report_.notes.Notice(std::string(wf::kUmThisWeek) + " の馬ID「" + DecodeCp932(s.key) +
                                         "」はファイル名に使えないため、この馬を除きました。");
        continue;
      }
      sorted.Write(horses[s.record - 1]);
      list.Write(IdListLine(s.key));
      ids.push_back(std::move(s.key));
    }
    // Record k of the sorted horse file belongs to line k of the list: both or neither.
    CommitTogether({&sorted, &list});
    return ids;
  }

  // The distinct dam ids in ascending order; a blank id counts like any other.
  void WriteDamList(const Images& horses) {
    std::vector<std::string> keys =
        KeysOf<UmFields>(horses, ParseUM, [](const UmFields& um) { return um.Ketto3[1].HanshokuNum; });
    ReplacedFile list(AppFile(wf::kDamIds));
    for (const Survivor& s : Survivors(std::move(keys))) {
      if (!FitForIdList(s.key)) {
        report_.notes.Notice(std::string(wf::kUmThisWeek) + " の母馬ID「" + DecodeCp932(s.key) +
                                         "」はリストに書けないため除きました。");
        continue;
      }
      list.Write(IdListLine(s.key));
    }
    list.Commit();
  }

  void RefillHorseFiles(const std::vector<std::string>& horse_ids) {
    // The sorted runner file is read as this pass wrote it, before it is in place.
    std::filesystem::path sorted = AppFile(wf::kSeSorted);
    if (const StagedOutputs* staging = StagedOutputs::Active())
      if (std::optional<std::filesystem::path> staged = staging->StagedVersion(sorted)) sorted = *staged;
    UmagotoRefillReport refill = RefillUmagotoFiles(horse_ids, sorted, process_events_);
    report_.notes.Append(refill.notes);
  }

  StructurePassReport& report_;
  const std::function<void()>& process_events_;
};

void CheckModelPackage(StatusBoard& board, StepNotes& package) {
  if (ShowModelPackageReady(board, PackageReadyAdvice::kWithoutSupportSite)) return;
  // One that cannot be looked at is not unpacked again over the operator's folder.
  if (std::string unreadable = ModelPackageUnreadableText(); !unreadable.empty()) {
    package.Failure(std::move(unreadable));
    return;
  }
  package.Notice(AppFolder + kStructurePassNoModelPackage);
  // The pass goes on either way.
  if (std::string failure = TryStartModelPackage(); !failure.empty()) package.Failure(std::move(failure));
}

}  // namespace

StructurePassReport RunStructurePass(StatusBoard& board, const std::function<void()>& process_events) {
  StructurePassReport report;
  CheckModelPackage(board, report.package);
  board.SetStatusText(4, kStructurePassStartText);
  if (process_events) process_events();

  // Every output is put in place together at the end, also across a kill; a
  // stage that failed keeps its own outputs as they were.
  try {
    StagedOutputs staging(AppFolderRoot(), std::string(kStructureStaging.name));
    StructurePass(report, process_events).Run();
    const StagedOutputs::Outcome outcome = staging.CommitWritten();
    if (!outcome.problems.empty()) report.notes.Failure(outcome.Message());
  } catch (const std::exception& e) {
    report.notes.Failure(MessageOf(e));
  }
  board.SetStatusText(4, report.BoardText());
  return report;
}

}  // namespace kov
