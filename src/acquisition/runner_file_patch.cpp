#include "acquisition/runner_file_patch.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "acquisition/jv_parse.h"
#include "common/files/app_folder.h"
#include "common/files/jv_record_file.h"
#include "common/files/jv_record_line_file.h"
#include "common/files/system_reason.h"
#include "common/text/numbers.h"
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

void PlanFromResults(PatchPlan& plan) {
  JvRecordFile runners(AppFile(wf::kSeRealTime), kSeRecordLength, JvRecordFile::Access::kReadOnly);
  for (std::size_t s = 1; s <= runners.Count(); ++s) {
    SeFields se;
    ParseSE(runners.Read(s), se);
    RunnerValues& v = plan[RaceKey(se.RaceId16)][HorseNumber(se.Umaban)];
    v.nyusen_juni = se.NyusenJuni;
    v.tansho_ninki = se.TanshoNinki;
    v.tansho_odds = se.TanshoOdds;
    v.soha_time = se.SohaTime;
    v.kohan_3f = se.Kohan3F;
  }
}

void PlanFromWinOdds(PatchPlan& plan) {
  const fs::path path = AppFile(wf::kO1RealTime);
  std::error_code ec;
  if (!fs::exists(path, ec)) return;  // no win odds fetched: nothing to patch
  if (!fs::is_regular_file(path, ec)) throw std::runtime_error("単勝オッズの速報ファイルを読めません: " + path.string());
  JvRecordLineReader lines(path);
  std::string line;
  while (lines.Next(line)) {
    O1Fields o1;
    ParseO1(line, o1);
    auto& race = plan[RaceKey(o1.RaceId16)];
    for (const OddsTansyoEntry& entry : o1.OddsTansyo) {
      long long number = HorseNumber(entry.Umaban);
      if (number == 0) continue;
      RunnerValues& v = race[number];
      v.tansho_ninki = entry.Ninki;
      v.tansho_odds = entry.Odds;
    }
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
    path = RaceHorseFilePath(CheckedIdPart(race_key, kRaceKeyWidth));
  } catch (const std::invalid_argument&) {
    report.skipped_bad_key += horses.size();
    return;
  }
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    report.skipped_no_file += horses.size();
    return;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) throw std::runtime_error("出走馬ファイルを読めません: " + path.string());
  const std::uintmax_t records = size / kRaceHorseLength;
  // in | out never creates a file and never truncates one.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!file) throw std::runtime_error("出走馬ファイルを開けません: " + path.string());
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
  if (!file) throw std::runtime_error("出走馬ファイルに書き込めません: " + path.string());
  report.runners_patched += patched;
  if (patched > 0) ++report.files_patched;
}

}  // namespace

RunnerPatchReport PatchRunnerFiles(bool with_win_odds) {
  PatchPlan plan;
  PlanFromResults(plan);
  // Win odds that cannot be read still leave the results to be patched.
  std::exception_ptr odds_failure;
  try {
    if (with_win_odds) PlanFromWinOdds(plan);
  } catch (const std::exception&) {
    odds_failure = std::current_exception();
  }
  RunnerPatchReport report;
  // A runner file that cannot be written does not keep the others from being patched.
  std::string failures;
  for (const auto& [race_key, horses] : plan) {
    try {
      ApplyToFile(race_key, horses, report);
    } catch (const std::runtime_error& e) {
      failures += (failures.empty() ? "" : "\n") + std::string(MessageOf(e));
    }
  }
  if (odds_failure) std::rethrow_exception(odds_failure);
  if (!failures.empty()) throw std::runtime_error(failures);
  return report;
}

}  // namespace kov
