// The extended files of a demo week, field by field against the bytes they
// come from, and the rules of the assembly on small hand-made cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "common/files/id_list_file.h"
#include "presentation/user_notice.h"
#include "demo_week_steps.h"
#include "extended/kakudai_assembly.h"
#include "records/kakudai_kouzoutai.h"
#include "extended/step_five.h"
#include "extended/window_model_sets.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::ImagesIn;
using testing::TempAppFolder;

constexpr std::size_t kExt = 2607;

// Where each byte range of an extended record comes from, as the record's
// layout gives it: destination offset, width, source offset.
struct Copy {
  std::size_t dest, width, source;
};
// From the run (SeRecord).
const std::vector<Copy> kFromRun = {
    {0, 40, 0},        // RecordHead, RaceId16, Wakuban, Umaban, KettoNum
    {788, 36, 40},     // Bamei
    {825, 6, 76},      // Umakigo, SexCD, HinshuCD, KeiroCD
    {831, 20, 84},     // TozaiCD, ChokyoCode, ChokyoName, BanusiCode
    {915, 60, 168},    // Fukushoku
    {975, 13, 288},    // Futanjuryou .. KishuCode
    {1018, 92, 301},   // KishuCodeBefore .. Kohan3F
    {1110, 4, 531},    // TimeDiff
    {2605, 2, 553},    // CR LF
};
// From the run's race (RaRecord); JokenName (637/60) is not carried.
const std::vector<Copy> kFromRace = {{42, 1, 27}, {1114, 23, 614}, {1137, 572, 697}};
// From the horse (UmRecord).
const std::vector<Copy> kFromHorse = {{206, 8, 38}, {214, 120, 862}};
// From the jockey (KsRecord).
const std::vector<Copy> kFromJockey = {{988, 8, 33}, {996, 1, 227}, {997, 20, 231}, {1017, 1, 228}};
// Never set. (The computed blocks from 1709 on are the speed pass's, which
// runs after the assembly within the step.)
const std::vector<std::pair<std::size_t, std::size_t>> kNul = {
    {438, 70}, {518, 36}, {588, 36}, {658, 36}, {824, 1}, {851, 64}};
// Ancestor groups: Ketto3 entry, offset, has a name slot, name copied.
struct Group {
  std::size_t entry, offset;
  bool name_slot, name_set;
};
const std::vector<Group> kGroups = {{0, 334, true, true},  {1, 404, false, false}, {5, 508, true, false},
                                    {2, 578, true, false}, {13, 648, true, false}, {3, 718, true, true}};

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

long long DateOf(const std::string& se) { return std::stoll(se.substr(3, 8)); }
long long RaceDateOf(const std::string& se) { return std::stoll(se.substr(11, 8)); }

class KakudaiDemoWeek : public ::testing::Test {
 protected:
  KakudaiDemoWeek() { InstallMessageBoxes(&boxes); }
  ~KakudaiDemoWeek() override { InstallMessageBoxes(nullptr); }

  StepFiveReport RunFive() {
    WindowModelSets sets;
    LoadWindowModelSets(sets);
    return RunStepFive(sets, {});
  }

  TempAppFolder folder;
  RecordingMessageBoxes boxes;
};

TEST_F(KakudaiDemoWeek, EveryFieldOfEveryRecordComesFromItsSource) {
  testing::PrepareDemoWeek(folder, "entries");
  const StepFiveReport report = RunFive();
  EXPECT_FALSE(report.stopped);

  const auto races = ImagesIn(folder, "RATHISWEEKNNEW.dat", 1272);
  const auto horses = ImagesIn(folder, "UMTHISWEEKNNEW.dat", 1609);
  const auto breeding = ImagesIn(folder, "OPTION1N/HNOPTION1NNEW.dat", 251);
  auto jockeys = ImagesIn(folder, "KSTHISWEEKN.dat", 4161);
  for (const std::string& k : ImagesIn(folder, "OPTION1N/KSOPTION1NNEW.dat", 4161)) jockeys.push_back(k);
  const auto foals = ImagesIn(folder, "OPTION1N/HNSKOPTION1N.dat", 22);
  ASSERT_FALSE(races.empty());
  ASSERT_FALSE(breeding.empty());

  // Last rows of a key, as a scan of the whole table leaves them.
  auto last_race = [&](const std::string& run) -> const std::string* {
    const std::string* found = nullptr;
    for (const std::string& ra : races)
      if (ra.substr(19, 2) == run.substr(19, 2) && ra.substr(11, 8) == run.substr(11, 8) &&
          ra.substr(25, 2) == run.substr(25, 2))
        found = &ra;
    return found;
  };
  auto last_of = [](const std::vector<std::string>& rows, std::size_t at, const std::string& key) {
    const std::string* found = nullptr;
    for (const std::string& row : rows)
      if (row.compare(at, key.size(), key) == 0) found = &row;
    return found;
  };
  auto foal_code = [&](const std::string& um) {
    const std::string dam = um.substr(250, 10), horse = um.substr(11, 10);
    for (std::size_t i = 0; i < foals.size(); ++i) {
      if (foals[i].substr(0, 10) != dam) continue;
      for (std::size_t k = 0; k <= 20 && i + k < foals.size(); ++k)
        if (foals[i + k].substr(10, 10) == horse) return (k + 1 < 10 ? "0" : "") + std::to_string(k + 1);
      return std::string("01");
    }
    return std::string("01");
  };

  std::size_t checked = 0, no_race = 0, no_jockey = 0, default_ancestors = 0, later_foals = 0;
  std::size_t kept_behind_redelivery = 0;
  const std::vector<std::string> ids = IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat");
  ASSERT_FALSE(ids.empty());
  for (const std::string& id : ids) {
    const auto runs = ImagesIn(folder, "UMAGOTOTHISWEEKN/" + id + ".dat", 555);
    const std::size_t m = runs.size();
    // Every file keeps all its runs: the demo has no stale second delivery,
    // and its past run created after this week's entry leaves that entry last.
    if (m > 1 && DateOf(runs[m - 1]) < DateOf(runs[m - 2])) {
      EXPECT_GT(RaceDateOf(runs[m - 1]), RaceDateOf(runs[m - 2])) << id;
      ++kept_behind_redelivery;
    }
    ASSERT_EQ(fs::file_size(folder / ("UMAGOTOEXTHISWEEKN/" + id + "EX.dat")), kExt * m) << id;
    const auto ext = ImagesIn(folder, "UMAGOTOEXTHISWEEKN/" + id + "EX.dat", kExt);
    const std::string* horse = last_of(horses, 11, id);
    ASSERT_NE(horse, nullptr) << id;
    for (std::size_t j = 0; j < m; ++j) {
      const std::string& run = runs[j];
      const std::string& rec = ext[j];
      auto expect_copy = [&](const std::vector<Copy>& copies, const std::string* source, const char* what) {
        for (const Copy& c : copies)
          EXPECT_EQ(rec.substr(c.dest, c.width), source ? source->substr(c.source, c.width) : std::string(c.width, ' '))
              << id << " run " << j + 1 << " " << what << " at " << c.dest;
      };
      expect_copy(kFromRun, &run, "run");
      const std::string* race = last_race(run);
      expect_copy(kFromRace, race, "race");
      const std::string* jockey = race ? last_of(jockeys, 11, run.substr(296, 5)) : nullptr;
      expect_copy(kFromJockey, jockey, "jockey");
      expect_copy(kFromHorse, horse, "horse");
      no_race += race == nullptr;
      no_jockey += race && !jockey;

      EXPECT_EQ(rec.substr(40, 2), foal_code(*horse)) << id;
      later_foals += rec.substr(40, 2) != "01";
      EXPECT_EQ(rec.substr(43, 163), std::string(163, ' ')) << id;
      for (const Group& g : kGroups) {
        const std::string number = horse->substr(204 + 46 * g.entry, 10);
        const std::string* hn = last_of(breeding, 11, number);
        const std::size_t year_at = g.offset + (g.name_slot ? 46 : 10), sanchi_at = year_at + 4;
        EXPECT_EQ(rec.substr(g.offset, 10), hn ? number : Padded("00000000", 10)) << id << " entry " << g.entry;
        EXPECT_EQ(rec.substr(year_at, 4), hn ? hn->substr(196, 4) : "0000") << id << " entry " << g.entry;
        EXPECT_EQ(rec.substr(sanchi_at, 20), hn ? hn->substr(209, 20) : Padded(EncodeCp932("不明"), 20))
            << id << " entry " << g.entry;
        if (g.name_set) {
          EXPECT_EQ(rec.substr(g.offset + 10, 36), horse->substr(204 + 46 * g.entry + 10, 36)) << id;
        }
        default_ancestors += hn == nullptr && number != std::string(10, ' ');
      }
      for (auto [at, width] : kNul) EXPECT_EQ(rec.substr(at, width), std::string(width, '\0')) << id << " at " << at;
      ++checked;
    }
  }
  EXPECT_EQ(report.extended_files, ids.size());
  EXPECT_EQ(report.extended_records, checked);
  // The demo week's cases were met.
  EXPECT_GT(no_race, 0u) << "a run whose race is not in the sorted race file";
  EXPECT_GT(no_jockey, 0u) << "a jockey in neither jockey file";
  EXPECT_GT(default_ancestors, 0u) << "an ancestor absent from the breeding-horse master";
  EXPECT_EQ(kept_behind_redelivery, 1u) << "this week's entry behind a past run created after it";
  // ... and nothing to tell: the step ends on its end text alone.
  EXPECT_TRUE(report.dropped_last_runs.empty()) << report.Message();
  EXPECT_TRUE(report.notes.Failures().empty()) << report.Message();
  EXPECT_TRUE(report.notes.Notices().empty()) << report.Message();
  EXPECT_EQ(report.EndText(), std::string(kStepFiveEndText));
  EXPECT_GT(later_foals, 0u);
}

// This week's entry of a horse delivered a second time, the second copy an
// older record of the same race (it comes after the first in the sorted file):
// ⑤ leaves the copy out, keeps every run the horse has, and tells which horse.
TEST_F(KakudaiDemoWeek, AStaleSecondDeliveryIsLeftOutAsANotice) {
  testing::PrepareDemoWeek(folder, "entries");
  const std::string id = testing::PlantStaleSecondDelivery(folder);
  ASSERT_FALSE(id.empty());
  auto runs = ImagesIn(folder, "UMAGOTOTHISWEEKN/" + id + ".dat", 555);
  ASSERT_EQ(DateOf(runs.back()), 20000101);
  runs.pop_back();  // the stale copy

  const StepFiveReport report = RunFive();
  EXPECT_TRUE(report.notes.Failures().empty()) << report.Message();
  EXPECT_EQ(report.dropped_last_runs, std::vector<std::string>{id});
  ASSERT_EQ(report.notes.Notices().size(), 1u) << report.Message();
  EXPECT_NE(report.notes.Notices()[0].find(id), std::string::npos);
  EXPECT_EQ(report.EndText(), std::string(kStepFiveEndText) + "（注意 1件）");
  const auto ext = ImagesIn(folder, "UMAGOTOEXTHISWEEKN/" + id + "EX.dat", kExt);
  ASSERT_EQ(ext.size(), runs.size());
  EXPECT_EQ(ext.back().substr(0, 40), runs.back().substr(0, 40)) << "the first delivery stays last";
}

TEST_F(KakudaiDemoWeek, SubsetTablesAndExtendedFilesHoldExactlyThisRun) {
  testing::PrepareDemoWeek(folder, "results");
  const std::vector<std::string> ids = IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat");
  const std::vector<std::string> dams = IdListFile::Read(folder / "HAHAHANNUMTHISWEEKN.dat");
  // Left from an earlier, longer week.
  folder.Write("OPTION1N/HAHAUMATHISWEEK.dat", std::string(402 * 900, 'h'));
  folder.Write("OPTION1N/KYOSOBATHISWEEK.dat", std::string(228 * 900, 'k'));
  fs::create_directories(folder / "UMAGOTOEXTHISWEEKN");
  folder.Write("UMAGOTOEXTHISWEEKN/" + ids[0] + "EX.dat", std::string(kExt * 200, 'x'));

  const StepFiveReport first = RunFive();
  EXPECT_TRUE(first.notes.Failures().empty()) << first.Message();
  auto subset_of = [&](const char* source, std::size_t length, const std::vector<std::string>& keys) {
    std::string expected;
    for (const std::string& r : ImagesIn(folder, source, length))
      for (const std::string& k : keys)
        if (r.substr(0, 10) == k) expected += r;
    return expected;
  };
  const std::string hahauma = subset_of("OPTION1N/HAHAUMA.dat", 402, dams);
  const std::string kyosoba = subset_of("OPTION1N/KYOSOBA.dat", 228, ids);
  EXPECT_FALSE(hahauma.empty());
  EXPECT_FALSE(kyosoba.empty());
  EXPECT_EQ(folder.Read("OPTION1N/HAHAUMATHISWEEK.dat"), hahauma);
  EXPECT_EQ(folder.Read("OPTION1N/KYOSOBATHISWEEK.dat"), kyosoba);
  EXPECT_EQ(first.dam_subset_records * 402, hahauma.size());
  EXPECT_EQ(fs::file_size(folder / ("UMAGOTOEXTHISWEEKN/" + ids[0] + "EX.dat")),
            kExt * ImagesIn(folder, "UMAGOTOTHISWEEKN/" + ids[0] + ".dat", 555).size());

  // A second press gives the same bytes.
  std::map<std::string, std::string> before;
  for (const std::string& id : ids) before[id] = folder.Read("UMAGOTOEXTHISWEEKN/" + id + "EX.dat");
  RunFive();
  for (const std::string& id : ids) EXPECT_EQ(folder.Read("UMAGOTOEXTHISWEEKN/" + id + "EX.dat"), before[id]) << id;
  EXPECT_EQ(folder.Read("OPTION1N/HAHAUMATHISWEEK.dat"), hahauma);
  EXPECT_EQ(folder.Read("OPTION1N/KYOSOBATHISWEEK.dat"), kyosoba);
}

// Missing inputs and unsafe ids over a small folder: each is told, and nothing
// is written that should not be.
TEST(StepFive, AMissingIdListStopsBeforeAnythingIsWritten) {
  for (const char* missing : {"HAHAHANNUMTHISWEEKN.dat", "KETTONUMTHISWEEKN.dat"}) {
    TempAppFolder folder;
    folder.Write("HAHAHANNUMTHISWEEKN.dat", "\"1100000001\"\r\n");
    folder.Write("KETTONUMTHISWEEKN.dat", "\"2020100001\"\r\n");
    fs::remove(folder / missing);
    folder.Write("OPTION1N/HAHAUMA.dat", Padded("1100000001", 400) + "\r\n");
    folder.Write("OPTION1N/HAHAUMATHISWEEK.dat", "old");
    std::vector<std::string> texts;
    StepFiveCallbacks cb;
    cb.text3 = [&](const std::string& t) { texts.push_back(t); };
    WindowModelSets sets;
    const StepFiveReport report = RunStepFive(sets, cb);
    EXPECT_TRUE(report.stopped);
    ASSERT_EQ(report.notes.Failures().size(), 1u);
    EXPECT_NE(report.Message().find(missing), std::string::npos) << report.Message();
    EXPECT_EQ(report.EndText(), kStepFiveStoppedText);
    EXPECT_EQ(folder.Read("OPTION1N/HAHAUMATHISWEEK.dat"), "old");
    EXPECT_FALSE(folder.Exists("OPTION1N/KYOSOBATHISWEEK.dat"));
    EXPECT_FALSE(folder.Exists("UMAGOTOEXTHISWEEKN"));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), kStepFiveStartText);
    EXPECT_NE(texts.back(), kStepFiveEndText);
  }
}

TEST(StepFive, AMissingSourceTableIsToldAndNotCreatedAndAnUnsafeIdIsSkipped) {
  TempAppFolder folder;
  folder.Write("HAHAHANNUMTHISWEEKN.dat", "\"1100000001\"\r\n\"1100000001\"\r\n");
  folder.Write("KETTONUMTHISWEEKN.dat", "\"2020100001\"\r\n\"../../evil\"\r\n\"2020100002\"\r\n");
  // The dam's record twice in the list: copied once per equal id.
  folder.Write("OPTION1N/HAHAUMA.dat", Padded("1100000009", 400) + "\r\n" + Padded("1100000001", 400) + "\r\n");
  folder.Write("OPTION1N/KYOSOBATHISWEEK.dat", std::string(228 * 3, 'k'));
  WindowModelSets sets;
  const StepFiveReport report = RunStepFive(sets, {});
  EXPECT_FALSE(report.stopped);
  const std::string message = report.Message();
  EXPECT_NE(message.find("OPTION1N/KYOSOBA.dat"), std::string::npos) << message;
  EXPECT_NE(message.find("../../evil"), std::string::npos) << message;
  EXPECT_FALSE(folder.Exists("OPTION1N/KYOSOBA.dat"));
  EXPECT_EQ(folder.Read("OPTION1N/KYOSOBATHISWEEK.dat"), "");
  const std::string dam = Padded("1100000001", 400) + "\r\n";
  EXPECT_EQ(folder.Read("OPTION1N/HAHAUMATHISWEEK.dat"), dam + dam);
  // The horses without their per-horse file are told and get no file; nothing
  // lands outside the folder.
  EXPECT_NE(message.find("UMAGOTOTHISWEEKN/2020100001.dat がありません"), std::string::npos) << message;
  EXPECT_FALSE(folder.Exists("UMAGOTOEXTHISWEEKN/2020100001EX.dat"));
  EXPECT_FALSE(folder.Exists("UMAGOTOEXTHISWEEKN/2020100002EX.dat"));
  EXPECT_FALSE(fs::exists(folder.path().parent_path().parent_path() / "evilEX.dat"));
  EXPECT_EQ(report.extended_files, 0u);
  EXPECT_EQ(report.skipped_ids, (std::vector<std::string>{"2020100001", "../../evil", "2020100002"}));
}

TEST(StepFive, MessageOpensOnTheOutcomeThenTellsFailuresThenNoticesAndCutsALongList) {
  StepFiveReport report;
  EXPECT_EQ(report.Message(), "");
  EXPECT_EQ(report.EndText(), "計算終了");
  report.notes.Notice("n1");
  EXPECT_EQ(report.Message(), "計算終了（注意 1件）\nn1");
  EXPECT_EQ(report.EndText(), "計算終了（注意 1件）");
  for (int i = 1; i <= 25; ++i) report.notes.Failure("p" + std::to_string(i));
  const std::string message = report.Message();
  EXPECT_EQ(message.rfind("計算結果を反映しましたが、処理できなかった箇所が25件あります。\np1\n", 0), 0u) << message;
  EXPECT_NE(message.find("p20\n"), std::string::npos);
  EXPECT_EQ(message.find("p21"), std::string::npos);
  EXPECT_LT(message.find("ほか 5件"), message.find("注意:\nn1"));
  // Failures outweigh notices in the status box.
  EXPECT_EQ(report.EndText(), "計算で25件の処理に失敗しました");

  // How the step ended decides the first line: what it kept and what it did not.
  struct Case {
    const char* what;
    bool stopped, not_written;
    std::size_t skipped;
    const char* first_line;
  };
  const Case cases[] = {
      {"stopped", true, false, 0,
       "計算を中止しました。ファイルは何も書き換えていません。入力ファイルを直してから⑤をもう一度押して下さい。"},
      {"not written", false, true, 0,
       "計算結果を書き込めませんでした。今回の計算結果はどれも反映せず、前回のファイルをそのまま残しました。"},
      {"three horses passed over", false, false, 3,
       "計算結果を反映しましたが、3頭の拡大構造体ファイルは作れませんでした（前回のまま）。"},
  };
  for (const Case& c : cases) {
    StepFiveReport ended;
    ended.stopped = c.stopped;
    ended.not_written = c.not_written;
    ended.skipped_ids.assign(c.skipped, "2019100001");
    ended.notes.Failure("f1");
    EXPECT_EQ(ended.Message(), std::string(c.first_line) + "\nf1") << c.what;
  }
}

// The lookups on hand-made rows: last row of a key, blanks when nothing is found.
TEST(KakudaiAssembly, LastRowsWinAndMissingRowsGiveBlanksNotEarlierValues) {
  using testing::RaceAt;
  const std::string horse_id = "2020100001";
  UmFields um = testing::NewForm<UmFields>("UM");
  um.KettoNum = horse_id;
  um.BirthDate = JvDate{"2020", "04", "01"};
  um.Sanchi = "first";
  KakudaiTables tables;
  tables.AddHorse(PackUmRecord(um), "03");
  um.Sanchi = "second";
  tables.AddHorse(PackUmRecord(um), "04");

  const RaceAt known{"0725", "05", "11"}, unknown{"0726", "05", "11"};
  RaFields ra = testing::NewForm<RaFields>("RA", known.Id(), "7");
  ra.Kyori = "1600";
  tables.AddRace(PackRaRecord(ra));
  ra.Kyori = "2000";
  ra.RaceId16.Kaiji = "09";  // the meeting number is not part of the key
  tables.AddRace(PackRaRecord(ra));

  const std::vector<std::string> runs = {testing::Se(known, "7", "01", horse_id, "20200727"),
                                         testing::Se(unknown, "7", "02", horse_id, "20200728")};
  const std::vector<KakudaiKouzoutai> records = AssembleKakudaiRecords(runs, tables);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Get(kakudai::Sanchi), Padded("second", 20));
  EXPECT_EQ(records[0].Get(kakudai::DamFoalOrderCode), "04");
  EXPECT_EQ(records[0].Get(kakudai::Kyori), "2000");
  EXPECT_EQ(records[1].Get(kakudai::Kyori), "    ");  // not the previous run's race
  EXPECT_EQ(records[1].Get(kakudai::KishuBirthDate), std::string(8, ' '));
  EXPECT_EQ(records[1].Get(kakudai::Umaban), "02");
  EXPECT_TRUE(IsNeverWritten(records[1].Image(), kakudai::ComputedBlocks));

  // A runner without a horse row: blanks and the ancestors' defaults.
  const std::vector<KakudaiKouzoutai> stranger =
      AssembleKakudaiRecords({testing::Se(known, "7", "03", "2020100099", "20200727")}, tables);
  ASSERT_EQ(stranger.size(), 1u);
  EXPECT_EQ(stranger[0].Get(kakudai::Sanchi), std::string(20, ' '));
  EXPECT_EQ(stranger[0].Get(kakudai::DamFoalOrderCode), "  ");
  EXPECT_EQ(stranger[0].Get(kakudai::kPedigreeGroups[0].HanshokuNum()), "00000000  ");
  EXPECT_EQ(stranger[0].Get(kakudai::kPedigreeGroups[0].Bamei()), std::string(36, ' '));
}

// A last record goes only when it is a stale second delivery: created earlier
// than the record before it, of a race that is not later. Records are written
// as "creation date/race date"; a race date left out is blank (reads as 0).
TEST(KakudaiAssembly, LastRunOrderCheckDropsOnlyAStaleSecondDelivery) {
  auto records_dated = [](const std::vector<std::string>& dates) {
    std::vector<KakudaiKouzoutai> records;
    for (const std::string& d : dates) {
      records.emplace_back();
      const std::size_t slash = d.find('/');
      records.back().Set(kakudai::RecordHead, "SE7" + d.substr(0, slash));
      if (slash != std::string::npos) {
        records.back().Set(kakudai::Year, d.substr(slash + 1, 4));
        records.back().Set(kakudai::MonthDay, d.substr(slash + 5, 4));
      }
    }
    return records;
  };
  struct Case {
    const char* what;
    std::vector<std::string> dates;
    std::size_t kept;
  };
  for (const Case& c : std::vector<Case>{
           {"older, no race dates", {"20200101", "20200103", "20200102"}, 2},
           {"only the last, once", {"20200105", "20200104", "20200103"}, 2},
           {"equal creation dates keep it", {"20200101", "20200101"}, 2},
           {"a creation date that is no number reads as 0", {"20200101", "2020x102"}, 1},
           {"", {"2020x101", "20200101"}, 2},
           {"one record", {"20200102"}, 1},
           {"none", {}, 0},
           // The same race delivered again, the second time with an older record.
           {"stale second delivery of the same race", {"20200301/20200229", "20200227/20200229"}, 1},
           {"stale delivery of an earlier race", {"20200301/20200229", "20200201/20200125"}, 1},
           // This week's entry, then a past run delivered again later than it.
           {"later race behind a re-delivered past run", {"20200310/20200229", "20200305/20200314"}, 2},
           {"later race, one day later", {"20201231/20201231", "20201230/20210101"}, 2},
           {"later race created later", {"20200301/20200229", "20200310/20200314"}, 2},
           {"a race date that is no number reads as 0", {"20200301/20200229", "20200201/2020x314"}, 1}}) {
    std::vector<KakudaiKouzoutai> records = records_dated(c.dates);
    const bool dropped = LastRunOrderCheck(records);
    EXPECT_EQ(records.size(), c.kept) << c.what;
    EXPECT_EQ(dropped, c.kept < c.dates.size()) << c.what;
  }
}

}  // namespace
}  // namespace kov
