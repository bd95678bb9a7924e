// The real-time sessions against a scripted data service: identifiers,
// dataspecs and keys, the walks, the read limits and end conditions, and what
// reaches the real-time files.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/realtime_fetches.h"
#include "acquisition/realtime_session.h"
#include "common/files/app_folder.h"
#include "common/files/file_writes.h"
#include "presentation/user_notice.h"
#include "scripted_data_service.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

using testing::Concat;
using testing::ImagesIn;
using testing::RaceAt;
using Names = std::vector<std::string>;

const char kOddsId[] = "SA527093/SD318460/KOVALTA/ver.2020.3.2";
const char kResultsId[] = "SA527093/SD318460/KOVALTATHISWEEKN/ver.2020.3.2";

// A delivered odds record of `kind` for a race, whole but of patterned bytes;
// `tag` tells records apart.
std::string OddsRecord(const std::string& kind, const RaceAt& race, char tag) {
  const std::size_t length = kind == "O1" ? kO1DeliveredLength
                             : kind == "O2" ? kO2DeliveredLength
                             : kind == "O4" ? kO4DeliveredLength
                             : kind == "O5" ? kO5DeliveredLength
                                            : kO6DeliveredLength;
  std::string record = testing::PatternedRecord(kind, length, static_cast<std::uint32_t>(tag));
  record.replace(11, 16, race.Id().Text());
  return record;
}

class RealTimeTest : public ::testing::Test {
 protected:
  RealTimeTest() { InstallMessageBoxes(&boxes); }
  ~RealTimeTest() override { InstallMessageBoxes(nullptr); }

  void WriteRaces(std::string_view file, const std::vector<RaceAt>& races) {
    std::vector<std::string> images;
    for (const RaceAt& race : races) images.push_back(testing::Ra(race, "2", ""));
    folder.Write(file, Concat(images));
  }
  // The arguments of every call named `name`, in order.
  std::vector<Names> ArgsOf(const std::string& name) const {
    std::vector<Names> args;
    for (const auto& call : service.calls)
      if (call.name == name) args.push_back(call.args);
    return args;
  }
  // Reads between each real-time open and its close.
  std::vector<int> ReadsPerSession() const {
    std::vector<int> reads;
    for (const auto& call : service.calls) {
      if (call.name == "RealTimeOpen") reads.push_back(0);
      if (call.name == "Read") ++reads.back();
    }
    return reads;
  }

  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  ScriptedDataService service;
};

const RaceAt kA{"0725", "05", "01"}, kB{"0725", "05", "02"}, kC{"0726", "08", "03"};

// Ⅲ's box opens on what became of each of its parts: the win odds, the
// results and the runner files, each ended or not, failed on the way or not.
TEST(RealTimeResultsOutcome, SaysWhatBecameOfEachPart) {
  using P = RealTimeResultsPart;
  const std::string head = "速報払戻等取得を完了できませんでした。";
  const struct {
    const char* what;
    RealTimeResultsParts parts;
    std::string line;
  } cases[] = {
      {"a runner file that could not be patched", {P{true, false}, P{true, false}, P{true, true}},
       head + "出走馬ファイルの一部には反映できませんでした（前回のまま）。"},
      {"a results session that failed", {P{true, false}, P{true, true}, P{true, false}},
       head + "取得できなかった日の払戻･着順は入っていません。"},
      {"a results fetch that stopped", {P{true, false}, P{false, true}, P{true, false}},
       head + "払戻･着順は取得できたところまでを追記しました。"},
      {"the service lost at the win odds",
       {P{false, true}, P{false, false}, P{true, false}},
       head + "速報の単勝オッズはこの取得の前のままです。払戻･着順は取得していません。出走馬ファイルには払戻･着順だけを反映しました。"},
      {"a win-odds session that failed", {P{true, true}, P{true, false}, P{true, false}},
       head + "取得できなかったレースの単勝オッズは入っていません。"},
      {"a patch that stopped", {P{true, false}, P{true, false}, P{false, true}},
       head + "出走馬ファイルへの反映は途中で止まりました。"},
  };
  for (const auto& c : cases) {
    StepNotes failed;
    failed.Failure("f");
    EXPECT_EQ(RealTimeResultsOutcome(c.parts, failed), c.line) << c.what;
  }
  StepNotes noticed;
  noticed.Notice("n");
  const RealTimeResultsParts done{P{true, false}, P{true, false}, P{true, false}};
  EXPECT_EQ(RealTimeResultsOutcome(done, noticed), "速報払戻等取得及び処理完了。使わなかったレコードや欄があります。");

  // Ⅱ: the files replaced with what was fetched, or the status of a fetch that failed.
  RealTimeOddsStep odds;
  odds.done = true;
  odds.counts.notes.Failure("f");
  EXPECT_EQ(odds.Message(),
            "速報オッズファイルは取得できた分で置き換えました。取得できなかったレースのオッズは入っていません。\nf");
  odds.done = false;
  odds.status = "速報オッズ取得を完了できませんでした。速報オッズファイルはこの取得の前のままです。";
  EXPECT_EQ(odds.Message(), odds.status + "\nf");
}

TEST_F(RealTimeTest, OddsWalkKeepsTheDeliveredOddsKindsOfEachRaceLatestRaceFirst) {
  WriteRaces("RATHISWEEKNNEW.dat", {kA, kB, kC});
  const std::string c_o2 = OddsRecord("O2", kC, 'a'), c_o4 = OddsRecord("O4", kC, 'b'),
                    c_o1 = OddsRecord("O1", kC, 'c'), b_o6 = OddsRecord("O6", kB, 'd'),
                    a_o5 = OddsRecord("O5", kA, 'e');
  // Only -1 ends a race's reads; otherwise each race gets six. C: two kept
  // kinds and an O1 (not kept), with a 0 and an error between them that do not
  // end the reads; B: one record, then -1; A: one record, an error, then 0 to
  // the sixth read (the script's end). The buffer still holds the last record
  // after -1, 0 and an error: it must not be taken again.
  service.ServeRecord(c_o2).ServeCode(0).ServeRecord(c_o4).ServeCode(-502).ServeRecord(c_o1).ServeCode(0);
  service.ServeRecord(b_o6).ServeFileSwitch();
  service.ServeRecord(a_o5).ServeCode(-502);
  folder.Write("O2RIALTIME.dat", "old line\r\n");

  RealTimeFetchCounts counts = FetchRealTimeOdds(service);

  EXPECT_EQ(counts.sessions, 3u);
  EXPECT_EQ(ArgsOf("Init"), (std::vector<Names>{{kOddsId}, {kOddsId}, {kOddsId}}));
  EXPECT_EQ(ArgsOf("RealTimeOpen"), (std::vector<Names>{{"0B30", "2020072608020303"},
                                                          {"0B30", "2020072505020302"},
                                                          {"0B30", "2020072505020301"}}));
  EXPECT_EQ(service.CountOf("Close"), 3);
  EXPECT_EQ(ReadsPerSession(), (std::vector<int>{6, 2, 6}));
  EXPECT_EQ(folder.Read("O2RIALTIME.dat"), c_o2);
  EXPECT_EQ(folder.Read("O4RIALTIME.dat"), c_o4);
  EXPECT_EQ(folder.Read("O5RIALTIME.dat"), a_o5);
  EXPECT_EQ(folder.Read("O6RIALTIME.dat"), b_o6);
  EXPECT_FALSE(folder.Exists("O1RIALTIME.dat"));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RealTimeTest, AnOddsSessionReadsAtMostSixRecords) {
  WriteRaces("RATHISWEEKNNEW.dat", {kA});
  std::string expected;
  for (char tag = 'a'; tag < 'a' + 8; ++tag) {
    service.ServeRecord(OddsRecord("O2", kA, tag));
    if (tag < 'a' + 6) expected += OddsRecord("O2", kA, tag);
  }
  FetchRealTimeOdds(service);
  EXPECT_EQ(ReadsPerSession(), (std::vector<int>{6}));
  EXPECT_EQ(folder.Read("O2RIALTIME.dat"), expected);
}

TEST_F(RealTimeTest, OddsWalksCoverTheLast97RecordsOfTheirOwnRaceFile) {
  std::vector<RaceAt> races;
  for (int k = 1; k <= 100; ++k) races.push_back(RaceAt{"0725", k <= 50 ? "05" : "08", std::to_string(10 + k % 50)});
  WriteRaces("RATHISWEEKNNEW.dat", races);
  WriteRaces("RATHISWEEKN.dat", {kB, kC});  // the win-odds walk takes the unsorted file

  // The service has no record for any of them: no data.
  EXPECT_THROW(FetchRealTimeOdds(service), RealTimeNoData);
  std::vector<Names> opens = ArgsOf("RealTimeOpen");
  ASSERT_EQ(opens.size(), 97u);
  EXPECT_EQ(opens.front()[1], races[99].Id().Text());
  EXPECT_EQ(opens.back()[1], races[3].Id().Text());

  service.calls.clear();
  service.reads.clear();
  service.ServeRecord(OddsRecord("O1", kC, 'x')).ServeRecord(OddsRecord("O2", kC, 'y')).ServeFileSwitch();
  service.ServeRecord(OddsRecord("O1", kB, 'z'));
  RealTimeFetchCounts counts = FetchRealtimeWinOdds(service);
  EXPECT_EQ(counts.sessions, 2u);
  EXPECT_EQ(ArgsOf("Init"), (std::vector<Names>{{kResultsId}, {kResultsId}}));
  EXPECT_EQ(ArgsOf("RealTimeOpen"), (std::vector<Names>{{"0B30", kC.Id().Text()}, {"0B30", kB.Id().Text()}}));
  EXPECT_EQ(folder.Read("O1RIALTIME.dat"), OddsRecord("O1", kC, 'x') + OddsRecord("O1", kB, 'z'));

  // A walk over an empty race file fetches nothing: no data, and the last
  // fetch's file stays.
  folder.Write("RATHISWEEKN.dat", "");
  service.calls.clear();
  EXPECT_THROW(FetchRealtimeWinOdds(service), RealTimeNoData);
  EXPECT_TRUE(service.calls.empty());
  EXPECT_EQ(folder.Read("O1RIALTIME.dat"), OddsRecord("O1", kC, 'x') + OddsRecord("O1", kB, 'z'));
}

struct DatesCase {
  const char* name;
  std::vector<std::string> dates;  // MonthDay of each record of the sorted race file
  std::array<std::string, 4> slots;
};

TEST_F(RealTimeTest, DateWalkFillsItsSlotsFromTheLastRecords) {
  std::vector<std::string> hundred(100, "0725");
  hundred[0] = hundred[1] = "0718";  // only the pair (1, 2) would see them: beyond the 97 records
  std::vector<std::string> fifty(50, "0725");
  fifty[0] = "0718";  // the pair (1, 2) is the last one compared
  const std::vector<DatesCase> cases = {
      {"last two share the date", {"0725", "0725", "0726", "0726"}, {"", "20200726", "20200725", ""}},
      {"a last date with one record leaves slot 1 empty", {"0725", "0725", "0726"}, {"", "", "20200725", ""}},
      {"the walk ends at the third date",
       {"0718", "0719", "0719", "0725", "0725", "0726", "0726"},
       {"", "20200726", "20200725", "20200719"}},
      {"one record", {"0725"}, {"", "", "", ""}},
      {"no records", {}, {"", "", "", ""}},
      {"fifty records", fifty, {"", "20200725", "20200718", ""}},
      {"a hundred records", hundred, {"", "20200725", "", ""}},
  };
  for (const DatesCase& c : cases) {
    std::vector<RaceAt> races;
    for (const std::string& md : c.dates) races.push_back(RaceAt{md, "05", "01"});
    WriteRaces("RATHISWEEKNNEW.dat", races);
    EXPECT_EQ(RealTimeResultDates(folder / "RATHISWEEKNNEW.dat"), c.slots) << c.name;
  }
}

class ResultsTest : public RealTimeTest {
 protected:
  ResultsTest() { WriteRaces("RATHISWEEKNNEW.dat", {kA, kB, kC, kC}); }  // dates 0726 then 0725

  static std::string Delivered(const std::string& kind, const RaceAt& race, const std::string& umaban = "01") {
    if (kind == "RA") return ComposeDelivered(testing::NewForm<RaFields>("RA", race.Id(), "7"));
    if (kind == "HR") return ComposeDelivered(testing::NewForm<HrFields>("HR", race.Id(), "1"));
    SeFields se = testing::NewForm<SeFields>("SE", race.Id(), "7");
    se.Umaban = umaban;
    se.KettoNum = "20170" + umaban + "123";
    return ComposeDelivered(se);
  }
  static std::string Stored(const std::string& delivered) {
    if (delivered.substr(0, 2) == "RA") {
      RaFields f;
      ParseRA(delivered, f);
      return PackRaRecord(f);
    }
    if (delivered.substr(0, 2) == "HR") {
      HrFields f;
      ParseHR(delivered, f);
      return PackHrRecord(f);
    }
    SeFields f;
    ParseSE(delivered, f);
    return PackSeRecord(f);
  }
  // A results fetch served by `script`: what the step said when it stopped,
  // or "" when it ran through.
  template <class Script>
  static std::string StoppedFetchSays(const Script& script) {
    ScriptedDataService service;
    script(service);
    RealTimeFetchCounts counts;
    try {
      FetchRealtimeResults(service, counts);
    } catch (const RealTimeStepStopped& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(ResultsTest, ResultsSessionsOfEachDateAppendTheirRecordsByKind) {
  const std::string ra = Delivered("RA", kC), se1 = Delivered("SE", kC, "01"), hr = Delivered("HR", kC),
                    se2 = Delivered("SE", kA, "02");
  // 0726: records with a -1 between them (read on), an odds record (not
  // kept), the end; 0725: one runner, then -203 ends the session.
  service.ServeRecord(ra).ServeFileSwitch().ServeRecord(se1).ServeRecord(hr).ServeRecord(OddsRecord("O1", kC, 'o'));
  service.ServeCode(0).ServeRecord(se2).ServeCode(-203);

  RealTimeFetchCounts counts = FetchRealtimeResults(service);

  EXPECT_EQ(counts.sessions, 2u);
  EXPECT_EQ(ArgsOf("Init"), (std::vector<Names>{{kResultsId}, {kResultsId}}));
  EXPECT_EQ(ArgsOf("RealTimeOpen"), (std::vector<Names>{{"0B12", "20200726"}, {"0B12", "20200725"}}));
  EXPECT_EQ(service.CountOf("Close"), 2);
  EXPECT_EQ(folder.Read("RARIALTIME.dat"), Stored(ra));
  EXPECT_EQ(folder.Read("SERIALTIME.dat"), Stored(se1) + Stored(se2));
  EXPECT_EQ(folder.Read("HRRIALTIME.dat"), Stored(hr));
  EXPECT_EQ(Stored(ra).size(), 1272u);

  // A second fetch appends the same records again.
  ScriptedDataService again;
  again.ServeRecord(se1).ServeCode(0).ServeRecord(se2).ServeCode(0);
  FetchRealtimeResults(again);
  EXPECT_EQ(folder.Read("SERIALTIME.dat"), Stored(se1) + Stored(se2) + Stored(se1) + Stored(se2));
}

TEST_F(ResultsTest, AResultsSessionEndsOnAnyErrorAndAfterTooManyEmptyReads) {
  // 0726 ends on an error other than -203; 0725 gets nothing but -1 and ends
  // after the bound, so the record behind them is never read.
  service.ServeRecord(Delivered("SE", kC, "01")).ServeCode(-502).ServeRecord(Delivered("SE", kA, "02"));
  for (int k = 0; k < kMaxRepeatedEmptyReads; ++k) service.ServeFileSwitch();
  service.ServeRecord(Delivered("SE", kA, "03"));

  const RealTimeFetchCounts counts = FetchRealtimeResults(service);
  EXPECT_EQ(ReadsPerSession(), (std::vector<int>{2, 1 + kMaxRepeatedEmptyReads}));
  // The date whose reads failed may have lost records: told as a failure.
  ASSERT_EQ(counts.notes.Failures().size(), 1u);
  EXPECT_NE(counts.notes.Failures()[0].find("0B12 20200726"), std::string::npos) << counts.notes.Failures()[0];
  EXPECT_NE(counts.notes.Failures()[0].find("RC=-502"), std::string::npos) << counts.notes.Failures()[0];
  EXPECT_EQ(ImagesIn(folder, "SERIALTIME.dat", 555).size(), 2u);
  EXPECT_EQ(kMaxRepeatedEmptyReads, 100);
}

// A full disk at the k-th record written to the real-time record files: the
// record is not written at all, or only its first bytes. Either way every file
// ends on its last whole record, the failure names the file with the system's
// reason, and the next fetch appends at a record boundary.
TEST_F(ResultsTest, AFullDiskLeavesEveryRecordFileOnAWholeRecord) {
  const std::string ra_old = Stored(Delivered("RA", kA)), se_old = Stored(Delivered("SE", kA, "09"));
  // Five records in the order they are written: RA, SE, HR of 0726, SE of 0726, SE of 0725.
  const std::vector<std::pair<std::string, std::string>> written = {
      {"RARIALTIME.dat", Delivered("RA", kC)},     {"SERIALTIME.dat", Delivered("SE", kC, "01")},
      {"HRRIALTIME.dat", Delivered("HR", kC)},     {"SERIALTIME.dat", Delivered("SE", kC, "02")},
      {"SERIALTIME.dat", Delivered("SE", kA, "03")}};
  auto script = [&written](ScriptedDataService& service) {
    for (std::size_t k = 0; k < 4; ++k) service.ServeRecord(written[k].second);
    service.ServeCode(0).ServeRecord(written[4].second).ServeCode(0);
  };
  const std::map<std::string, std::string> earlier = {{"RARIALTIME.dat", ra_old}, {"SERIALTIME.dat", se_old}};
  for (std::size_t at : {std::size_t{1}, std::size_t{3}, std::size_t{5}})
    for (int fault : {ENOSPC, -1, -300}) {
      const std::string trace = "full at record " + std::to_string(at) + ", fault " + std::to_string(fault);
      for (const char* name : {"RARIALTIME.dat", "SERIALTIME.dat", "HRRIALTIME.dat"}) std::filesystem::remove(folder / name);
      for (const auto& [name, bytes] : earlier) folder.Write(name, bytes);
      std::size_t writes = 0;
      SetFileFaultHook([&](FileOp op, const std::filesystem::path&) {
        return op == FileOp::kWrite && ++writes == at ? fault : 0;
      });
      const std::string said = StoppedFetchSays(script);
      SetFileFaultHook({});
      const std::string& failed = written[at - 1].first;
      EXPECT_EQ(said, failed + " にレコードを追加できません（空き容量がありません）。書きかけのレコードは切り取りました。"
                      "この取得で追加できたのは " + std::to_string(std::count_if(written.begin(), written.begin() + at - 1,
                                                           [&](const auto& w) { return w.first == failed; })) +
                          " 件です。")
          << trace;
      // Each file: its earlier records, then those written before the full disk.
      std::map<std::string, std::string> expected = earlier;
      for (std::size_t k = 0; k + 1 < at; ++k) expected[written[k].first] += Stored(written[k].second);
      for (const char* name : {"RARIALTIME.dat", "SERIALTIME.dat", "HRRIALTIME.dat"})
        EXPECT_EQ(folder.Exists(name) ? folder.Read(name) : "<none>",
                  expected.count(name) ? expected[name] : folder.Exists(name) ? "" : "<none>")
            << trace << " " << name;

      // The next fetch appends whole records after them.
      ScriptedDataService again;
      script(again);
      const RealTimeFetchCounts next = FetchRealtimeResults(again);
      EXPECT_TRUE(next.notes.Clean()) << trace << next.notes.Message();
      for (const auto& [name, image] : written) expected[name] += Stored(image);
      for (const auto& [name, bytes] : expected) EXPECT_TRUE(folder.Read(name) == bytes) << trace << " " << name;
    }
}

// The real thing, where the system allows it (as root, in a mount namespace of
// its own): the application folder on a small file system with 0, 24 KiB or
// 256 KiB free when a results fetch of 333,000 bytes begins. The system then
// writes part of a record before it says the disk is full; the file must
// still end on a whole record, and the next fetch, with room again, appends
// whole records after it.
TEST_F(ResultsTest, ARealDiskThatFillsLeavesWholeRecords) {
  constexpr std::size_t kRunners = 600;
  auto script = [](ScriptedDataService& service) {
    for (std::size_t k = 0; k < kRunners; ++k) {
      const std::string umaban = std::string(1, static_cast<char>('0' + k % 18 / 9)) + static_cast<char>('1' + k % 9);
      service.ServeRecord(Delivered("SE", kC, umaban));
    }
    service.ServeCode(0).ServeCode(0);
  };
  const std::string races = folder.Read("RATHISWEEKNNEW.dat");
  for (std::size_t room : {std::size_t{0}, std::size_t{24} << 10, std::size_t{256} << 10}) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_ends[0]);
      auto body = [&]() -> std::string {
        const std::string path = folder.path().string();
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", path.c_str(), "tmpfs", 0, "size=4m") != 0)
          return "skip";
        folder.Write("RATHISWEEKNNEW.dat", races);
        // Fill the file system, then give back `room`.
        {
          std::ofstream filler(folder / "filler", std::ios::binary);
          const std::string block(4096, '\0');
          while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {}
        }
        std::filesystem::resize_file(folder / "filler", std::filesystem::file_size(folder / "filler") / 4096 * 4096 - room);
        const std::string said = StoppedFetchSays(script);
        if (said.rfind("SERIALTIME.dat にレコードを追加できません（空き容量がありません）。書きかけのレコードは切り取りました。", 0) != 0)
          return "the fetch said: " + said;
        const std::size_t kept = folder.Exists("SERIALTIME.dat") ? folder.Read("SERIALTIME.dat").size() : 0;
        if (kept % kSeRecordLength != 0) return "a cut record was left: " + std::to_string(kept) + " bytes";
        std::filesystem::remove(folder / "filler");
        ScriptedDataService again;
        script(again);
        FetchRealtimeResults(again);
        const std::size_t after = folder.Read("SERIALTIME.dat").size();
        if (after != kept + kRunners * kSeRecordLength) return "the next fetch left " + std::to_string(after) + " bytes";
        return "";
      };
      std::string seen;
      try {
        seen = body();
      } catch (const std::exception& e) {
        seen = std::string("threw ") + e.what();
      }
      for (std::size_t at = 0; at < seen.size();) {
        const ssize_t n = write(pipe_ends[1], seen.data() + at, seen.size() - at);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
      }
      _exit(0);
    }
    close(pipe_ends[1]);
    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<std::size_t>(n));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (seen == "skip") GTEST_SKIP() << "no mount namespace or tmpfs here";
    EXPECT_TRUE(WIFEXITED(status)) << room;
    EXPECT_EQ(seen, "") << "room " << room;
  }
}

// A tail of a record file that is no whole record (a write cut short by a
// kill) is named and cut off before the next append; a file that gets no
// record keeps its bytes.
TEST_F(ResultsTest, ADamagedTailIsNamedAndCutOffBeforeAnAppend) {
  const std::string se_old = Stored(Delivered("SE", kA, "09")), hr_old = Stored(Delivered("HR", kA));
  const std::string se_cut = Stored(Delivered("SE", kA, "08")).substr(0, 100);
  folder.Write("SERIALTIME.dat", se_old + se_cut);
  folder.Write("HRRIALTIME.dat", hr_old + "HR12345");
  const std::string se1 = Delivered("SE", kC, "01");
  service.ServeRecord(se1).ServeCode(0).ServeCode(0);

  const RealTimeFetchCounts counts = FetchRealtimeResults(service);
  EXPECT_EQ(counts.notes.Notices(),
            Names{"SERIALTIME.dat の末尾に欠けたレコード（100 バイト）がありました。前の書き込みが途中で終わったものです。"
                  "切り取ってから追加しました。"});
  EXPECT_FALSE(counts.notes.HasFailures());
  EXPECT_TRUE(folder.Read("SERIALTIME.dat") == se_old + Stored(se1));
  EXPECT_EQ(folder.Read("HRRIALTIME.dat"), hr_old + "HR12345");
}

TEST_F(ResultsTest, AFailedInitialisationIsNotedOnceAndTheSessionsGoOn) {
  service.init_code = -101;
  service.ServeRecord(Delivered("SE", kC)).ServeCode(0).ServeRecord(Delivered("SE", kA)).ServeCode(0);
  const RealTimeFetchCounts counts = FetchRealtimeResults(service);
  EXPECT_EQ(counts.notes.Failures(), Names{"JVInitエラー。RC=-101"});
  EXPECT_TRUE(boxes.shown.empty()) << ::testing::PrintToString(boxes.shown);
  EXPECT_EQ(ImagesIn(folder, "SERIALTIME.dat", 555).size(), 2u);
}

TEST_F(RealTimeTest, ALostServiceIsNotedOnceAndKeepsTheLastOddsFiles) {
  WriteRaces("RATHISWEEKNNEW.dat", {kA, kB, kC});
  folder.Write("O2RIALTIME.dat", "old line\r\n");
  service.MakeUnavailable("Read", 2);
  service.ServeRecord(OddsRecord("O2", kC, 'a'));
  const RealTimeOddsStep step = RunRealTimeOddsStep(service);
  EXPECT_FALSE(step.done);
  ASSERT_EQ(step.counts.notes.Failures().size(), 1u);
  EXPECT_NE(step.counts.notes.Failures()[0].find("JVRead"), std::string::npos) << step.counts.notes.Failures()[0];
  EXPECT_TRUE(boxes.shown.empty()) << ::testing::PrintToString(boxes.shown);
  EXPECT_EQ(folder.Read("O2RIALTIME.dat"), "old line\r\n");
  EXPECT_EQ(service.CallNames().back(), "Close");  // the session is still closed
  EXPECT_EQ(service.CountOf("RealTimeOpen"), 1);   // and the walk ends there
}

// What the odds step's status says of the odds files: start-up removes the
// previous run's, so before the first fetch of a run there are none.
struct OddsStepCase {
  const char* name;
  bool earlier_files;    // an earlier fetch of this run left the four files
  bool service_lost;     // the second read fails without a code
  const char* rename_fails;  // the file whose putting in place fails, or null
  bool done;
  const char* status;
};

TEST_F(RealTimeTest, TheOddsStepSaysWhatBecameOfTheOddsFiles) {
  const std::vector<OddsStepCase> cases = {
      {"fetched", false, false, nullptr, true, "速報オッズ取得完了"},
      {"lost before any fetch of the run", false, true, nullptr, false,
       "速報オッズ取得中断。速報オッズファイルはまだありません。"},
      {"lost after an earlier fetch", true, true, nullptr, false,
       "速報オッズ取得中断。前回のファイルはそのままです。"},
      {"the second file cannot be put in place", true, false, "O4RIALTIME.dat", false,
       "速報オッズ取得を完了できませんでした。速報オッズファイルは一部だけが新しくなりました。"},
      {"the first file cannot be put in place", true, false, "O2RIALTIME.dat", false,
       "速報オッズ取得中断。前回のファイルはそのままです。"},
  };
  const std::vector<std::string> names = {"O2RIALTIME.dat", "O4RIALTIME.dat", "O5RIALTIME.dat", "O6RIALTIME.dat"};
  WriteRaces("RATHISWEEKNNEW.dat", {kA, kB});
  for (const OddsStepCase& c : cases) {
    for (const std::string& name : names) {
      std::filesystem::remove(folder / name);
      if (c.earlier_files) folder.Write(name, "earlier " + name + "\r\n");
    }
    ScriptedDataService odds;
    odds.ServeRecord(OddsRecord("O2", kB, 'a')).ServeRecord(OddsRecord("O4", kB, 'b')).ServeFileSwitch();
    odds.ServeRecord(OddsRecord("O5", kA, 'c')).ServeFileSwitch();
    if (c.service_lost) odds.MakeUnavailable("Read", 2);
    if (c.rename_fails)
      SetFileFaultHook([&c](FileOp op, const std::filesystem::path& path) {
        return op == FileOp::kRename && path.filename() == c.rename_fails ? ENOSPC : 0;
      });
    const RealTimeOddsStep step = RunRealTimeOddsStep(odds);
    SetFileFaultHook({});
    EXPECT_EQ(step.done, c.done) << c.name;
    EXPECT_EQ(step.status, c.status) << c.name;
    EXPECT_EQ(step.counts.notes.HasFailures(), !c.done) << c.name;
    // Files new or as before, each whole: never a file the status does not tell.
    std::size_t fetched = 0;
    for (const std::string& name : names) {
      if (!folder.Exists(name)) {
        EXPECT_FALSE(c.done || c.earlier_files) << c.name << " " << name;
        continue;
      }
      const bool earlier = folder.Read(name) == "earlier " + name + "\r\n";
      fetched += earlier ? 0 : 1;
      EXPECT_TRUE(earlier || c.service_lost == false) << c.name << " " << name;
    }
    EXPECT_EQ(fetched, c.done ? 4u : std::string(c.status).find("一部") != std::string::npos ? 1u : 0u) << c.name;
  }
  EXPECT_TRUE(boxes.shown.empty()) << ::testing::PrintToString(boxes.shown);
}

}  // namespace
}  // namespace kov
