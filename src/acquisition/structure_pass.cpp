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
#include "common/text/cp932.h"
#include "common/files/id_list_file.h"
#include "common/files/jv_record_file.h"
#include "acquisition/model_package.h"
#include "common/text/numbers.h"
#include "common/files/replaced_file.h"
#include "common/files/system_reason.h"
#include "presentation/user_notice.h"
#include "records/working_files.h"

namespace kov {

std::string StructurePassEndText(long long horse_records) {
  return std::string("構造体処理終了") + " " + SignedIntText(horse_records);
}

std::string StructurePassReport::BoardText() const {
  if (!Completed()) return kStructurePassFailedText;
  if (!input_problems.empty()) return kStructurePassInputProblemText;
  return StructurePassEndText(static_cast<long long>(horse_records));
}

namespace {

std::string Lines(const std::string& heading, const std::vector<std::string>& lines) {
  std::string text = heading;
  for (const std::string& line : lines) text += "\n" + line;
  return text;
}

}  // namespace

std::string StructurePassReport::WindowText() const {
  if (!Completed()) {
    std::vector<std::string> all = problems;
    all.insert(all.end(), input_problems.begin(), input_problems.end());
    return Lines("構造体処理を完了できませんでした。次のファイルは前の内容のまま残っています。", all);
  }
  if (!input_problems.empty())
    return Lines("入力ファイルに問題があります。今週開催取得（①）が終わっているか確かめて下さい。", input_problems);
  return kStructurePassWindowEndText;
}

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
      if (std::optional<Images> read = ReadInput(wf::kSeThisWeek, kSeRecordLength, "SE"))
        runners = WithoutDataKindOne(std::move(*read));
    });
    if (runners) Stage("SETHISWEEKN.dat", [&] { RewriteRunnerFile(*runners); });
    bool sorted_runners_written =
        runners && Stage("SETHISWEEKNNEW.dat, SETHISWEEKNNEWd.dat", [&] { SortRunners(*runners); });

    std::optional<Images> horses;
    Stage("UMTHISWEEKNNEW.dat, KETTONUMTHISWEEKN.dat, HAHAHANNUMTHISWEEKN.dat",
          [&] { horses = ReadInput(wf::kUmThisWeek, kUmRecordLength, "UM"); });
    std::optional<std::vector<std::string>> horse_ids;
    if (horses) {
      report_.horse_records = horses->size();
      Stage("UMTHISWEEKNNEW.dat, KETTONUMTHISWEEKN.dat", [&] { horse_ids = SortHorses(*horses); });
      Stage("HAHAHANNUMTHISWEEKN.dat", [&] { WriteDamList(*horses); });
    }

    if (sorted_runners_written && horse_ids) {
      Stage(std::string(wf::kUmagotoFolder), [&] { RefillHorseFiles(*horse_ids); });
    } else if (!runners || !horses) {
      report_.input_problems.push_back(std::string(wf::kUmagotoFolder) +
                                       " の馬ごとのファイルは、入力ファイルに問題があるため更新していません。");
    } else {
      report_.problems.push_back(std::string(wf::kUmagotoFolder) +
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
      report_.problems.push_back(outputs + " を作成できませんでした（" + ReasonOf(e) + "）。");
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

  // All whole records of an input; a missing, empty or cut-short file is noted.
  // A file that holds records of another kind than `kind` is not this week's
  // file as fetched (read as `kind` those records would give garbage fields):
  // it is noted and nothing is returned, so that the outputs built from it
  // keep their previous content and the file itself stays for a look.
  std::optional<Images> ReadInput(std::string_view name, std::size_t length, std::string_view kind) {
    const std::string path = AppFile(name);
    const std::string shown(name);
    if (!std::filesystem::exists(path)) {
      report_.input_problems.push_back(shown + " がありません。空のファイルとして処理しました。");
      return Images{};
    }
    JvRecordFile file(path, length, JvRecordFile::Access::kReadOnly);
    const std::uintmax_t bytes = std::filesystem::file_size(path);
    if (bytes == 0)
      report_.input_problems.push_back(shown + " にレコードがありません。");
    else if (bytes % length != 0)
      report_.input_problems.push_back(shown + " の末尾に不完全なレコードがあります（読み飛ばしました）。");
    Images images;
    images.reserve(file.Count());
    std::size_t other_kind = 0, first_other = 0;
    std::string first_kind;
    for (std::size_t k = 1, n = file.Count(); k <= n; ++k) {
      std::string image = file.Read(k);
      if (std::string_view(image).substr(0, 2) != kind) {
        if (other_kind++ == 0) first_other = k, first_kind = image.substr(0, 2);
        continue;
      }
      images.push_back(std::move(image));
    }
    if (other_kind > 0) {
      report_.input_problems.push_back(shown + " のレコード " + IntText(static_cast<long long>(other_kind)) +
                                       " 件は種別が " + std::string(kind) + " ではありません（最初はレコード " +
                                       IntText(static_cast<long long>(first_other)) + "、種別「" +
                                       DecodeCp932(first_kind) + "」）。このファイルから作るファイルは前の内容のままです。");
      return std::nullopt;
    }
    return images;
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
    std::optional<Images> races = ReadInput(wf::kRaThisWeek, kRaRecordLength, "RA");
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
        report_.input_problems.push_back(std::string(wf::kUmThisWeek) + " の馬ID「" + DecodeCp932(s.key) +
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
        report_.input_problems.push_back(std::string(wf::kUmThisWeek) + " の母馬ID「" + DecodeCp932(s.key) +
                                         "」はリストに書けないため除きました。");
        continue;
      }
      list.Write(IdListLine(s.key));
    }
    list.Commit();
  }

  void RefillHorseFiles(const std::vector<std::string>& horse_ids) {
    UmagotoRefillReport refill = RefillUmagotoFiles(horse_ids, AppFile(wf::kSeSorted), process_events_);
    report_.problems.insert(report_.problems.end(), refill.problems.begin(), refill.problems.end());
  }

  StructurePassReport& report_;
  const std::function<void()>& process_events_;
};

void CheckModelPackage(StatusBoard& board) {
  if (ShowModelPackageReady(board, PackageReadyAdvice::kWithoutSupportSite)) return;
  Messages().Show(AppFolder + kStructurePassNoModelPackage);
  StartModelPackage();  // it reports itself when it cannot start; the pass goes on either way
}

}  // namespace

StructurePassReport RunStructurePass(StatusBoard& board, const std::function<void()>& process_events) {
  CheckModelPackage(board);
  board.SetStatusText(4, kStructurePassStartText);
  if (process_events) process_events();

  StructurePassReport report;
  StructurePass(report, process_events).Run();
  board.SetStatusText(4, report.BoardText());
  return report;
}

}  // namespace kov
