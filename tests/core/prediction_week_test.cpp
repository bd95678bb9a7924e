// The week's race list and the runner records of the prediction run, from
// hand-made records.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "common/text/cp932.h"
#include "common/text/fixed_field.h"
#include "records/race_horse_record.h"
#include "prediction/runner_file_build.h"
#include "prediction/week_race_list.h"
#include "presentation/main_status_board.h"
#include "prediction/prediction_run.h"
#include "prediction/prediction_state.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

using testing::NewForm;
using testing::Sjis;

CodeTable Codes() {
  CodeTable t;
  const std::vector<std::array<std::string, 8>> rows = {
      {"2001", "05", "", "", "東京", "", "", ""},  {"2001", "08", "", "", "京都", "", "", ""},
      {"2005", "13", "", "", "サラ系３歳", "", "", ""}, {"2007", "703", "未勝利", "", "", "", "", ""},
      {"2003", "A", "Ｇ１競走", "", "", "", "", ""}, {"2009", "24", "", "ダート右", "", "", "", ""},
      {"2009", "10", "", "芝・直", "", "", "", ""},   {"2011", "1", "晴", "", "", "", "", ""},
      {"2010", "1", "良", "", "", "", "", ""},        {"2010", "3", "重", "", "", "", "", ""},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) t.rows[i] = rows[i];
  return t;
}

RaFields RaceForm(std::string month_day, std::string jyo, std::string race_num, std::string kind) {
  RaFields ra = NewForm<RaFields>("RA", testing::MakeRaceId("2026", month_day, jyo, "05", "03", race_num), kind);
  ra.Hondai = Sjis("テストステークス");
  ra.SyubetuCD = "13";
  ra.JokenCD = {"000", "000", "000", "000", "703"};
  ra.GradeCD = "A";
  ra.TrackCD = "10";
  ra.Kyori = "1600";
  ra.HassoTime = "1540";
  ra.TorokuTosu = "16";
  ra.TenkoCD = "1";
  ra.ShibaBabaCD = "1";
  ra.DirtBabaCD = "3";
  return ra;
}
RaRecord Ra(std::string month_day, std::string jyo, std::string race_num, std::string kind) {
  return PackRaRecord(RaceForm(month_day, jyo, race_num, kind));
}
HrRecord Hr(std::string month_day, std::string jyo, std::string race_num) {
  HrFields hr = NewForm<HrFields>("HR", testing::MakeRaceId("2026", month_day, jyo, "05", "03", race_num), "2");
  hr.TorokuTosu = "12";
  return PackHrRecord(hr);
}

TEST(ResultsMode, DecidedByTheLastRecordOfAResultKind) {
  struct Case { std::vector<std::string> kinds; int16_t mode; };
  const Case cases[] = {
      {{}, 0},          {{"2"}, 0},           {{"7"}, 1},           {{"2", "7"}, 1},
      {{"7", "2"}, 0},  {{"7", "9"}, 1},      {{"7", "0"}, 1},      {{"7", "A", "B"}, 1},
      {{"2", "9"}, 0},  {{"1"}, 0},
  };
  for (const Case& c : cases) {
    std::vector<RaRecord> records;
    for (std::size_t i = 0; i < c.kinds.size(); ++i) records.push_back(Ra("1213", "05", "0" + std::to_string(i + 1), c.kinds[i]));
    EXPECT_EQ(DecideResultsMode(records), c.mode) << ::testing::PrintToString(c.kinds);
  }
}

TEST(WeekRaceListTest, EntriesTakeKindsTwoToSixOnceEach) {
  const std::vector<RaRecord> ra = {Ra("1213", "05", "01", "2"), Ra("1213", "05", "02", "1"),
                                    Ra("1213", "05", "03", "6"), Ra("1213", "05", "01", "3"),
                                    Ra("1213", "05", "04", "9")};
  const WeekRaceList list = BuildWeekRaceList(Codes(), ra, {});
  EXPECT_EQ(list.results_confirmed, 0);
  ASSERT_EQ(list.races.size(), 2u);
  EXPECT_EQ(list.races[0].key.Text(), "202612130501");
  EXPECT_EQ(list.races[1].key.Text(), "202612130503");
  EXPECT_EQ(list.races[0].id.Text(), "2026121305050301");
  EXPECT_TRUE(list.left_out.empty());
  EXPECT_EQ(list.races[0].list_item, "2026年12月13日05東京05回03日01R         202612130501");
  EXPECT_EQ(RaceKeyListText(list), "\"202612130501\"\r\n\"202612130503\"\r\n");
  EXPECT_EQ(RaceIdListText(list), "2026121305050301\r\n2026121305050303\r\n");
  // The first 12 characters of the name, blanks of the field included.
  const std::string first_line = Sjis(
      "\"202612130501\",\"1\",\"1540\",\"01\",\"テストステークス    \",\"サラ系３歳\",\"未勝利\",\"Ｇ１競走\",\"芝\","
      "\"1600\",\"SD\",\"晴良\"\r\n");
  EXPECT_EQ(RaceDetailsText(list).substr(0, first_line.size()), first_line);
}

// A record whose race id is no race id names no race and no file: its race is
// left out of the list and of the three files, and told, in either mode.
TEST(WeekRaceListTest, ARaceWhoseIdIsNoRaceIdIsLeftOutAndTold) {
  const char told[] = "のレースID「20261213A1050302」は16桁の数字ではないため、このレースは一覧に載せず、予想しませんでした。";
  const std::vector<RaRecord> entries = {Ra("1213", "05", "01", "2"), Ra("1213", "A1", "02", "2"),
                                         Ra("1213", "05", "03", "2")};
  const WeekRaceList before = BuildWeekRaceList(Codes(), entries, {});
  ASSERT_EQ(before.races.size(), 2u);
  EXPECT_EQ(before.races[1].key.Text(), "202612130503");
  EXPECT_EQ(before.left_out, std::vector<std::string>{std::string("レースレコード") + told});
  EXPECT_EQ(RaceKeyListText(before), "\"202612130501\"\r\n\"202612130503\"\r\n");
  EXPECT_EQ(RaceIdListText(before), "2026121305050301\r\n2026121305050303\r\n");
  EXPECT_EQ(RaceDetailsText(before).find("A1"), std::string::npos);

  const std::vector<RaRecord> results = {Ra("1213", "05", "01", "7"), Ra("1213", "A1", "02", "7")};
  const WeekRaceList after = BuildWeekRaceList(Codes(), results, {Hr("1213", "05", "01"), Hr("1213", "A1", "02")});
  ASSERT_EQ(after.races.size(), 1u);
  EXPECT_EQ(after.races[0].id.Text(), "2026121305050301");
  EXPECT_EQ(after.left_out, std::vector<std::string>{std::string("払戻レコード") + told});
  EXPECT_EQ(RaceIdListText(after), "2026121305050301\r\n");
}

TEST(WeekRaceListTest, DetailCells) {
  const CodeTable codes = Codes();
  RaFields ra = RaceForm("1213", "05", "09", "2");
  std::array<std::string, kDetailCells> c = RaceDetailCells(codes, ra);
  EXPECT_EQ(c[0], "202612130509");
  EXPECT_EQ(c[1], "9");
  EXPECT_EQ(c[3], "09");
  EXPECT_EQ(c[7], Sjis("Ｇ１競走"));
  EXPECT_EQ(c[8], Sjis("芝"));
  EXPECT_EQ(c[10], "SD");
  EXPECT_EQ(c[11], Sjis("晴良"));
  ra.TrackCD = "24";  // dirt: the dirt going
  EXPECT_EQ(RaceDetailCells(codes, ra)[11], Sjis("晴重"));
  ra.TrackCD = "53";  // hurdle: the turf going
  EXPECT_EQ(RaceDetailCells(codes, ra)[11], Sjis("晴良"));
  std::string blanks;
  for (int i = 0; i < 30; ++i) blanks += "　";
  ra.Hondai = Sjis(blanks);
  EXPECT_EQ(RaceDetailCells(codes, ra)[4], "");
  ra.Hondai = Sjis("あいうえおかきくけこさしすせ");
  EXPECT_EQ(RaceDetailCells(codes, ra)[4], Sjis("あいうえおかきくけこさし"));
}

TEST(WeekRaceListTest, ResultsFollowThePayoutFileWithOneDetailsRowPerRace) {
  RaFields old_x = RaceForm("1213", "05", "01", "2");
  old_x.Hondai = Sjis("旧");
  RaFields new_x = RaceForm("1213", "05", "01", "7");
  new_x.Hondai = Sjis("新");
  const std::vector<RaRecord> ra = {PackRaRecord(old_x), Ra("1213", "05", "02", "7"), PackRaRecord(new_x),
                                    Ra("1213", "05", "05", "9")};  // a cancelled race last
  const std::vector<HrRecord> hr = {Hr("1213", "05", "01"), Hr("1213", "05", "02"), Hr("1213", "08", "01")};
  const WeekRaceList list = BuildWeekRaceList(Codes(), ra, hr);
  EXPECT_EQ(list.results_confirmed, 1);
  ASSERT_EQ(list.races.size(), 3u);
  EXPECT_EQ(list.races[0].list_item, "2026年12月13日05東京05回03日01R          202612130501");
  EXPECT_EQ(list.races[2].list_item, "2026年12月13日08京都05回03日01R          202612130801");
  EXPECT_EQ(list.races[0].details[4], Sjis("新") + std::string(11, ' '));  // the last record of the key
  EXPECT_EQ(list.races[1].details[0], "202612130502");
  // No race record: the key and otherwise empty cells; the id from the payout record.
  EXPECT_EQ(list.races[2].details[0], "202612130801");
  for (int c = 1; c < kDetailCells; ++c) EXPECT_EQ(list.races[2].details[c], "") << c;
  EXPECT_EQ(list.races[2].id.Text(), "2026121308050301");
  EXPECT_EQ(list.races[2].entry_count, "12");
  const std::string details = RaceDetailsText(list);
  EXPECT_NE(details.find("\"202612130801\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"),
            std::string::npos);
  EXPECT_EQ(RaceIdListText(list).size(), 3u * 18);
}

// ---- runner records

TEST(RunnerRecordLayout, EveryFieldAtItsOffset) {
  RaceHorseRecord r;
  struct Text { runner::SlotField f; std::size_t offset; std::size_t width; };
  const Text slots[] = {{runner::RaceId16, 0, 16},    {runner::Wakuban, 1040, 1},  {runner::Umaban, 1105, 2},
                        {runner::KettoNum, 1235, 10}, {runner::KishuName, 1921, 8}, {runner::Kyori, 2441, 4},
                        {runner::TrackCD, 2701, 2},   {runner::TorokuTosu, 2831, 2}, {runner::NyusenJuni, 2961, 2},
                        {runner::KakuteiJuni, 3091, 2}, {runner::SohaTime, 3221, 4}, {runner::TanshoNinki, 3481, 2},
                        {runner::TanshoOdds, 3611, 4}, {runner::Kohan3F, 3871, 3}, {runner::ChokyoName, 4066, 8},
                        {runner::Going, 4737, 3}};
  for (const Text& t : slots)
    for (std::size_t s : {0u, 1u, 64u}) {
      const std::string value(t.width, static_cast<char>('A' + s % 26));
      RaceHorseRecord one;
      one.Set(t.f, s, value);
      EXPECT_EQ(one.Image().substr(t.offset + t.width * s, t.width), value) << t.offset << " slot " << s;
      EXPECT_EQ(one.Image().find_first_not_of('\0'), t.offset + t.width * s);
    }
  struct Once { ByteField f; std::size_t offset; std::size_t width; };
  const Once once[] = {{runner::Bamei, 1885, 36},      {runner::SireName, 4586, 36}, {runner::BreederName, 4622, 72},
                       {runner::ExtraName, 4694, 36},  {runner::Barei, 4730, 2},     {runner::SexCD, 4732, 1},
                       {runner::HassoTime, 4733, 4},   {runner::Futanjuryou, 4932, 3}, {runner::Bataijuu, 4935, 3},
                       {runner::ZogenFugo, 4938, 1},   {runner::ZogenSa, 4939, 3},   {runner::IjoKubun, 4942, 1},
                       {runner::SampleCount(1), 4943, 7}, {runner::SampleCount(5), 4971, 7}, {runner::CrLf, 24022, 2}};
  for (const Once& o : once) {
    EXPECT_EQ(o.f.offset, o.offset);
    EXPECT_EQ(o.f.width, o.width);
  }
  for (std::size_t s : {0u, 1u, 64u, 69u}) {
    r.SetAgariFW(s, 23, 1.5f);
    r.SetPaceFW(s, 0, 2.5f);
    r.SetSpeedSingle(s, 19, 3.5f);
    EXPECT_EQ(GetSingleAt(r.Image(), 4978 + 96 * s + 4 * 23), 1.5f) << s;
    EXPECT_EQ(GetSingleAt(r.Image(), 11698 + 96 * s), 2.5f) << s;
    EXPECT_EQ(GetSingleAt(r.Image(), 18418 + 80 * s + 4 * 19), 3.5f) << s;
  }
  EXPECT_EQ(GetSingleAt(r.Image(), 24018), 0.0f);
  EXPECT_THROW(r.SetAgariFW(70, 0, 1.0f), std::out_of_range);
}

SeRecord Entry(std::string race_num, std::string umaban, std::string id, std::string name) {
  SeFields se = NewForm<SeFields>("SE", testing::MakeRaceId("2026", "1213", "05", "05", "03", race_num), "2");
  se.Wakuban = "3";
  se.Umaban = umaban;
  se.KettoNum = id;
  se.Bamei = Sjis(name);
  return PackSeRecord(se);
}

TEST(RunnerBuild, EntriesByHorseNumberLaterRecordWins) {
  std::vector<RunnerBuildNote> notes;
  auto races = GatherEntries({Entry("01", "03", "2020100001", "最初"), Entry("01", "01", "2020100002", "イチ"),
                              Entry("01", "03", "2020100003", "後"), Entry("01", "00", "2020100004", "零"),
                              Entry("01", "19", "2020100005", "十九"), Entry("02", "01", "2020100006", "他")},
                             {"202612130501", "202612130503"}, notes);
  ASSERT_EQ(races.size(), 2u);
  const RaceRunners& r = races["202612130501"];
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2].Get(runner::KettoNum, 0), "2020100003");
  EXPECT_EQ(r[2].Get(runner::Umaban, 0), "03");
  EXPECT_EQ(r[2].Get(runner::Wakuban, 0), "3");
  EXPECT_EQ(r[2].Get(runner::CrLf), "\r\n");
  EXPECT_TRUE(IsNeverWritten(r[1].Image(), {0, kRaceHorseLength}));  // horse 2 not entered: a gap
  EXPECT_EQ(notes.size(), 2u);  // horse numbers 00 and 19
  EXPECT_TRUE(races["202612130503"].empty());
  // The file: 24024 bytes per horse number, the gap included; read back as written.
  testing::TempAppFolder folder;
  std::filesystem::create_directories(folder / "RACE");
  WriteRaceHorseFile("202612130501", r);
  EXPECT_EQ(folder.Read("RACE/202612130501.dat").size(), 3 * kRaceHorseLength);
  const std::vector<RaceHorseRecord> back = ReadRaceHorseFile("202612130501");
  ASSERT_EQ(back.size(), 3u);
  for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(back[j].Image(), r[j].Image());
  EXPECT_TRUE(ReadRaceHorseFile("202612130599").empty());
  EXPECT_FALSE(folder.Exists("RACE/202612130599.dat"));
  EXPECT_THROW(ReadRaceHorseFile("../x"), std::invalid_argument);
}

KakudaiKouzoutai Run(int k, std::string race_id) {
  KakudaiKouzoutai ex;
  ex.Set({11, 16}, race_id);
  ex.Set(kakudai::Umaban, "07");
  ex.Set(kakudai::KishuName, "K" + std::to_string(k));
  ex.Set(kakudai::Kyori, "1600");
  ex.Set(kakudai::TrackCD, "10");
  ex.Set(kakudai::BirthDate, "20160415");
  ex.Set(kakudai::SexCD, "1");
  ex.Set(kakudai::Futanjuryou, "570");
  ex.Set(kakudai::BreederName, "B" + std::to_string(k));
  ex.Set(kakudai::kPedigreeGroups[0].Bamei(), "SIRE" + std::to_string(k));
  for (std::size_t f = 0; f < 20; ++f) ex.SetSpeedFigure(f, std::to_string(1000000 + f));
  ex.SetSpeedSingle(6, static_cast<float>(k));
  ex.SetAgariFW(23, static_cast<float>(k) + 0.5f);
  ex.SetPaceFW(0, static_cast<float>(k) + 0.25f);
  return ex;
}

std::vector<KakudaiKouzoutai> Runs(int n) {
  std::vector<KakudaiKouzoutai> runs;
  for (int k = 1; k <= n; ++k) runs.push_back(Run(k, k == n ? "2026121305050301" : "2016010105010101"));
  return runs;
}

TEST(RunnerBuild, ExtendedRecordsFillSlotsFromTheLast) {
  for (int n : {3, 65, 66, 70}) {
    RaceHorseRecord r;
    r.Set(runner::Bamei, "NAME");
    FoldExtendedRecords(r, Runs(n));
    EXPECT_EQ(r.Get(runner::RaceId16, 0), "2026121305050301") << n;
    EXPECT_EQ(r.SpeedSingle(0, 6), static_cast<float>(n));
    EXPECT_EQ(r.Get(runner::KishuName, 1), "K" + std::to_string(n - 1) + std::string(8 - std::to_string(n - 1).size() - 1, ' '));
    const int last_slot = std::min(n, 65) - 1;
    EXPECT_EQ(r.SpeedSingle(last_slot, 6), static_cast<float>(n - last_slot)) << n;  // 66 records: record 2 in slot 64
    EXPECT_EQ(r.AgariFW(last_slot, 23), static_cast<float>(n - last_slot) + 0.5f);
    EXPECT_EQ(r.PaceFW(last_slot, 0), static_cast<float>(n - last_slot) + 0.25f);
    if (n == 3) {
      EXPECT_TRUE(IsNeverWritten(r.Image(), runner::RaceId16.At(3)));
      EXPECT_TRUE(IsNeverWritten(r.Image(), runner::KishuName.At(64)));
      EXPECT_EQ(r.SpeedSingle(3, 6), 0.0f);
      EXPECT_EQ(r.SpeedSingle(69, 6), 0.0f);
    }
    EXPECT_EQ(r.SpeedSingle(65, 6), 0.0f);  // slots 65..69 are never filled
    // Kept once, from the last record.
    EXPECT_EQ(r.Get(runner::Bamei).substr(0, 4), "NAME");
    EXPECT_EQ(r.Get(runner::SireName).substr(0, 4 + std::to_string(n).size()), "SIRE" + std::to_string(n));
    EXPECT_EQ(r.Get(runner::BreederName).substr(0, 1 + std::to_string(n).size()), "B" + std::to_string(n));
    EXPECT_EQ(r.Get(runner::Barei), "10");  // born 2016, races in 2026
    EXPECT_EQ(r.Get(runner::Futanjuryou), "570");
    EXPECT_EQ(r.Get(runner::SampleCount(1)), "1000006");
    EXPECT_EQ(r.Get(runner::SampleCount(2)), "1000008");
    EXPECT_EQ(r.Get(runner::SampleCount(3)), "1000009");
    EXPECT_EQ(r.Get(runner::SampleCount(4)), "1000010");
    EXPECT_EQ(r.Get(runner::SampleCount(5)), "1000007");
    EXPECT_TRUE(IsNeverWritten(r.Image(), runner::ExtraName));
    EXPECT_EQ(r.ZansaMean(), 0.0f);
  }
}

TEST(RunnerBuild, WithoutExtendedRecordsOnlyTheEntryRemains) {
  std::vector<RunnerBuildNote> notes;
  auto races = GatherEntries({Entry("01", "01", "2020100002", "イチ")}, {"202612130501"}, notes);
  RaceHorseRecord r = races["202612130501"][0];
  const std::string before = r.Image();
  FoldExtendedRecords(r, {});
  EXPECT_EQ(r.Image(), before);
  EXPECT_TRUE(IsNeverWritten(r.Image(), runner::Barei));
  // Only the entry's fields: race id, bracket, number, id, name, CR LF.
  EXPECT_EQ(r.Get(runner::RaceId16, 0), "2026121305050301");
  std::size_t written = 0;
  for (char c : r.Image()) written += c != '\0';
  EXPECT_EQ(written, 16u + 1 + 2 + 10 + 36 + 2);
  // Unsafe or missing ids are not file names.
  RaceHorseRecord bad;
  bad.Set(runner::KettoNum, 0, "../../x");
  EXPECT_THROW(ReadRunnerExtendedFile(bad), std::invalid_argument);
  EXPECT_THROW(ReadRunnerExtendedFile(RaceHorseRecord{}), std::invalid_argument);
}

}  // namespace
}  // namespace kov

namespace kov {
namespace {

// A week of three races without runners, written as the structure pass leaves
// it, after a computation that found no horse; a code table without courses.
class SmallWeekRun : public ::testing::Test {
 protected:
  SmallWeekRun() {
    folder.Write("RATHISWEEKNNEW.dat", Ra("1213", "05", "01", "2") + Ra("1213", "05", "02", "2") +
                                           Ra("1213", "05", "03", "2"));
    folder.Write("SETHISWEEKNNEW.dat", "");
    folder.Write("KETTONUMTHISWEEKN.dat", "");
    std::filesystem::create_directories(folder / "UMAGOTOEXTHISWEEKN");
    folder.Write("JRACODE/CodeTable.csv", "2002,1,a,b,c,d,e,f\r\n");
  }
  testing::TempAppFolder folder;
  RecordingStatusBoard board;
  PredictionState state;
};

TEST_F(SmallWeekRun, AFailingStageIsNotedAndTheNextStageAndRaceRun) {
  PredictionRun run(state, board);
  std::vector<std::string> order;
  run.race_stages.push_back({"一番目", [&](const RaceInHand&, PredictionState& s) {
                               order.push_back("1-" + std::to_string(s.RaceIndex));
                               if (s.RaceIndex == 2) throw std::runtime_error("書けません");
                             }});
  run.race_stages.push_back(
      {"二番目", [&](const RaceInHand&, PredictionState& s) { order.push_back("2-" + std::to_string(s.RaceIndex)); }});
  run.Run();
  EXPECT_EQ(order, (std::vector<std::string>{"1-1", "2-1", "1-2", "2-2", "1-3", "2-3"}));
  ASSERT_EQ(run.Failures().size(), 1u);
  EXPECT_EQ(run.Failures()[0].part, "一番目");
  ASSERT_TRUE(run.Failures()[0].race.has_value());
  EXPECT_EQ(run.Failures()[0].race->id.Key().Text(), "202612130502");
  EXPECT_EQ(run.Failures()[0].text, "書けません");
  EXPECT_EQ(run.EndText(), "予想･結果で1件の処理に失敗しました");
  // A code table without courses: the course code stands in for its name.
  EXPECT_NE(run.FailureSummary().find("12月13日 場05 2R (" + run.Failures()[0].race->id.Text() + ") 一番目: 書けません"),
            std::string::npos)
      << run.FailureSummary();
}

TEST_F(SmallWeekRun, AnUnreadablePayoutFileDoesNotLoseTheEntriesWeek) {
  // Before the results the races come from the race file alone; the payout
  // file only gives each race its payout record.
  std::filesystem::create_directories(folder / "HRTHISWEEKN.dat");
  PredictionRun run(state, board);
  run.Run();
  EXPECT_EQ(state.ResultsConfirmed, 0);
  EXPECT_EQ(state.RaceCount, 3);
  EXPECT_EQ(run.ListItems().size(), 3u);
  EXPECT_EQ(folder.Read("RACETHISWEEKN.dat"), "\"202612130501\"\r\n\"202612130502\"\r\n\"202612130503\"\r\n");
  ASSERT_EQ(run.Failures().size(), 1u) << run.FailureSummary();
  EXPECT_FALSE(run.Failures()[0].race.has_value());
  EXPECT_NE(run.Failures()[0].text.find("HRTHISWEEKN.dat"), std::string::npos) << run.Failures()[0].text;
}

TEST_F(SmallWeekRun, ARaceWithoutRunnersTakesItsIdentityFromItsRaceRecord) {
  PredictionRun run(state, board);
  std::vector<RaceInHand> given;
  run.race_stages.push_back({"記録", [&](const RaceInHand& race, PredictionState&) { given.push_back(race); }});
  run.Run();
  EXPECT_TRUE(run.Failures().empty()) << run.FailureSummary();
  EXPECT_EQ(state.RaceCount, 3);
  EXPECT_EQ(state.Tousu, 0);
  EXPECT_EQ(folder.Read("RACE/202612130503.dat"), "");
  EXPECT_EQ(folder.Read("KAIME/202612130503.dat"), "");
  EXPECT_EQ(state.RaceSyosai[3][10], " 0");
  // Each race's stages are given the race record's id, track and entry count.
  ASSERT_EQ(given.size(), 3u);
  for (int r = 1; r <= 3; ++r) {
    const RaceInHand& race = given[static_cast<std::size_t>(r - 1)];
    const std::string num = "0" + std::to_string(r);
    EXPECT_EQ(race.race_id.Text(), "20261213050503" + num);
    EXPECT_EQ(race.day_key.Text(), "20261213050503");
    EXPECT_EQ(race.key.Text(), "2026121305" + num);
    EXPECT_EQ(race.RaceNum(), num);
    EXPECT_EQ(race.track_cd, "10");
    EXPECT_EQ(race.entry_count, "16");
    EXPECT_FALSE(race.results);
  }
  // The progress text names the last race; without its course in the code table the course name is empty.
  EXPECT_EQ(board.StatusText(5), "2026121303R予想中");
}

TEST_F(SmallWeekRun, ARaceWhoseIdIsNoRaceIdIsToldAndTheOthersArePredicted) {
  // The check of the race file leaves the course code unchecked.
  folder.Write("RATHISWEEKNNEW.dat", Ra("1213", "05", "01", "2") + Ra("1213", "A1", "02", "2") +
                                         Ra("1213", "05", "03", "2"));
  PredictionRun run(state, board);
  std::vector<std::string> given;
  run.race_stages.push_back({"記録", [&](const RaceInHand& race, PredictionState&) { given.push_back(race.key.Text()); }});
  run.Run();
  EXPECT_EQ(given, (std::vector<std::string>{"202612130501", "202612130503"}));
  EXPECT_EQ(run.ListItems().size(), 2u);
  EXPECT_EQ(folder.Read("RACETHISWEEKN.dat"), "\"202612130501\"\r\n\"202612130503\"\r\n");
  ASSERT_EQ(run.Failures().size(), 1u) << run.FailureSummary();
  EXPECT_FALSE(run.Failures()[0].race.has_value());
  EXPECT_EQ(run.Failures()[0].part, "レース一覧");
  EXPECT_EQ(run.Failures()[0].text, "レースレコードのレースID「20261213A1050302」は16桁の数字ではないため、"
                                    "このレースは一覧に載せず、予想しませんでした。");
}

}  // namespace
}  // namespace kov
