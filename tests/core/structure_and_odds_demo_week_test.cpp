// The structure pass and the odds tables over the small demo week as the
// fetches store it: kovalta-demo writes the week for the replay service, the
// race and odds fetches read it, and the outputs are checked against the
// fetched records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/odds_tables.h"
#include "acquisition/quick_sort_keys.h"
#include "acquisition/race_fetch.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/structure_pass.h"
#include "acquisition/this_week_odds_fetch.h"
#include "common/files/app_folder.h"
#include "common/files/id_list_file.h"
#include "common/files/jv_record_line_file.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "records/working_files.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::ImagesIn;

class DemoWeekTest : public ::testing::Test {
 protected:
  DemoWeekTest() {
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
  }
  ~DemoWeekTest() override {
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
  }

  // The results phase: every race of the week as entries (data kind "2") and as results ("7").
  void FetchWeek() {
    const std::string command =
        "'" + testing::DemoProgram() + "' --scale test --phase results '" + folder.path().string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    folder.Write("OPTION1N/STALLION.dat", "stallions\r\n");
    folder.Write("OPTION1N/KYOSOBA.dat", "model\r\n");
    RecordingStatusBoard fetch_board;
    ASSERT_TRUE(FetchThisWeekRaces(Opener(), fetch_board, {}).Complete());
  }
  void FetchOdds() {
    ASSERT_TRUE(FetchThisWeekOdds(Opener(), {}).Complete());
    ASSERT_TRUE(FetchThisWeekTrifectaOdds(Opener(), {}).Complete());
  }
  FetchOpener Opener() { return FetchOpener{service, download_count, dialog_result}; }

  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  ReplayDataService service;
  int32_t download_count = 0;
  bool dialog_result = false;
};

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// One key per record image, from the record's fields in the key's order.
std::string RaKey(const std::string& image) {
  RaFields f;
  ParseRA(image, f);
  return f.RaceId16.Year + f.RaceId16.MonthDay + f.DataKubun + f.RaceId16.JyoCD + f.RaceId16.RaceNum;
}
std::string SeKey(const std::string& image) {
  SeFields f;
  ParseSE(image, f);
  return f.RaceId16.Year + f.RaceId16.MonthDay + f.DataKubun + f.RaceId16.JyoCD + f.RaceId16.RaceNum + f.Umaban +
         f.KettoNum;
}
std::string HorseKey(const std::string& image) {
  UmFields f;
  ParseUM(image, f);
  return f.KettoNum;
}
std::string DamKey(const std::string& image) {
  UmFields f;
  ParseUM(image, f);
  return f.Ketto3[1].HanshokuNum;
}
SeFields Se(const std::string& image) {
  SeFields f;
  ParseSE(image, f);
  return f;
}

// What a sorted file must hold: one record per distinct key, ascending, and of
// equal keys the one QuickSortKeys places last.
std::vector<std::string> OnePerKey(const std::vector<std::string>& images, std::string (*key_of)(const std::string&)) {
  std::vector<std::string> keys{""};
  std::vector<std::size_t> indexes{0};
  for (std::size_t k = 1; k <= images.size(); ++k) {
    keys.push_back(key_of(images[k - 1]));
    indexes.push_back(k);
  }
  QuickSortKeys(keys, indexes, 1, static_cast<std::ptrdiff_t>(images.size()));
  std::vector<std::string> kept;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (keys[i] != keys[i - 1] || i == 1)
      kept.push_back(images[indexes[i] - 1]);
    else
      kept.back() = images[indexes[i] - 1];
  }
  return kept;
}

std::size_t DistinctKeys(const std::vector<std::string>& images, std::string (*key_of)(const std::string&)) {
  std::set<std::string> keys;
  for (const std::string& image : images) keys.insert(key_of(image));
  return keys.size();
}

TEST_F(DemoWeekTest, StructurePassOutputsHoldWhatTheWeekGives) {
  FetchWeek();
  // What the demo week does not have: a horse without a runner record, whose dam is blank.
  const std::string resting_horse = "2015999999";
  {
    UmRecord resting = testing::Um(resting_horse, "", "resting");
    folder.Write("UMTHISWEEKN.dat", folder.Read("UMTHISWEEKN.dat") + resting);
  }
  const auto ra_in = ImagesIn(folder, "RATHISWEEKN.dat", kRaRecordLength);
  const auto se_in = ImagesIn(folder, "SETHISWEEKN.dat", kSeRecordLength);
  const auto um_in = ImagesIn(folder, "UMTHISWEEKN.dat", kUmRecordLength);

  RecordingStatusBoard board;
  StructurePassReport report = RunStructurePass(board, {});
  ASSERT_TRUE(report.Completed()) << report.Message();
  EXPECT_TRUE(report.notes.Notices().empty()) << report.Message();
  EXPECT_EQ(board.StatusText(4), "構造体処理終了  " + std::to_string(um_in.size()));

  // Races: one per key, the survivor QuickSortKeys leaves, data kind "1" kept,
  // both data kinds of a race with entries and results.
  const auto ra_new = ImagesIn(folder, "RATHISWEEKNNEW.dat", kRaRecordLength);
  EXPECT_LT(ra_new.size(), ra_in.size()) << "the week delivers a race twice";
  EXPECT_EQ(ra_new, OnePerKey(ra_in, RaKey));
  EXPECT_EQ(folder.Read("RATHISWEEKNNEWd.dat"), folder.Read("RATHISWEEKNNEW.dat"));
  std::map<std::string, std::set<std::string>> kinds_of_race;
  for (const std::string& image : ra_new) {
    RaFields f;
    ParseRA(image, f);
    kinds_of_race[f.RaceId16.Year + f.RaceId16.MonthDay + f.RaceId16.JyoCD + f.RaceId16.RaceNum].insert(f.DataKubun);
  }
  int with_kind_one = 0, with_two_and_seven = 0;
  for (const auto& [race, kinds] : kinds_of_race) {
    with_kind_one += kinds.count("1");
    with_two_and_seven += kinds.count("2") && kinds.count("7");
  }
  EXPECT_EQ(with_kind_one, 1);
  EXPECT_GT(with_two_and_seven, 0);

  // Runners: data kind "1" gone from the fetched file (order kept) and from the sorted ones.
  std::vector<std::string> without_kind_one;
  for (const std::string& image : se_in)
    if (Se(image).DataKubun != "1") without_kind_one.push_back(image);
  ASSERT_LT(without_kind_one.size(), se_in.size()) << "the week has data-kind \"1\" runners";
  EXPECT_EQ(ImagesIn(folder, "SETHISWEEKN.dat", kSeRecordLength), without_kind_one);
  EXPECT_FALSE(folder.Exists("TEMPORARY"));
  const auto se_new = ImagesIn(folder, "SETHISWEEKNNEW.dat", kSeRecordLength);
  EXPECT_LT(se_new.size(), without_kind_one.size()) << "the week delivers a race's runners twice";
  EXPECT_EQ(se_new, OnePerKey(without_kind_one, SeKey));
  EXPECT_EQ(folder.Read("SETHISWEEKNNEWd.dat"), folder.Read("SETHISWEEKNNEW.dat"));

  // Horses: one record per horse, line k of the list naming record k.
  const auto um_new = ImagesIn(folder, "UMTHISWEEKNNEW.dat", kUmRecordLength);
  EXPECT_LT(um_new.size(), um_in.size()) << "the week delivers a horse twice";
  EXPECT_EQ(um_new, OnePerKey(um_in, HorseKey));
  const std::vector<std::string> horse_ids = IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat");
  ASSERT_EQ(horse_ids.size(), um_new.size());
  for (std::size_t k = 0; k < um_new.size(); ++k) EXPECT_EQ(horse_ids[k], HorseKey(um_new[k])) << k;

  // Dams: distinct, ascending, the blank one first.
  const std::vector<std::string> dams = IdListFile::Read(folder / "HAHAHANNUMTHISWEEKN.dat");
  EXPECT_EQ(dams.size(), DistinctKeys(um_in, DamKey));
  ASSERT_FALSE(dams.empty());
  EXPECT_EQ(dams.front(), std::string(10, ' '));
  for (std::size_t k = 1; k < dams.size(); ++k) EXPECT_LT(dams[k - 1], dams[k]);

  // Per-horse files: each horse's sorted runner records, one entry per race in
  // date order. In this week a later record of a race is never created
  // earlier than the one before it, so each race keeps its last record.
  std::map<std::string, std::vector<std::string>> races_of;               // horse -> races in order
  std::map<std::pair<std::string, std::string>, std::string> last_of;     // (horse, race) -> record
  for (const std::string& image : se_new) {
    const SeFields se = Se(image);
    const std::string race = se.RaceId16.Year + se.RaceId16.MonthDay + se.RaceId16.RaceNum + se.Umaban;
    const auto at = std::make_pair(se.KettoNum, race);
    if (auto before = last_of.find(at); before != last_of.end()) {
      const SeFields earlier = Se(before->second);
      ASSERT_LE(earlier.MakeDate.Year + earlier.MakeDate.Month + earlier.MakeDate.Day,
                se.MakeDate.Year + se.MakeDate.Month + se.MakeDate.Day);
    } else {
      races_of[se.KettoNum].push_back(race);
    }
    last_of[at] = image;
  }
  int runners_without_horse = 0;
  for (const auto& [horse, races] : races_of) {
    if (std::find(horse_ids.begin(), horse_ids.end(), horse) == horse_ids.end()) {
      ++runners_without_horse;
      EXPECT_FALSE(folder.Exists(UmagotoFile(horse))) << horse;
    }
  }
  EXPECT_GT(runners_without_horse, 0) << "the week has a runner without a horse record";
  for (const std::string& horse : horse_ids) {
    SCOPED_TRACE(horse);
    std::vector<std::string> expected;
    for (const std::string& race : races_of[horse]) expected.push_back(last_of[{horse, race}]);
    const auto entries = ImagesIn(folder, UmagotoFile(horse), kSeRecordLength);
    EXPECT_EQ(entries, expected);
    for (const std::string& entry : entries) EXPECT_NE(Se(entry).DataKubun, "1");
  }
  ASSERT_TRUE(folder.Exists(UmagotoFile(resting_horse)));
  EXPECT_EQ(folder.Read(UmagotoFile(resting_horse)), "");
}

// The lines of an odds table file as numbers; a malformed line fails the test.
std::vector<double> TableValues(const testing::TempAppFolder& folder, const std::string& name) {
  const std::string text = folder.Read(name);
  std::vector<double> values;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << name << " ends without CR LF";
      break;
    }
    values.push_back(std::stod(text.substr(at, end - at)));
    at = end + 2;
  }
  return values;
}

// The odds records of one kind in a line file, by race; a race's last record wins.
template <class Form>
std::map<std::string, std::unique_ptr<Form>> RecordsByRace(const fs::path& line_file,
                                                           void (*parse)(std::string_view, Form&)) {
  std::map<std::string, std::unique_ptr<Form>> by_race;
  JvRecordLineReader lines(line_file);
  std::string line;
  while (lines.Next(line)) {
    auto form = std::make_unique<Form>();
    parse(line, *form);
    const RaceId16& id = form->RaceId16;
    by_race[id.Year + id.MonthDay + id.JyoCD + id.RaceNum] = std::move(form);
  }
  return by_race;
}

// The value an odds text stands for: 0 for the no-odds forms, else tenths.
double Expected(const std::string& odds, std::map<std::string, int>& no_odds_seen) {
  for (char mark : {'0', '-', '*', ' '}) {
    if (odds.find_first_not_of(mark) == std::string::npos) {
      ++no_odds_seen[std::string(1, mark)];
      return 0;
    }
  }
  return static_cast<float>(std::stod(odds) / 10.0);
}

int Number(const std::string& kumi, std::size_t at) {
  const std::string part = kumi.substr(at, 2);
  return Blank(part) ? 0 : std::stoi(part);
}

// Checks every table of one bet type against the records it came from:
// each combination on its line, every other line 0.
template <class Form, std::size_t N>
void CheckTables(const testing::TempAppFolder& folder, const fs::path& line_file,
                 void (*parse)(std::string_view, Form&), std::array<OddsEntry, N> Form::*entries, bool trio,
                 const std::string& kind, std::map<std::string, int>& no_odds_seen) {
  const auto by_race = RecordsByRace<Form>(line_file, parse);
  ASSERT_FALSE(by_race.empty()) << line_file;
  for (const auto& [race, form] : by_race) {
    SCOPED_TRACE(race + kind);
    std::vector<double> expected(trio ? 6859 : 361, 0.0);
    for (const OddsEntry& e : (*form).*entries) {
      const std::size_t line = trio ? Number(e.Kumi, 0) * 361 + Number(e.Kumi, 2) * 19 + Number(e.Kumi, 4)
                                    : Number(e.Kumi, 0) * 19 + Number(e.Kumi, 2);
      expected[line] = Expected(e.Odds, no_odds_seen);
    }
    const std::vector<double> values = TableValues(folder, "KAIME/" + race + kind);
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t line = 0; line < values.size(); ++line)
      ASSERT_NEAR(values[line], expected[line], expected[line] * 1e-6) << "line " << line;
  }
}

void CheckAllTables(const testing::TempAppFolder& folder, const char* source, std::map<std::string, int>& no_odds) {
  const std::string suffix = std::string(source) + ".dat";
  CheckTables(folder, folder / ("O6" + suffix), ParseO6, &O6Fields::OddsSanrentan, true, "SANRENTANODDS.dat", no_odds);
  CheckTables(folder, folder / ("O5" + suffix), ParseO5, &O5Fields::OddsSanrenpuku, true, "SANRENODDS.dat", no_odds);
  CheckTables(folder, folder / ("O4" + suffix), ParseO4, &O4Fields::OddsUmatan, false, "UMATANODDS.dat", no_odds);
  CheckTables(folder, folder / ("O2" + suffix), ParseO2, &O2Fields::OddsUmaren, false, "UMARENODDS.dat", no_odds);
}

std::size_t TableFiles(const testing::TempAppFolder& folder) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder / "KAIME")) count += entry.is_regular_file() ? 1 : 0;
  return count;
}

TEST_F(DemoWeekTest, OddsTablesCarryEachRacesOddsFromTheChosenSource) {
  FetchWeek();
  FetchOdds();
  OddsTablesReport report = BuildOddsTables(OddsSource::kThisWeek);
  EXPECT_FALSE(report.HasNotes()) << report.NoticeText();
  std::map<std::string, int> no_odds;
  CheckAllTables(folder, "THISWEEKN", no_odds);
  for (const char* mark : {"0", "-", "*", " "}) EXPECT_GT(no_odds[mark], 0) << "no-odds form of '" << mark << "'";

  // The real-time source: line files as the real-time odds fetch leaves them,
  // one record per line from the races' real-time odds, and no tables but theirs.
  std::map<std::string, std::unique_ptr<JvRecordLineFile>> real_time;
  for (const char* kind : {"O2", "O4", "O5", "O6"}) {
    real_time[kind] = std::make_unique<JvRecordLineFile>(folder / (std::string(kind) + "RIALTIME.dat"),
                                                         JvRecordLineFile::Start::kEmpty);
    fs::remove(folder / (std::string(kind) + "THISWEEKN.dat"));
  }
  std::size_t races = 0;
  for (const auto& entry : fs::directory_iterator(folder / "JVLINK/RT/0B30")) {
    ++races;
    std::vector<std::string> records;
    ASSERT_TRUE(SplitReplayRecords(folder.Read(fs::relative(entry.path(), folder.path()).string()), records));
    for (const std::string& record : records)
      if (auto file = real_time.find(record.substr(0, 2)); file != real_time.end()) file->second->Append(record);
  }
  for (auto& [kind, file] : real_time) file->Close();
  fs::remove_all(folder / "KAIME");

  report = BuildOddsTables(OddsSource::kRealTime);
  EXPECT_FALSE(report.HasNotes()) << report.NoticeText();
  EXPECT_EQ(report.tables_written, races * 4);
  EXPECT_EQ(TableFiles(folder), races * 4);
  CheckAllTables(folder, "RIALTIME", no_odds);
}

}  // namespace
}  // namespace kov
