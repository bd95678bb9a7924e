#include "acquisition/runner_file_patch.h"

#include <cerrno>
#include <exception>
#include <utility>
#include <vector>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "acquisition/jv_parse.h"
#include "acquisition/realtime_record_check.h"
#include "common/files/app_folder.h"
#include "common/files/jv_record_line_file.h"
#include "common/files/regular_file.h"
#include "common/files/system_reason.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "records/race_keys.h"
#include "records/working_files.h"
#include "records/race_horse_record.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

// The slot-0 values one horse gets; a later value of a field replaces an earlier one.
struct RunnerValues {
  std::optional<std::string> nyusen_juni, tansho_ninki, tansho_odds, soha_time, kohan_3f;
};

// Race key -> horse number -> values, in the order the patch sets them.
using PatchPlan = std::map<std::string, std::map<long long, RunnerValues>>;

long long HorseNumber(std::string_view umaban) { return static_cast<long long>(IntFloor(Val(umaban))); }

// Sets `value` from `field` when the field holds a number; else names the
// field in `bad` and leaves the value as it was.
void Take(std::optional<std::string>& value, const std::string& field, const char* name, std::string& bad) {
  if (IsRunnerFieldValue(field)) {
    value = field;
    return;
  }
  bad += (bad.empty() ? "" : "、") + std::string(name) + "「" + DecodeCp932(field) + "」";
}

void NoticeNoNumber(StepNotes& notes, const RaceId16& race, const std::string& where, const std::string& detail,
                    const std::string& bad) {
  if (!bad.empty())
    notes.Notice(RecordRaceNote(race, where, detail, bad + " は数値ではありません。出走馬ファイルのその欄には書きませんでした。"));
}

void PlanFromResults(PatchPlan& plan, StepNotes& notes) {
  std::vector<std::pair<std::size_t, std::string>> runners;
  try {
    runners = WholeRecordsOfFile(AppFile(wf::kSeRealTime), wf::kSeRealTime, SeRecordForm(), notes);
  } catch (const std::exception& e) {
    notes.Failure(MessageOf(e));
    return;
  }
  for (const auto& [number, image] : runners) {
    const std::string where = std::string(wf::kSeRealTime) + " のレコード " + IntText(static_cast<long long>(number));
    SeFields se;
    ParseSE(image, se);
    RunnerValues& v = plan[RaceKey(se.RaceId16)][HorseNumber(se.Umaban)];
    std::string bad;
    Take(v.nyusen_juni, se.NyusenJuni, "入線順位", bad);
    Take(v.tansho_ninki, se.TanshoNinki, "単勝人気", bad);
    Take(v.tansho_odds, se.TanshoOdds, "単勝オッズ", bad);
    Take(v.soha_time, se.SohaTime, "走破タイム", bad);
    Take(v.kohan_3f, se.Kohan3F, "後3ハロン", bad);
    NoticeNoNumber(notes, se.RaceId16, where, "馬番 " + DecodeCp932(se.Umaban), bad);
  }
}

void PlanFromWinOdds(PatchPlan& plan, StepNotes& notes) {
  const fs::path path = AppFile(wf::kO1RealTime);
  std::error_code ec;
  if (!fs::exists(path, ec) && !ec) return;  // no win odds fetched: nothing to patch
  if (const std::string why = WhyNotARegularFile(path); !why.empty()) {
    notes.Failure(std::string(wf::kO1RealTime) + " を読めません（" + why + "）");
    return;
  }
  const RecordForm form = LineRecordForm(O1DeliveredForm());
  try {
    JvRecordLineReader lines(path);
    std::string line;
    long long number = 0;
    while (lines.Next(line)) {
      ++number;
      if (line.empty()) continue;
      const std::string where = std::string(wf::kO1RealTime) + " の " + IntText(number) + " 行目";
      if (const std::string why = WhyNotAWholeRecord(line, form); !why.empty()) {
        notes.Notice(where + ": " + why + "。使いませんでした。");
        continue;
      }
      O1Fields o1;
      ParseO1(line, o1);
      auto& race = plan[RaceKey(o1.RaceId16)];
      std::string bad;
      for (const OddsTansyoEntry& entry : o1.OddsTansyo) {
        long long horse = HorseNumber(entry.Umaban);
        if (horse == 0) continue;
        RunnerValues& v = race[horse];
        std::string bad_entry;
        Take(v.tansho_ninki, entry.Ninki, "単勝人気", bad_entry);
        Take(v.tansho_odds, entry.Odds, "単勝オッズ", bad_entry);
        if (!bad_entry.empty()) bad += (bad.empty() ? "" : "、") + ("馬番 " + DecodeCp932(entry.Umaban) + " の" + bad_entry);
      }
      NoticeNoNumber(notes, o1.RaceId16, where, "", bad);
    }
  } catch (const std::exception& e) {
    notes.Failure(std::string(wf::kO1RealTime) + " を読めません（" + ReasonOf(e) + "）");
  }
}

void WriteField(std::fstream& file, std::uint64_t record_start, ByteField field, const std::optional<std::string>& value) {
  if (!value) return;
  std::string bytes = value->substr(0, field.width);
  bytes.resize(field.width, ' ');
  file.seekp(static_cast<std::streamoff>(record_start + field.offset));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ApplyToFile(const std::string& race_key, const std::map<long long, RunnerValues>& horses, RunnerPatchReport& report) {
  fs::path path;
  try {
    path = RaceHorseFilePath(keys::RaceKey::Checked(race_key).Text());
  } catch (const std::invalid_argument&) {
    report.skipped_bad_key += horses.size();
    return;
  }
  const std::string shown = std::string(wf::kRaceFolder) + "/" + path.filename().string();
  std::error_code ec;
  if (!fs::exists(path, ec) && !ec) {
    report.skipped_no_file += horses.size();
    return;
  }
  if (const std::string why = WhyNotARegularFile(path); !why.empty()) {
    report.notes.Failure(shown + " を速報で更新できません（" + why + "）。");
    return;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    report.notes.Failure(shown + " を読めません（" + SystemReason(ec) + "）。");
    return;
  }
  if (size % kRaceHorseLength != 0) {
    // A cut file's records no longer stand at their numbers' places.
    report.notes.Failure(shown + " の長さ " + IntText(static_cast<long long>(size)) + " バイトは出走馬レコード（" +
                         IntText(static_cast<long long>(kRaceHorseLength)) +
                         " バイト）の倍数ではありません。速報では更新しませんでした。");
    return;
  }
  const std::uintmax_t records = size / kRaceHorseLength;
  // in | out never creates a file and never truncates one.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!file) {
    report.notes.Failure(shown + " を開けません（" + SystemReason(errno) + "）。");
    return;
  }
  std::size_t patched = 0;
  for (const auto& [number, values] : horses) {
    if (number < 1 || static_cast<std::uintmax_t>(number) > records) {
      ++report.skipped_no_record;
      continue;
    }
    const std::uint64_t start = static_cast<std::uint64_t>(number - 1) * kRaceHorseLength;
    WriteField(file, start, runner::NyusenJuni.At(0), values.nyusen_juni);
    WriteField(file, start, runner::TanshoNinki.At(0), values.tansho_ninki);
    WriteField(file, start, runner::TanshoOdds.At(0), values.tansho_odds);
    WriteField(file, start, runner::SohaTime.At(0), values.soha_time);
    WriteField(file, start, runner::Kohan3F.At(0), values.kohan_3f);
    ++patched;
  }
  file.close();
  if (!file) {
    report.notes.Failure(shown + " に書き込めません。");
    return;
  }
  report.runners_patched += patched;
  if (patched > 0) ++report.files_patched;
}

}  // namespace

RunnerPatchReport PatchRunnerFiles(bool with_win_odds) {
  RunnerPatchReport report;
  PatchPlan plan;
  PlanFromResults(plan, report.notes);
  // Win odds that cannot be read still leave the results to be patched.
  if (with_win_odds) PlanFromWinOdds(plan, report.notes);
  // A runner file that cannot be patched does not keep the others from being patched.
  for (const auto& [race_key, horses] : plan) ApplyToFile(race_key, horses, report);
  return report;
}

}  // namespace kov
