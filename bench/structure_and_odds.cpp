// Time of the structure pass and of the odds tables.
//
//   bench_structure_and_odds DIR   DIR holds a week written by kovalta-demo
//                                  (for instance `kovalta-demo --scale week DIR`):
//                                  the races and odds are fetched from it through
//                                  the replay service into DIR, as the program does,
//                                  then the pass and the tables run there.
//   bench_structure_and_odds [N]   a synthetic full week in a temporary folder:
//                                  108 races of 16 runners, their horses with N
//                                  past runs (default 5000), one odds record of
//                                  each kind per race.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/odds_tables.h"
#include "acquisition/race_fetch.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/structure_pass.h"
#include "acquisition/this_week_odds_fetch.h"
#include "common/files/app_folder.h"
#include "common/files/jv_record_line_file.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"

namespace {

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

kov::RaceId16 Race(int i) {
  const int day = i / 36, course = 5 + (i / 12) % 3, race = 1 + i % 12;
  return {"2020", "07" + Two(25 + day), Two(course), "02", Two(3 + day), Two(race)};
}

std::string KettoNum(int horse) { return "2017" + std::to_string(100000 + horse); }

template <class Form>
Form Head(const char* kind, const char* data_kubun, const char* make_date) {
  Form form{};
  form.RecordSpec = kind;
  form.DataKubun = data_kubun;
  form.MakeDate = {std::string(make_date, 4), std::string(make_date + 4, 2), std::string(make_date + 6, 2)};
  form.CrLf = "\r\n";
  return form;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// 108 races (3 days x 3 courses x 12 races), 16 runners each, every horse
// different, and past runs of those horses on earlier dates.
void WriteWeek(const std::filesystem::path& folder, int past_runs) {
  std::string ra, se, um;
  int horse = 0;
  std::vector<std::string> horses;
  for (int i = 0; i < 108; ++i) {
    kov::RaceId16 id = Race(i);
    auto race = Head<kov::RaFields>("RA", "2", "20200724");
    race.RaceId16 = id;
    ra += kov::PackRaRecord(race);
    for (int umaban = 1; umaban <= 16; ++umaban, ++horse) {
      auto runner = Head<kov::SeFields>("SE", "2", "20200724");
      runner.RaceId16 = id;
      runner.Umaban = Two(umaban);
      runner.KettoNum = KettoNum(horse);
      se += kov::PackSeRecord(runner);
      auto h = Head<kov::UmFields>("UM", "1", "20200724");
      h.KettoNum = runner.KettoNum;
      h.Ketto3[1].HanshokuNum = "110" + std::to_string(1000000 + horse % 900);
      um += kov::PackUmRecord(h);
    }
  }
  // Past runs of this week's horses, on earlier dates.
  for (int p = 0; p < past_runs; ++p) {
    auto runner = Head<kov::SeFields>("SE", "7", "20200601");
    runner.RaceId16 = {"2020", "06" + Two(1 + p % 28), Two(1 + p % 10), "01", "01", Two(1 + p % 12)};
    runner.Umaban = Two(1 + p % 16);
    runner.KettoNum = KettoNum((p * 7) % horse);
    se += kov::PackSeRecord(runner);
  }
  WriteFile(folder / "RATHISWEEKN.dat", ra);
  WriteFile(folder / "SETHISWEEKN.dat", se);
  WriteFile(folder / "UMTHISWEEKN.dat", um);
}

std::string Odds(std::size_t i, int width) {
  std::string digits = std::to_string(10 + (i * 7919) % 99990);
  return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

template <class Form, std::size_t N>
std::string OddsRecord(const char* kind, const kov::RaceId16& id, std::array<kov::OddsEntry, N> Form::*entries,
                       bool trio, int odds_width) {
  auto form = std::make_unique<Form>();
  form->RecordSpec = kind;
  form->DataKubun = "1";
  form->MakeDate = {"2020", "07", "24"};
  form->RaceId16 = id;
  form->CrLf = "\r\n";
  std::size_t i = 0;
  for (int a = 1; a <= 18 && i < N; ++a)
    for (int b = 1; b <= 18 && i < N; ++b)
      for (int c = trio ? 1 : 0; c <= (trio ? 18 : 0) && i < N; ++c) {
        if (a == b || (trio && (c == a || c == b))) continue;
        ((*form).*entries)[i] = {Two(a) + Two(b) + (trio ? Two(c) : ""), Odds(i, odds_width), "001"};
        ++i;
      }
  return kov::ComposeDelivered(*form);
}

void WriteOdds(const std::filesystem::path& folder) {
  kov::JvRecordLineFile o6(folder / "O6THISWEEKN.dat", kov::JvRecordLineFile::Start::kEmpty);
  kov::JvRecordLineFile o5(folder / "O5THISWEEKN.dat", kov::JvRecordLineFile::Start::kEmpty);
  kov::JvRecordLineFile o4(folder / "O4THISWEEKN.dat", kov::JvRecordLineFile::Start::kEmpty);
  kov::JvRecordLineFile o2(folder / "O2THISWEEKN.dat", kov::JvRecordLineFile::Start::kEmpty);
  for (int i = 0; i < 108; ++i) {
    kov::RaceId16 id = Race(i);
    o6.Append(OddsRecord("O6", id, &kov::O6Fields::OddsSanrentan, true, 7));
    o5.Append(OddsRecord("O5", id, &kov::O5Fields::OddsSanrenpuku, true, 6));
    o4.Append(OddsRecord("O4", id, &kov::O4Fields::OddsUmatan, false, 6));
    o2.Append(OddsRecord("O2", id, &kov::O2Fields::OddsUmaren, false, 6));
  }
  o6.Close();
  o5.Close();
  o4.Close();
  o2.Close();
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Fetches the demo week of `folder` as buttons ①, 今週オッズ取得 and 今週の3連単 do.
bool FetchDemoWeek(const std::filesystem::path& folder) {
  kov::ReplayDataService service;
  int32_t download_count = 0;
  bool dialog_result = false;
  const kov::FetchOpener opener{service, download_count, dialog_result};
  kov::RecordingStatusBoard board;
  auto start = std::chrono::steady_clock::now();
  const bool races = kov::FetchThisWeekRaces(opener, board, {}).Complete();
  const bool odds = kov::FetchThisWeekOdds(opener, {}).Complete() && kov::FetchThisWeekTrifectaOdds(opener, {}).Complete();
  std::printf("fetch of the demo week in %s: %.3f s%s\n", folder.string().c_str(), Seconds(start),
              races && odds ? "" : "  [NOT COMPLETED]");
  return races && odds;
}

std::size_t FilesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) count += entry.is_regular_file() ? 1 : 0;
  return count;
}

int Measure() {
  // Replacing a file costs more than writing a new one (the old blocks are
  // freed), so the figures say which case they are.
  std::printf("already there: %zu per-horse files, %zu odds tables\n", FilesIn(kov::AppFile("UMAGOTOTHISWEEKN")),
              FilesIn(kov::AppFile("KAIME")));
  kov::RecordingStatusBoard board;
  long events = 0;
  auto start = std::chrono::steady_clock::now();
  kov::StructurePassReport pass = kov::RunStructurePass(board, [&events] { ++events; });
  double pass_seconds = Seconds(start);
  std::printf("structure pass: %zu horse records, %ld runner records, %.3f s%s\n", pass.horse_records, events - 1,
              pass_seconds, pass.Clean() ? "" : "  [NOT CLEAN]");

  start = std::chrono::steady_clock::now();
  kov::OddsTablesReport odds = kov::BuildOddsTables(kov::OddsSource::kThisWeek);
  double odds_seconds = Seconds(start);
  std::printf("odds tables: %zu tables, %.3f s (%.2f ms per table)%s\n", odds.tables_written, odds_seconds,
              odds.tables_written ? odds_seconds * 1000 / static_cast<double>(odds.tables_written) : 0.0,
              odds.HasNotes() ? "  [WITH NOTES]" : "");
  return pass.Clean() && !odds.HasNotes() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  kov::RecordingMessageBoxes boxes;
  kov::InstallMessageBoxes(&boxes);
  kov::RecordingLauncher launcher;
  kov::InstallLauncher(&launcher);

  if (argc > 1 && std::filesystem::is_directory(argv[1])) {
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    kov::OverrideAppPath(folder.string());
    kov::AppFolder = kov::AppPath();
    for (const char* sub : {"OPTION1N", "UMAGOTOTHISWEEKN", "KAIME"}) std::filesystem::create_directories(folder / sub);
    for (const char* file : {"OPTION1N/STALLION.dat", "OPTION1N/KYOSOBA.dat"})
      if (!std::filesystem::exists(folder / file)) WriteFile(folder / file, "bench\r\n");
    int result = FetchDemoWeek(folder) ? Measure() : 1;
    kov::InstallMessageBoxes(nullptr);
    kov::InstallLauncher(nullptr);
    return result;
  }

  int past_runs = argc > 1 ? std::atoi(argv[1]) : 5000;
  if (past_runs < 0) past_runs = 5000;

  std::string pattern = (std::filesystem::temp_directory_path() / "kovalta-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::filesystem::path folder = pattern;
  kov::OverrideAppPath(folder.string());
  kov::AppFolder = kov::AppPath();
  std::filesystem::create_directories(folder / "OPTION1N");
  WriteFile(folder / "OPTION1N/KYOSOBA.dat", "model");
  std::filesystem::create_directories(folder / "UMAGOTOTHISWEEKN");
  std::filesystem::create_directories(folder / "KAIME");

  WriteWeek(folder, past_runs);
  WriteOdds(folder);
  std::printf("synthetic week of 108 races with %d past runs\n", past_runs);
  int result = Measure();

  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  kov::InstallMessageBoxes(nullptr);
  kov::InstallLauncher(nullptr);
  return result;
}
