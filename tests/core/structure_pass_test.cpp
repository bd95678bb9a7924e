#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acquisition/sort_keys.h"
#include "acquisition/structure_pass.h"
#include "acquisition/umagoto_refill.h"
#include "common/files/app_folder.h"
#include "common/files/id_list_file.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "records/working_files.h"
#include "test_folder.h"
#include "week_records.h"
#include "without_root.h"

namespace kov {
namespace {

using testing::Concat;
using testing::ImagesIn;
using testing::RaceAt;

const RaceAt kRaceA{"0725", "05", "01"};
const RaceAt kRaceB{"0725", "05", "02"};

class StructurePassTest : public ::testing::Test {
 protected:
  StructurePassTest() {
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
    folder.Write("OPTION1N/KYOSOBA.dat", "model");
    std::filesystem::create_directories(folder / "UMAGOTOTHISWEEKN");
  }
  ~StructurePassTest() override {
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
  }

  StructurePassReport Run() {
    return RunStructurePass(board, [this] { ++events; });
  }
  std::vector<std::string> Images(std::string_view name, std::size_t length) {
    return ImagesIn(folder, name, length);
  }
  std::vector<std::string> Ids(std::string_view name) { return IdListFile::Read(folder / name); }
  std::vector<std::string> HorseFile(std::string_view id) {
    return Images(UmagotoFile(id), kSeRecordLength);
  }

  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  RecordingStatusBoard board;
  int events = 0;
};

// Keys b, a, b, a, b at records 1..5: the sort leaves a(4) a(2) b(5) b(1) b(3),
// so of each key the record it places last survives: a from 2, b from 3.
TEST_F(StructurePassTest, OfEqualKeysTheRecordQuickSortKeysPlacesLastSurvives) {
  std::vector<RaRecord> ra;
  std::vector<SeRecord> se;
  std::vector<UmRecord> um;
  for (int k = 1; k <= 5; ++k) {
    const bool b = k % 2 == 1;
    const std::string marker = "R" + std::to_string(k);
    ra.push_back(testing::Ra(b ? kRaceB : kRaceA, "2", marker));
    se.push_back(testing::Se(kRaceA, "2", b ? "02" : "01", b ? "2017100002" : "2017100001", "20200724", marker));
    um.push_back(testing::Um(b ? "2017100002" : "2017100001", "", marker));
  }
  folder.Write("RATHISWEEKN.dat", Concat(ra));
  folder.Write("SETHISWEEKN.dat", Concat(se));
  folder.Write("UMTHISWEEKN.dat", Concat(um));

  StructurePassReport report = Run();
  EXPECT_TRUE(report.Completed());
  EXPECT_EQ(Images("RATHISWEEKNNEW.dat", kRaRecordLength), (std::vector<std::string>{ra[1], ra[2]}));
  EXPECT_EQ(Images("RATHISWEEKNNEWd.dat", kRaRecordLength), (std::vector<std::string>{ra[1], ra[2]}));
  EXPECT_EQ(Images("SETHISWEEKNNEW.dat", kSeRecordLength), (std::vector<std::string>{se[1], se[2]}));
  EXPECT_EQ(Images("SETHISWEEKNNEWd.dat", kSeRecordLength), (std::vector<std::string>{se[1], se[2]}));
  EXPECT_EQ(Images("UMTHISWEEKNNEW.dat", kUmRecordLength), (std::vector<std::string>{um[1], um[2]}));
  EXPECT_EQ(Ids("KETTONUMTHISWEEKN.dat"), (std::vector<std::string>{"2017100001", "2017100002"}));
  EXPECT_EQ(HorseFile("2017100001"), (std::vector<std::string>{se[1]}));
}

TEST_F(StructurePassTest, RacesOrderByDateThenDataKindAndKeepDataKindOne) {
  const RaceAt other_course{"0725", "06", "01"};
  const RaceAt day_before{"0724", "06", "11"};
  std::vector<RaRecord> ra{
      testing::Ra(kRaceA, "7", "A7"),         testing::Ra(other_course, "2", "C2"),
      testing::Ra(day_before, "1", "D1"),     testing::Ra(kRaceA, "2", "A2"),
  };
  folder.Write("RATHISWEEKN.dat", Concat(ra));
  Run();
  std::vector<std::string> markers;
  for (const RaRecord& r : Images("RATHISWEEKNNEW.dat", kRaRecordLength)) markers.push_back(testing::MarkerOfRa(r));
  // Within 25 July every data-kind "2" race comes before the data-kind "7" one.
  EXPECT_EQ(markers, (std::vector<std::string>{"D1", "A2", "C2", "A7"}));
  EXPECT_EQ(folder.Read("RATHISWEEKNNEWd.dat"), folder.Read("RATHISWEEKNNEW.dat"));
}

TEST_F(StructurePassTest, RunnersOfDataKindOneLeaveEveryRunnerFile) {
  std::vector<SeRecord> se{
      testing::Se(kRaceB, "2", "03", "2017100003", "20200724", "B3"),
      testing::Se(kRaceA, "1", "01", "2017100001", "20200724", "A1-kind1"),
      testing::Se(kRaceA, "2", "02", "2017100002", "20200724", "A2"),
      testing::Se(kRaceA, "2", "01", "2017100001", "20200724", "A1"),
  };
  folder.Write("SETHISWEEKN.dat", Concat(se));
  folder.Write("UMTHISWEEKN.dat", Concat({testing::Um("2017100001")}));
  folder.Write("TEMPORARY", "left over");
  Run();
  // The fetched file keeps its order, less the data-kind "1" runner.
  EXPECT_EQ(Images("SETHISWEEKN.dat", kSeRecordLength), (std::vector<std::string>{se[0], se[2], se[3]}));
  EXPECT_FALSE(folder.Exists("TEMPORARY"));
  // Sorted: the race's runners together in horse-number order.
  EXPECT_EQ(Images("SETHISWEEKNNEW.dat", kSeRecordLength), (std::vector<std::string>{se[3], se[2], se[0]}));
  EXPECT_EQ(folder.Read("SETHISWEEKNNEWd.dat"), folder.Read("SETHISWEEKNNEW.dat"));
  EXPECT_EQ(HorseFile("2017100001"), (std::vector<std::string>{se[3]}));
}

TEST_F(StructurePassTest, HorseListHorseFileAndDamList) {
  std::vector<UmRecord> um{
      testing::Um("2017100003", "1234567890", "H3"),
      testing::Um("2017100001", "", "H1"),
      testing::Um("2017100002", "1234567890", "H2"),
      testing::Um("2016100009", "0987654321", "H9"),
  };
  folder.Write("UMTHISWEEKN.dat", Concat(um));
  StructurePassReport report = Run();
  EXPECT_EQ(report.horse_records, 4u);
  EXPECT_EQ(Ids("KETTONUMTHISWEEKN.dat"),
            (std::vector<std::string>{"2016100009", "2017100001", "2017100002", "2017100003"}));
  EXPECT_EQ(Images("UMTHISWEEKNNEW.dat", kUmRecordLength), (std::vector<std::string>{um[3], um[1], um[2], um[0]}));
  // Dam ids as the horse file stores them (characters 1-3 and 6-10), distinct,
  // ascending, the blank one first like any other value.
  EXPECT_EQ(Ids("HAHAHANNUMTHISWEEKN.dat"), (std::vector<std::string>{"          ", "09854321  ", "12367890  "}));
  EXPECT_EQ(folder.Read("HAHAHANNUMTHISWEEKN.dat").substr(0, 14), "\"          \"\r\n");
}

TEST_F(StructurePassTest, PerHorseFilesFollowTheRefillRule) {
  const RaceAt earlier{"0718", "05", "01"};
  std::vector<SeRecord> se{
      // Horse 1: an earlier race, then race A as an entry and again as a result
      // created later: the result takes the entry's place.
      testing::Se(kRaceA, "2", "01", "2017100001", "20200723", "1-entry"),
      testing::Se(kRaceA, "7", "01", "2017100001", "20200726", "1-result"),
      testing::Se(earlier, "7", "04", "2017100001", "20200719", "1-earlier"),
      // Horse 2: the result record carries an earlier creation date than the
      // entry: it is added as a further entry.
      testing::Se(kRaceA, "2", "02", "2017100002", "20200723", "2-entry"),
      testing::Se(kRaceA, "7", "02", "2017100002", "20200720", "2-result"),
      // Horse 4 runs but has no horse record: no file.
      testing::Se(kRaceA, "2", "04", "2017100004", "20200723", "4"),
  };
  folder.Write("SETHISWEEKN.dat", Concat(se));
  // Horse 3 is listed but does not run; its old file is emptied.
  folder.Write("UMTHISWEEKN.dat",
               Concat({testing::Um("2017100001"), testing::Um("2017100002"), testing::Um("2017100003")}));
  folder.Write(UmagotoFile("2017100003"), se[0]);
  // A horse of another week keeps its file.
  folder.Write(UmagotoFile("2015100000"), se[0]);

  Run();
  auto markers = [&](std::string_view id) {
    std::vector<std::string> m;
    for (const SeRecord& r : HorseFile(id)) m.push_back(testing::MarkerOf(r));
    return m;
  };
  EXPECT_EQ(markers("2017100001"), (std::vector<std::string>{"1-earlier", "1-result"}));
  EXPECT_EQ(markers("2017100002"), (std::vector<std::string>{"2-entry", "2-result"}));
  EXPECT_TRUE(folder.Exists(UmagotoFile("2017100003")));
  EXPECT_EQ(folder.Read(UmagotoFile("2017100003")), "");
  EXPECT_FALSE(folder.Exists(UmagotoFile("2017100004")));
  EXPECT_EQ(folder.Read(UmagotoFile("2015100000")), se[0]);
  EXPECT_EQ(events, 1 + 6);  // once after the start text, once per runner record
}

TEST(UmagotoRefillRule, SameOrLaterDateReplacesTheFirstEntryOfTheRaceEarlierDateAppends) {
  auto key = [](std::string date, std::string race) { return date + race; };
  const std::string race_a = "20200725" "01" "01" "2017100001";
  const std::string race_b = "20200726" "01" "01" "2017100001";
  struct Case {
    const char* what;
    std::string date;
    std::string race;
    std::vector<std::string> expected;  // records after adding "new"
  };
  // Stored: old1 (race A, 20200724), old2 (race B, 20200724), old3 (race A, 20200722).
  const Case cases[] = {
      {"same date", "20200724", race_a, {"new", "old2", "old3"}},
      {"later date", "20200801", race_a, {"new", "old2", "old3"}},
      {"earlier than the first, not the third", "20200723", race_a, {"old1", "old2", "new"}},
      {"earlier than both", "20200701", race_a, {"old1", "old2", "old3", "new"}},
      {"another race", "20200724", race_a.substr(0, 12) + "2017100009", {"old1", "old2", "old3", "new"}},
  };
  for (const Case& c : cases) {
    std::vector<UmagotoEntry> entries{{key("20200724", race_a), "old1"},
                                      {key("20200724", race_b), "old2"},
                                      {key("20200722", race_a), "old3"}};
    AddUmagotoEntry(entries, key(c.date, c.race), "new");
    std::vector<std::string> records;
    for (const UmagotoEntry& e : entries) records.push_back(e.record);
    EXPECT_EQ(records, c.expected) << c.what;
  }
}

TEST(UmagotoRefill, AHorseFileTakesAnyNumberOfEntriesAndAFailingFileLeavesTheOthers) {
  testing::TempAppFolder folder;
  std::vector<SeRecord> runs;
  for (int day = 0; day < 250; ++day) {
    // 250 different race days of one horse.
    runs.push_back(testing::Se(RaceAt{std::to_string(1000 + day), "05", "01"}, "7", "01", "2010100001"));
  }
  runs.push_back(testing::Se(kRaceA, "2", "02", "2010100002"));
  folder.Write("RUNNERS.dat", Concat(runs));
  std::filesystem::create_directories(folder / UmagotoFile("2010100002"));  // not writable as a file

  UmagotoRefillReport report = RefillUmagotoFiles({"2010100001", "2010100002"}, folder / "RUNNERS.dat", {});
  EXPECT_EQ(report.runner_records, 251u);
  EXPECT_EQ(report.files_written, 1u);
  ASSERT_EQ(report.notes.Failures().size(), 1u);
  EXPECT_TRUE(report.notes.Notices().empty());
  EXPECT_NE(report.notes.Failures()[0].find("2010100002.dat"), std::string::npos);
  EXPECT_EQ(ImagesIn(folder, UmagotoFile("2010100001"), kSeRecordLength).size(), 250u);
}

TEST_F(StructurePassTest, EndTextsAndEventsOfAPassWithoutHorses) {
  folder.Write("RATHISWEEKN.dat", testing::Ra(kRaceA, "2", "A"));
  folder.Write("SETHISWEEKN.dat", testing::Se(kRaceA, "2", "01", "2017100001"));
  folder.Write("UMTHISWEEKN.dat", "");
  StructurePassReport report = Run();
  ASSERT_GE(board.history.size(), 2u);
  EXPECT_EQ(board.history.front(), std::make_pair(4, std::string(kStructurePassStartText)));
  // Over an empty horse file Text4 reports the input instead of the end text.
  EXPECT_EQ(board.boxes[4], kStructurePassInputProblemText);
  EXPECT_EQ(StructurePassEndText(0), "構造体処理終了  0");
  EXPECT_EQ(StructurePassEndText(1234), "構造体処理終了  1234");
  EXPECT_EQ(board.label_colour, kPackageReadyColour);
  // The shorter caption, without the support-site sentence.
  const std::string head = "予想因子ウエイトは展開されています。作成日は ";
  const std::string tail =
      " です。これより新しい日付の予想因子ウエイトがあれば展開して上書きして下さい。無ければそのまま続行して下さい。";
  ASSERT_GT(board.label.size(), head.size() + tail.size());
  EXPECT_EQ(board.label.substr(0, head.size()), head);
  EXPECT_EQ(board.label.substr(board.label.size() - tail.size()), tail);
  // The empty horse file is no normal end: the window says so instead of its end text.
  EXPECT_NE(report.Message().find("UMTHISWEEKN.dat にレコードがありません"), std::string::npos);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StructurePassTest, MissingInputsAreReportedAndTheOutputsBuiltEmpty) {
  std::filesystem::remove(folder / "OPTION1N/KYOSOBA.dat");
  StructurePassReport report = Run();
  EXPECT_TRUE(report.Completed());
  EXPECT_FALSE(report.Clean());
  EXPECT_EQ(board.boxes[4], kStructurePassInputProblemText);
  const std::string text = report.Message();
  for (const char* name : {"RATHISWEEKN.dat がありません", "SETHISWEEKN.dat がありません", "UMTHISWEEKN.dat がありません"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
  EXPECT_EQ(text.find(kStructurePassWindowEndText), std::string::npos);
  for (const char* name : {"RATHISWEEKNNEW.dat", "SETHISWEEKNNEWd.dat", "UMTHISWEEKNNEW.dat", "KETTONUMTHISWEEKN.dat",
                           "HAHAHANNUMTHISWEEKN.dat"})
    EXPECT_EQ(folder.Read(name), "") << name;
  // Without the model package: its notice, then the package program (whose
  // failure to start is told too); the pass went on and opened no box.
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_EQ(report.package.Notices().size(), 1u);
  EXPECT_EQ(report.package.Notices()[0], AppFolder + kStructurePassNoModelPackage);
  ASSERT_EQ(report.package.Failures().size(), 1u);
  EXPECT_NE(report.package.Failures()[0].find("ZURAVO.EXE を起動できませんでした"), std::string::npos);
  ASSERT_EQ(launcher.programs.size(), 1u);
  EXPECT_EQ(launcher.programs[0], AppFolder + "ZURAVO.EXE");
}

// A package folder the pass cannot search is named as unreadable with the
// system's reason, never as a package not unpacked, and the package program is
// not started over it. Root searches any folder: the pass runs without root.
TEST_F(StructurePassTest, APackageFolderThatCannotBeSearchedIsUnreadableAndNotUnpackedAgain) {
  testing::GiveToUnprivileged(folder.path());
  ASSERT_EQ(chmod((folder / "OPTION1N").c_str(), 0000), 0);
  const std::string seen = testing::RunWithoutRoot([this] {
    const StructurePassReport report = Run();
    std::string told = std::to_string(launcher.programs.size()) + '\x1E';
    for (const std::string& line : report.package.Failures()) told += line + '\x1E';
    for (const std::string& line : report.package.Notices()) told += "notice: " + line + '\x1E';
    return told;
  });
  chmod((folder / "OPTION1N").c_str(), 0755);
  EXPECT_EQ(seen, "0\x1E" + AppFolder +
                      "OPTION1N を読めません（アクセス権がありません）。予想因子ウエイトが展開されているかを確かめられません。"
                      "このフォルダを読めるようにして下さい。\x1E");
}

TEST_F(StructurePassTest, ACutShortInputIsUsedAsFarAsItGoesAndReported) {
  const SeRecord runner = testing::Se(kRaceA, "2", "01", "2017100001", "20200724", "whole");
  folder.Write("RATHISWEEKN.dat", testing::Ra(kRaceA, "2", "A"));
  folder.Write("SETHISWEEKN.dat", runner + runner.substr(0, 100));
  folder.Write("UMTHISWEEKN.dat", testing::Um("2017100001"));
  StructurePassReport report = Run();
  EXPECT_TRUE(report.Completed());
  EXPECT_NE(report.Message().find("SETHISWEEKN.dat の長さ 655 バイトはレコード長 555 バイトの倍数ではありません"), std::string::npos);
  EXPECT_EQ(board.boxes[4], kStructurePassInputProblemText);
  EXPECT_EQ(Images("SETHISWEEKNNEW.dat", kSeRecordLength), (std::vector<std::string>{runner}));
  EXPECT_EQ(HorseFile("2017100001"), (std::vector<std::string>{runner}));
}

TEST_F(StructurePassTest, AnOutputThatCannotBeWrittenLeavesThePreviousFilesAsTheyWere) {
  folder.Write("RATHISWEEKN.dat", testing::Ra(kRaceA, "2", "week1"));
  folder.Write("SETHISWEEKN.dat", testing::Se(kRaceA, "2", "01", "2017100001", "20200724", "week1"));
  folder.Write("UMTHISWEEKN.dat", testing::Um("2017100001"));
  ASSERT_TRUE(Run().Completed());
  const std::string sorted_twin = folder.Read("SETHISWEEKNNEWd.dat");
  const std::string horse_file = folder.Read(UmagotoFile("2017100001"));
  const std::string horse_list = folder.Read("KETTONUMTHISWEEKN.dat");

  // Next week: the sorted runner file's name is taken by a folder.
  std::filesystem::remove(folder / "SETHISWEEKNNEW.dat");
  std::filesystem::create_directories(folder / "SETHISWEEKNNEW.dat/x");
  folder.Write("RATHISWEEKN.dat", testing::Ra(kRaceB, "2", "week2"));
  folder.Write("SETHISWEEKN.dat", testing::Se(kRaceB, "2", "01", "2017100001", "20200731", "week2"));
  folder.Write("UMTHISWEEKN.dat", Concat({testing::Um("2017100001"), testing::Um("2017100005")}));
  StructurePassReport report = Run();

  EXPECT_FALSE(report.Completed());
  EXPECT_EQ(board.boxes[4], kStructurePassFailedText);
  EXPECT_NE(report.Message().find("SETHISWEEKNNEW.dat"), std::string::npos);
  // Neither twin nor any per-horse file was built from a sorted file that did not reach the disk.
  EXPECT_EQ(folder.Read("SETHISWEEKNNEWd.dat"), sorted_twin);
  EXPECT_EQ(folder.Read(UmagotoFile("2017100001")), horse_file);
  EXPECT_FALSE(folder.Exists(UmagotoFile("2017100005")));
  // Outputs that do not depend on it were rebuilt.
  EXPECT_EQ(testing::MarkerOfRa(folder.Read("RATHISWEEKNNEW.dat")), "week2");
  EXPECT_NE(folder.Read("KETTONUMTHISWEEKN.dat"), horse_list);
  // No half-written or temporary file is left behind.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

}  // namespace
}  // namespace kov
