// The demo week as the data-service stand-in will replay it: kovalta-demo is
// run into temporary application folders and its files are read back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "acquisition/jv_parse.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::DemoProgram;
using testing::TempAppFolder;

struct RunResult {
  int exit_code = -1;
  std::string output;
};

RunResult RunDemo(const std::string& arguments) {
  TempAppFolder scratch;
  fs::path out = scratch / "output.txt";
  std::string command = "'" + DemoProgram() + "' " + arguments + " >'" + out.string() + "' 2>&1";
  int status = std::system(command.c_str());
  RunResult result;
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(out, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  result.output = text.str();
  return result;
}

using testing::FileTree;

struct Record {
  std::string file;   // relative to JVLINK
  std::string bytes;  // with its CR LF
  std::string Kind() const { return bytes.substr(0, 2); }
  char DataKind() const { return bytes[2]; }
  std::string MakeDate() const { return bytes.substr(3, 8); }
  std::string RaceId() const { return bytes.substr(11, 16); }
  bool RealTime() const { return file.rfind("RT/", 0) == 0; }
};

std::vector<Record> Records(const FileTree& tree) {
  std::vector<Record> records;
  for (const auto& [file, bytes] : tree) {
    std::size_t start = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find("\r\n", start);
      if (end == std::string::npos) end = bytes.size() - 2;
      records.push_back({file, bytes.substr(start, end + 2 - start)});
      start = end + 2;
    }
  }
  return records;
}

// A week generated once per phase for all tests that only read it.
class DemoWeek : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* phase : {"entries", "results"}) {
      auto folder = std::make_unique<TempAppFolder>();
      RunResult run = RunDemo(std::string("--scale test --phase ") + phase + " '" + folder->path().string() + "'");
      ASSERT_EQ(run.exit_code, 0) << run.output;
      FileTree tree = testing::ReadFileTree(folder->path() / "JVLINK");
      (std::string(phase) == "entries" ? entries_ : results_) = new FileTree(tree);
    }
  }
  static void TearDownTestSuite() {
    delete entries_;
    delete results_;
  }
  static const FileTree& Entries() { return *entries_; }
  static const FileTree& Results() { return *results_; }

 private:
  static FileTree* entries_;
  static FileTree* results_;
};

FileTree* DemoWeek::entries_ = nullptr;
FileTree* DemoWeek::results_ = nullptr;

const std::map<std::string, std::size_t> kLengths = {
    {"RA", kRaRecordLength},     {"SE", kSeRecordLength},     {"HR", kHrRecordLength},
    {"UM", kUmRecordLength},     {"KS", kKsDeliveredLength},  {"O1", kO1DeliveredLength},
    {"O2", kO2DeliveredLength},  {"O4", kO4DeliveredLength},  {"O5", kO5DeliveredLength},
    {"O6", kO6DeliveredLength},  {"TK", 21657}};

TEST_F(DemoWeek, EveryLineIsOneRecordOfItsKindsLengthEndingInCrLf) {
  for (const FileTree* tree : {&Entries(), &Results()}) {
    std::map<std::string, int> files_per_folder;
    for (const auto& [file, bytes] : *tree) {
      ++files_per_folder[file.substr(0, file.find('/'))];
      ASSERT_GE(bytes.size(), 2u) << file;
      EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << file;
    }
    for (const char* folder : {"TOKU", "RACE", "TCVN", "RCVN"}) EXPECT_GE(files_per_folder[folder], 2) << folder;
    EXPECT_TRUE(std::any_of(tree->begin(), tree->end(), [](const auto& f) { return f.first.rfind("RT/0B12/", 0) == 0; }));
    EXPECT_TRUE(std::any_of(tree->begin(), tree->end(), [](const auto& f) { return f.first.rfind("RT/0B30/", 0) == 0; }));
    for (const Record& r : Records(*tree)) {
      auto length = kLengths.find(r.Kind());
      ASSERT_NE(length, kLengths.end()) << r.file << " has a record of kind " << r.Kind();
      ASSERT_EQ(r.bytes.size(), length->second) << r.file << " " << r.Kind();
      std::string body = r.bytes.substr(0, r.bytes.size() - 2);
      ASSERT_EQ(body.find_first_of("\r\n"), std::string::npos) << r.file << " " << r.Kind();
    }
  }
}

// The Japanese text fields (offset and width per record kind) are padded as
// the data service pads them: the text, then full-width blanks (81 40) to the
// field's end, an ASCII blank only for a single byte left over; a field with no
// text is all full-width blanks, as an unnamed race's name.
TEST_F(DemoWeek, JapaneseTextFieldsArePaddedWithFullWidthBlanks) {
  const std::map<std::string, std::vector<std::pair<std::size_t, std::size_t>>> kFullWidth = {
      {"RA", {{32, 60}, {637, 60}}},                                         // Hondai, JokenName
      {"SE", {{40, 36}, {90, 8}, {104, 64}, {168, 60}, {306, 8}, {314, 8}}},  // names, colours, jockeys
      {"UM", {{46, 36}, {854, 8}, {862, 20}, {890, 72}, {962, 20}, {988, 64}}},
      {"KS", {{41, 34}, {231, 20}}}};  // full name, invitation region
  const std::string blank = "\x81\x40";
  int fields = 0, empty = 0;
  for (const Record& r : Records(Results())) {
    const auto kind = kFullWidth.find(r.Kind());
    if (kind == kFullWidth.end() || r.RealTime()) continue;
    std::vector<std::pair<std::size_t, std::size_t>> at = kind->second;
    if (r.Kind() == "UM")
      for (std::size_t k = 0; k < 14; ++k) at.push_back({204 + 46 * k + 10, 36});  // pedigree names
    for (const auto& [offset, width] : at) {
      const std::string field = r.bytes.substr(offset, width);
      // Walk the CP932 characters: the text, then only full-width blanks.
      std::size_t i = 0, text_end = 0;
      while (i < field.size()) {
        const auto c = static_cast<unsigned char>(field[i]);
        const std::size_t n = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
        const bool leftover = i + 1 == field.size() && c == ' ';  // one byte after the last pair
        if (field.compare(i, 2, blank) != 0 && !leftover) text_end = i + n;
        i += n;
      }
      const std::string tail = field.substr(text_end);
      const std::size_t pairs = tail.size() / 2;
      std::string expected;
      for (std::size_t k = 0; k < pairs; ++k) expected += blank;
      if (tail.size() % 2) expected += ' ';
      EXPECT_EQ(tail, expected) << r.file << " " << r.Kind() << " at " << offset;
      EXPECT_FALSE(text_end > 0 && field[text_end - 1] == ' ')
          << r.file << " " << r.Kind() << " at " << offset << ": padded with ASCII blanks";
      ++fields;
      empty += text_end == 0;
    }
  }
  EXPECT_GT(fields, 1000);
  EXPECT_GT(empty, 0) << "unnamed races and empty fields";
}

TEST_F(DemoWeek, IdsResolveAcrossKindsAndFiles) {
  std::set<std::string> week_races, races_by_kind, horses_with_master, jockeys, odds_races[5], rt_odds_races;
  std::map<std::string, std::set<std::string>> runs_before_the_week;  // horse -> past race ids
  std::vector<SeFields> week_runners, all_runners;
  std::set<std::string> past_races;
  std::string first_race_day = "99999999";
  for (const Record& r : Records(Results())) {
    if (r.Kind() == "RA" && r.DataKind() == '2') first_race_day = std::min(first_race_day, r.RaceId().substr(0, 8));
  }
  for (const Record& r : Records(Results())) {
    std::string kind = r.Kind();
    if (r.RealTime()) {
      if (r.file.rfind("RT/0B30/", 0) == 0) {
        EXPECT_EQ(r.file, "RT/0B30/" + r.RaceId() + ".txt");
        rt_odds_races.insert(r.RaceId());
      } else {
        EXPECT_EQ(r.file, "RT/0B12/" + r.RaceId().substr(0, 8) + ".txt");
      }
      continue;
    }
    if (kind == "RA") {
      races_by_kind.insert(r.RaceId() + r.DataKind());
      if (r.DataKind() == '2') week_races.insert(r.RaceId());
      if (r.DataKind() == '7' && r.RaceId().substr(0, 8) < first_race_day) past_races.insert(r.RaceId());
    } else if (kind == "SE") {
      SeFields se;
      ParseSE(r.bytes, se);
      all_runners.push_back(se);
      if (r.DataKind() == '2') week_runners.push_back(se);
      if (r.DataKind() == '7' && r.RaceId().substr(0, 8) < first_race_day) runs_before_the_week[se.KettoNum].insert(r.RaceId());
    } else if (kind == "UM" && r.DataKind() != '9') {
      horses_with_master.insert(r.bytes.substr(11, 10));
    } else if (kind == "KS") {
      jockeys.insert(r.bytes.substr(11, 5));
    } else if (kind[0] == 'O') {
      static const std::string kOdds = "12456";
      odds_races[kOdds.find(kind[1])].insert(r.RaceId());
    }
  }
  ASSERT_FALSE(week_races.empty());
  for (const std::set<std::string>& races : odds_races) EXPECT_EQ(races, week_races);
  EXPECT_EQ(rt_odds_races, week_races);

  std::set<std::string> races_without_ra;
  std::vector<std::string> runs_of_unknown_jockeys;
  std::map<std::string, std::set<std::string>> numbers;  // race, kind and creation date -> horse numbers
  std::set<std::string> without_master;
  for (const SeFields& se : all_runners) {
    std::string race = se.RaceId16.Text();
    if (!races_by_kind.count(race + se.DataKubun)) races_without_ra.insert(race + se.DataKubun);
    if (!jockeys.count(se.KishuCode)) runs_of_unknown_jockeys.push_back(se.KishuCode);
    if (se.KishuCodeBefore != "00000") {
      EXPECT_TRUE(jockeys.count(se.KishuCodeBefore)) << se.KishuCodeBefore;
    }
    if (se.DataKubun == "1") continue;  // no horse numbers before the draw
    std::string key = race + se.DataKubun + se.MakeDate.Year + se.MakeDate.Month + se.MakeDate.Day;
    int umaban = std::atoi(se.Umaban.c_str());
    EXPECT_TRUE(umaban >= 1 && umaban <= 18) << race;
    EXPECT_TRUE(numbers[key].insert(se.Umaban).second) << "horse number " << se.Umaban << " twice in " << key;
  }
  for (const SeFields& se : week_runners) {
    if (!horses_with_master.count(se.KettoNum)) without_master.insert(se.KettoNum);
    EXPECT_GE(runs_before_the_week[se.KettoNum].size(), 3u) << se.KettoNum;
    for (const std::string& past : runs_before_the_week[se.KettoNum]) {
      if (!past_races.count(past)) races_without_ra.insert(past + "7");
    }
  }
  EXPECT_EQ(without_master.size(), 1u) << "exactly one runner has no UM record";
  // The deliberate exceptions: one past race without its RA record, one past
  // run of a jockey without a KS record.
  EXPECT_EQ(races_without_ra.size(), 1u);
  EXPECT_EQ(runs_of_unknown_jockeys, std::vector<std::string>{"99999"});
}

TEST_F(DemoWeek, BracketsFollowTheHorseNumbers) {
  std::map<std::string, std::vector<std::pair<int, int>>> fields;  // race -> (horse number, bracket)
  for (const Record& r : Records(Results()))
    if (r.Kind() == "SE" && r.DataKind() == '7' && !r.RealTime())
      fields[r.RaceId()].push_back({std::stoi(r.bytes.substr(28, 2)), r.bytes[27] - '0'});
  for (auto& [race, field] : fields) {
    std::sort(field.begin(), field.end());
    const int n = static_cast<int>(field.size());
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(field[static_cast<std::size_t>(i)].first, i + 1) << race;
      int bracket = field[static_cast<std::size_t>(i)].second;
      EXPECT_TRUE(bracket >= 1 && bracket <= 8) << race;
      if (n <= 8) {
        EXPECT_EQ(bracket, i + 1) << race;
      }
      if (i > 0) {
        EXPECT_LE(field[static_cast<std::size_t>(i - 1)].second, bracket) << race;
      }
    }
    if (n >= 8) {
      EXPECT_EQ(field.back().second, 8) << race;
    }
  }
}

bool ValidDate(const std::string& yyyymmdd) {
  if (yyyymmdd.size() != 8 || yyyymmdd.find_first_not_of("0123456789") != std::string::npos) return false;
  int y = std::stoi(yyyymmdd.substr(0, 4)), m = std::stoi(yyyymmdd.substr(4, 2)), d = std::stoi(yyyymmdd.substr(6, 2));
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
  return y >= 1900 && m >= 1 && m <= 12 && d >= 1 && d <= (m == 2 && !leap ? 28 : kDays[m - 1]);
}

TEST_F(DemoWeek, DatesAreValidAndNoRecordIsMadeBeforeItsContent) {
  std::vector<Record> records = Records(Results());
  std::string results_date;
  for (const Record& r : records) results_date = std::max(results_date, r.MakeDate());
  for (const Record& r : records) {
    ASSERT_TRUE(ValidDate(r.MakeDate())) << r.file;
    std::string kind = r.Kind();
    if (kind == "UM" || kind == "KS") {
      EXPECT_TRUE(ValidDate(r.bytes.substr(kind == "UM" ? 38 : 33, 8))) << "birth date in " << r.file;
    }
    if (kind == "UM" || kind == "KS" || kind == "TK") continue;
    std::string race_date = r.RaceId().substr(0, 8);
    ASSERT_TRUE(ValidDate(race_date)) << r.file;
    bool before_the_race = r.DataKind() == '1' || r.DataKind() == '2';
    if (kind == "RA" || kind == "SE") {
      EXPECT_EQ(r.MakeDate() < race_date, before_the_race) << r.file;
    }
  }
  EXPECT_EQ(results_date, "20241104");
}

int Tenths(const std::string& soha_time) {
  return std::stoi(soha_time.substr(0, 1)) * 600 + std::stoi(soha_time.substr(1, 2)) * 10 + std::stoi(soha_time.substr(3, 1));
}

TEST_F(DemoWeek, RaceTimesAddUp) {
  std::map<std::string, int> winner_time;
  std::vector<RaFields> races;
  for (const Record& r : Records(Results())) {
    if (r.RealTime() || r.DataKind() != '7') continue;
    if (r.Kind() == "SE" && r.bytes.substr(334, 2) == "01") winner_time[r.RaceId()] = Tenths(r.bytes.substr(338, 4));
    if (r.Kind() == "RA") {
      races.emplace_back();
      ParseRA(r.bytes, races.back());
    }
  }
  int turf_miles = 0;
  for (const RaFields& ra : races) {
    std::string id = ra.RaceId16.Text();
    ASSERT_TRUE(winner_time.count(id)) << id;
    std::vector<int> laps;
    for (const std::string& lap : ra.LapTime)
      if (std::stoi(lap) > 0) laps.push_back(std::stoi(lap));
    // Tenths of a second per furlong of the winner: plausible for the surface.
    double pace = winner_time[id] * 200.0 / std::stoi(ra.Kyori);
    bool hurdle = ra.TrackCD >= "51" && ra.TrackCD <= "59";
    double slowest = hurdle ? 145 : ra.TrackCD <= "22" ? 127 : 131, fastest = hurdle ? 125 : ra.TrackCD <= "22" ? 110 : 115;
    EXPECT_TRUE(pace >= fastest && pace <= slowest) << id << " won in " << winner_time[id] << " tenths";
    if (hurdle) {
      EXPECT_TRUE(laps.empty()) << id;
      continue;
    }
    ASSERT_EQ(static_cast<int>(laps.size()), std::stoi(ra.Kyori) / 200) << id;
    int sum = 0;
    for (int lap : laps) sum += lap;
    EXPECT_EQ(sum, winner_time[id]) << id;
    std::size_t f = laps.size();
    EXPECT_EQ(std::stoi(ra.HalfTime[kZenhan3F]), laps[0] + laps[1] + laps[2]) << id;
    EXPECT_EQ(std::stoi(ra.HalfTime[kZenhan4F]), laps[0] + laps[1] + laps[2] + laps[3]) << id;
    EXPECT_EQ(std::stoi(ra.HalfTime[kKohan3F]), laps[f - 1] + laps[f - 2] + laps[f - 3]) << id;
    EXPECT_EQ(std::stoi(ra.HalfTime[kKohan4F]), laps[f - 1] + laps[f - 2] + laps[f - 3] + laps[f - 4]) << id;
    if (ra.Kyori == "1600" && ra.TrackCD <= "22" && ra.ShibaBabaCD == "1") {
      ++turf_miles;
      EXPECT_TRUE(winner_time[id] >= 910 && winner_time[id] <= 975) << "turf mile in " << winner_time[id] << ": " << id;
    }
  }
  EXPECT_GT(turf_miles, 0);
}

TEST_F(DemoWeek, PayoutsFollowTheFinishingOrderAndTheOdds) {
  std::map<std::string, std::map<int, std::string>> placed;  // race -> finishing position -> horse number
  std::map<std::string, std::map<std::string, std::string>> win_odds;  // race -> horse number -> odds
  std::vector<HrFields> payouts;
  for (const Record& r : Records(Results())) {
    if (r.RealTime()) continue;
    if (r.Kind() == "SE" && r.DataKind() == '7') placed[r.RaceId()][std::stoi(r.bytes.substr(334, 2))] = r.bytes.substr(28, 2);
    if (r.Kind() == "O1") {
      O1Fields o1;
      ParseO1(r.bytes, o1);
      for (const OddsTansyoEntry& e : o1.OddsTansyo) win_odds[r.RaceId()][e.Umaban] = e.Odds;
    }
    if (r.Kind() == "HR") {
      payouts.emplace_back();
      ParseHR(r.bytes, payouts.back());
    }
  }
  ASSERT_FALSE(payouts.empty());
  for (const HrFields& hr : payouts) {
    std::string id = hr.RaceId16.Text();
    const std::map<int, std::string>& order = placed[id];
    ASSERT_TRUE(order.count(1) && order.count(2) && order.count(3)) << id;
    std::string a = order.at(1), b = order.at(2), c = order.at(3);
    std::array<std::string, 3> trio{a, b, c};
    std::sort(trio.begin(), trio.end());
    EXPECT_EQ(hr.PayTansyo[0].Kumi, a) << id;
    EXPECT_EQ(std::stol(hr.PayTansyo[0].Pay), std::stol(win_odds[id][a]) * 10) << id;
    EXPECT_EQ(hr.PayFukusyo[0].Kumi, a) << id;
    EXPECT_EQ(hr.PayUmaren[0].Kumi, std::min(a, b) + std::max(a, b)) << id;
    EXPECT_EQ(hr.PayUmatan[0].Kumi, a + b) << id;
    EXPECT_EQ(hr.PaySanrenpuku[0].Kumi, trio[0] + trio[1] + trio[2]) << id;
    EXPECT_EQ(hr.PaySanrentan[0].Kumi, a + b + c) << id;
    EXPECT_GE(std::stol(hr.PaySanrentan[0].Pay), std::stol(hr.PayUmatan[0].Pay)) << id;
  }
}

TEST_F(DemoWeek, EdgeCasesArePresent) {
  std::set<std::string> seen;
  std::map<std::string, std::set<std::string>> made;  // kind and key -> creation dates
  std::string all_bytes;
  for (const Record& r : Records(Results())) {
    std::string kind = r.Kind();
    std::string where = r.RealTime() ? "RT " : "";
    if (kind == "RA" || kind == "SE" || kind == "UM") seen.insert(where + kind + r.DataKind());
    if (kind == "SE" && r.DataKind() == '1') {
      EXPECT_EQ(r.bytes.substr(28, 2), "00") << "no horse numbers before the draw";
    }
    if (kind == "SE" && r.DataKind() == '7') seen.insert("IjoKubun " + r.bytes.substr(331, 1));
    if (kind == "RA" && r.DataKind() == '7' && r.bytes.substr(705, 2) >= "51" && r.bytes.substr(705, 2) <= "59") seen.insert("hurdle");
    if (kind == "RA" && !r.RealTime()) made["RA" + r.RaceId() + r.DataKind()].insert(r.MakeDate());
    if (kind == "UM") made["UM" + r.bytes.substr(11, 10)].insert(r.MakeDate());
    if (kind == "SE" && r.DataKind() == '7' && !r.RealTime() && r.RaceId() < "20241101")
      made["past SE" + r.RaceId()].insert(r.MakeDate());
    if (kind == "TK") seen.insert("TK");
    if (kind == "O6" || kind == "O5") {
      std::size_t width = kind == "O6" ? 7 : 6;
      std::size_t kumi = 6, entry = kumi + width + (kind == "O6" ? 4 : 3);
      for (std::size_t at = 40; at + entry <= r.bytes.size() - 13; at += entry) {
        std::string odds = r.bytes.substr(at + kumi, width);
        for (char mark : {'0', '-', '*', ' '})
          if (odds == std::string(width, mark)) seen.insert(kind + " odds " + mark);
      }
    }
    all_bytes += r.bytes.substr(0, 1300);
  }
  for (const char* expected :
       {"RA1", "SE1", "RA9", "SE9", "RT RA9", "RT SE9", "UM9", "IjoKubun 1", "IjoKubun 2", "IjoKubun 4", "hurdle", "TK",
        "O6 odds 0", "O6 odds -", "O6 odds *", "O6 odds  ", "O5 odds 0"})
    EXPECT_TRUE(seen.count(expected)) << expected;
  int redelivered_races = 0, redelivered_horses = 0, late_past_runs = 0;
  for (const auto& [key, dates] : made) {
    if (dates.size() < 2) continue;
    redelivered_races += key.rfind("RA", 0) == 0;
    redelivered_horses += key.rfind("UM", 0) == 0;
    late_past_runs += key.rfind("past SE", 0) == 0;
  }
  EXPECT_EQ(redelivered_races, 1);
  EXPECT_EQ(redelivered_horses, 1);
  EXPECT_EQ(late_past_runs, 1) << "one past run created later than the rest of its race";
  // 髙, 﨑 (CP932 extension rows) and the wave dash ～.
  for (const char* cp932 : {"\xFB\xFC", "\xFA\xB1", "\x81\x60"})
    EXPECT_NE(all_bytes.find(cp932), std::string::npos) << "missing CP932 bytes " << cp932;
}

TEST_F(DemoWeek, EntriesAreTheResultsWeekAsOnFriday) {
  std::set<std::string> results_records, kind7_races, kind2_races, cancelled;
  std::map<std::string, std::string> horse_at;  // race and horse number -> KettoNum, from the entries
  for (const Record& r : Records(Results())) {
    if (!r.RealTime()) results_records.insert(r.bytes);
    if (r.RealTime()) continue;
    if (r.Kind() == "RA" && r.DataKind() == '7' && r.RaceId() >= "20241102") kind7_races.insert(r.RaceId());
    if (r.Kind() == "RA" && r.DataKind() == '9') cancelled.insert(r.RaceId());
  }
  for (const Record& r : Records(Entries())) {
    if (r.RealTime()) continue;
    std::string kind = r.Kind();
    EXPECT_NE(kind, "HR") << r.file;
    if (kind != "RA" && kind != "SE") continue;
    if (r.RaceId() >= "20241102") {
      EXPECT_TRUE(r.DataKind() == '1' || r.DataKind() == '2') << r.file;
      EXPECT_TRUE(results_records.count(r.bytes)) << "an entry missing from the results phase: " << r.file;
      if (kind == "RA" && r.DataKind() == '2') kind2_races.insert(r.RaceId());
      if (kind == "SE" && r.DataKind() == '2') horse_at[r.RaceId() + r.bytes.substr(28, 2)] = r.bytes.substr(30, 10);
    } else {
      EXPECT_TRUE(results_records.count(r.bytes)) << "a past race differs between the phases: " << r.file;
    }
  }
  ASSERT_EQ(cancelled.size(), 1u);
  std::set<std::string> expected = kind2_races;
  expected.erase(*cancelled.begin());
  EXPECT_EQ(kind7_races, expected);
  for (const Record& r : Records(Results())) {
    if (!r.RealTime() && r.Kind() == "SE" && r.DataKind() == '7' && r.RaceId() >= "20241102") {
      EXPECT_EQ(horse_at[r.RaceId() + r.bytes.substr(28, 2)], r.bytes.substr(30, 10)) << r.RaceId();
    }
  }
  for (const auto& [file, bytes] : Entries()) {
    if (file.rfind("RACE/", 0) == 0) continue;
    EXPECT_EQ(Results().count(file) ? Results().at(file) : "", bytes) << file;
  }
}

TEST_F(DemoWeek, TheSameSeedGivesTheSameBytes) {
  TempAppFolder again, other;
  ASSERT_EQ(RunDemo("--scale test --phase results --seed 1 '" + again.path().string() + "'").exit_code, 0);
  ASSERT_EQ(RunDemo("--scale=test --phase=results --seed=2 '" + other.path().string() + "'").exit_code, 0);
  EXPECT_TRUE(testing::ReadFileTree(again / "JVLINK") == Results()) << "the default seed is 1 and a run repeats byte for byte";
  EXPECT_FALSE(testing::ReadFileTree(other / "JVLINK") == Results());
}

// The three past-run cases as the program meets them, each on the latest past
// run of a runner of this week (entries phase): that run names jockey 99999;
// its race has no RA record; it is created after the runner's entry of this
// week. Each names the past race it was found on.
struct PastRunCases {
  std::set<std::string> unknown_jockey, raceless, late;
};

PastRunCases FindPastRunCases(const FileTree& entries) {
  const std::string this_week = "20241102";  // the first race day
  const std::vector<Record> records = Records(entries);
  std::set<std::string> raced;                          // past races with an RA record
  std::map<std::string, std::string> entered;           // KettoNum -> creation date of its first entry this week
  std::map<std::string, const Record*> latest;          // KettoNum -> its latest past run
  for (const Record& r : records) {
    if (r.RealTime()) continue;
    const bool past = r.RaceId() < this_week;
    if (r.Kind() == "RA" && past) raced.insert(r.RaceId());
    if (r.Kind() != "SE") continue;
    const std::string horse = r.bytes.substr(30, 10);
    if (past) {
      const Record*& run = latest[horse];
      if (!run || r.RaceId() > run->RaceId()) run = &r;
    } else if (r.DataKind() == '2') {
      auto [at, fresh] = entered.emplace(horse, r.MakeDate());
      if (!fresh) at->second = std::min(at->second, r.MakeDate());
    }
  }
  PastRunCases cases;
  for (const auto& [horse, made] : entered) {
    auto run = latest.find(horse);
    if (run == latest.end()) continue;
    const Record& r = *run->second;
    if (r.bytes.substr(296, 5) == "99999") cases.unknown_jockey.insert(r.RaceId());
    if (!raced.count(r.RaceId())) cases.raceless.insert(r.RaceId());
    if (r.MakeDate() > made) cases.late.insert(r.RaceId());
  }
  return cases;
}

void ExpectPastRunCases(const std::string& arguments) {
  SCOPED_TRACE(arguments);
  TempAppFolder app;
  RunResult run = RunDemo(arguments + " --phase entries '" + app.path().string() + "'");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const PastRunCases cases = FindPastRunCases(testing::ReadFileTree(app / "JVLINK"));
  ASSERT_EQ(cases.unknown_jockey.size(), 1u) << "a latest past run with jockey 99999";
  ASSERT_EQ(cases.raceless.size(), 1u) << "a latest past race without its RA record";
  ASSERT_EQ(cases.late.size(), 1u) << "a latest past run created after the runner's entry";
  EXPECT_EQ((std::set<std::string>{*cases.unknown_jockey.begin(), *cases.raceless.begin(), *cases.late.begin()}).size(), 3u)
      << "the three cases lie on three different past races";
}

// The help promises the same edge cases for every seed; these seeds once left
// the past-run cases out without a word (race 1's horses shared their latest
// past races).
TEST(DemoSeeds, PastRunCasesHoldInEverySeed) {
  for (int seed = 1; seed <= 40; ++seed) ExpectPastRunCases("--scale test --seed " + std::to_string(seed));
  ExpectPastRunCases("--scale week --seed 24");
}

TEST(DemoCommandLine, BadArgumentsAreRefusedWithExitCode2) {
  const char* const bad[] = {"", "--scale huge x", "--phase friday x", "--seed -1 x", "--seed 1e3 x", "--seed",
                             "--colour x", "a b", "--past-weeks 53 x", "--past-weeks -1 x"};
  for (const char* arguments : bad) {
    RunResult run = RunDemo(arguments);
    EXPECT_EQ(run.exit_code, 2) << arguments;
    EXPECT_NE(run.output.find("usage: kovalta-demo"), std::string::npos) << arguments;
  }
  RunResult help = RunDemo("--help");
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.output.find("--phase results"), std::string::npos);
}

TEST(DemoCommandLine, RewritingReplacesJvlinkWholeAndLeavesOtherFiles) {
  TempAppFolder app;
  fs::path dir = app / "new/app folder";  // created when missing, blanks and all
  ASSERT_EQ(RunDemo("--scale test '" + dir.string() + "'").exit_code, 0);
  FileTree first = testing::ReadFileTree(dir / "JVLINK");
  std::ofstream(dir / "JVLINK/RACE/zz-stale.txt") << "old";
  std::ofstream(dir / "keep.txt") << "mine";
  ASSERT_EQ(RunDemo("--scale test '" + dir.string() + "'").exit_code, 0);
  EXPECT_TRUE(testing::ReadFileTree(dir / "JVLINK") == first);
  EXPECT_TRUE(fs::exists(dir / "keep.txt"));
  std::ofstream(app / "a file") << "not a folder";
  RunResult onto_file = RunDemo("--scale test '" + (app / "a file").string() + "'");
  EXPECT_EQ(onto_file.exit_code, 1);
  EXPECT_NE(onto_file.output.find("kovalta-demo:"), std::string::npos);
}

}  // namespace
}  // namespace kov
