// The scratch pass over a hand-made week: cancelled races and runners fetched
// as real-time results replace their first unfiltered records, the filtered
// files lose data kinds "1" and "9", the per-horse files lose the cancelled runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/scratch_pass.h"
#include "common/files/id_list_file.h"
#include "presentation/user_notice.h"
#include "scripted_data_service.h"
#include "test_folder.h"
#include "week_records.h"
#include "common/files/file_stamp.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::Concat;
using testing::ImagesIn;
using testing::RaceAt;
using testing::Ra;
using testing::Se;

// X is cancelled and was also delivered with data kind "1"; Y is cancelled; Z runs.
const RaceAt kX{"0725", "05", "01"}, kY{"0725", "05", "02"}, kZ{"0726", "08", "03"};
const char kH1[] = "2017100001", kH2[] = "2017100002", kH3[] = "2017100003";

std::string DeliveredRa(const RaceAt& race, const char* kind) {
  return ComposeDelivered(testing::NewForm<RaFields>("RA", race.Id(), kind));
}
std::string DeliveredSe(const RaceAt& race, const char* kind, const char* umaban, const char* horse) {
  SeFields se = testing::NewForm<SeFields>("SE", race.Id(), kind);
  se.Umaban = umaban;
  se.KettoNum = horse;
  return ComposeDelivered(se);
}

class ScratchPassTest : public ::testing::Test {
 protected:
  ScratchPassTest() {
    InstallMessageBoxes(&boxes);
    // As the structure pass leaves them: sorted by date, data kind, course, race.
    ra_unfiltered = {Ra(kX, "1", "x1"), Ra(kX, "2", "x2"), Ra(kY, "2", "y2"), Ra(kZ, "2", "z2")};
    se_unfiltered = {Se(kY, "2", "01", kH1), Se(kY, "2", "02", kH2), Se(kZ, "2", "01", kH1), Se(kZ, "2", "02", kH3)};
    folder.Write("RATHISWEEKNNEWd.dat", Concat(ra_unfiltered));
    folder.Write("RATHISWEEKNNEW.dat", Concat({ra_unfiltered[1], ra_unfiltered[2], ra_unfiltered[3]}));
    folder.Write("SETHISWEEKNNEWd.dat", Concat(se_unfiltered));
    folder.Write("SETHISWEEKNNEW.dat", Concat(se_unfiltered));
    IdListFile ids(folder / "KETTONUMTHISWEEKN.dat", IdListFile::Start::kEmpty);
    for (const char* horse : {kH1, kH2, kH3}) ids.Append(horse);
    ids.Close();
    fs::create_directories(folder / "UMAGOTOTHISWEEKN");
    folder.Write(std::string("UMAGOTOTHISWEEKN/") + kH1 + ".dat", se_unfiltered[0] + se_unfiltered[2]);
    folder.Write(std::string("UMAGOTOTHISWEEKN/") + kH2 + ".dat", se_unfiltered[1]);
    folder.Write(std::string("UMAGOTOTHISWEEKN/") + kH3 + ".dat", se_unfiltered[3]);
    // Dates of the sorted race file: 0726 has one record, so only 0725 is fetched.
    service.ServeRecord(DeliveredRa(kX, "9")).ServeRecord(DeliveredRa(kY, "9"));
    service.ServeRecord(DeliveredSe(kY, "9", "01", kH1)).ServeRecord(DeliveredSe(kY, "9", "02", kH2));
    service.ServeRecord(DeliveredRa(kZ, "7")).ServeCode(0);
  }
  ~ScratchPassTest() override { InstallMessageBoxes(nullptr); }

  static std::string Stored(const std::string& delivered) {
    if (delivered.substr(0, 2) == "RA") {
      RaFields f;
      ParseRA(delivered, f);
      return PackRaRecord(f);
    }
    SeFields f;
    ParseSE(delivered, f);
    return PackSeRecord(f);
  }

  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  ScriptedDataService service;
  std::vector<std::string> ra_unfiltered, se_unfiltered;
};

TEST_F(ScratchPassTest, CancelledRecordsReplaceTheirFirstUnfilteredRecordAndLeaveTheFilteredFiles) {
  const fs::path h3_file = folder / (std::string("UMAGOTOTHISWEEKN/") + kH3 + ".dat");
  const FileStamp h3_before = FileStamp::Of(h3_file);
  int events = 0;
  ScratchPassReport report = ChusiShori(service, [&events] { ++events; });
  ASSERT_TRUE(report.Completed()) << report.Message();
  EXPECT_EQ(service.CallNames()[1], "RealTimeOpen");
  EXPECT_EQ(service.calls[1].args, (std::vector<std::string>{"0B12", "20200725"}));

  const std::string x9 = Stored(DeliveredRa(kX, "9")), y9 = Stored(DeliveredRa(kY, "9"));
  const std::string y9h1 = Stored(DeliveredSe(kY, "9", "01", kH1)), y9h2 = Stored(DeliveredSe(kY, "9", "02", kH2));
  // Unfiltered: same size, the cancelled records in place of the first of their race.
  EXPECT_EQ(ImagesIn(folder, "RATHISWEEKNNEWd.dat", 1272),
            (std::vector<std::string>{x9, ra_unfiltered[1], y9, ra_unfiltered[3]}));
  EXPECT_EQ(ImagesIn(folder, "SETHISWEEKNNEWd.dat", 555),
            (std::vector<std::string>{y9h1, y9h2, se_unfiltered[2], se_unfiltered[3]}));
  // Filtered: X stays listed with its data kind "2" record; Y leaves.
  EXPECT_EQ(ImagesIn(folder, "RATHISWEEKNNEW.dat", 1272),
            (std::vector<std::string>{ra_unfiltered[1], ra_unfiltered[3]}));
  EXPECT_EQ(ImagesIn(folder, "SETHISWEEKNNEW.dat", 555), (std::vector<std::string>{se_unfiltered[2], se_unfiltered[3]}));
  // Per-horse files refilled from the filtered runner file.
  EXPECT_EQ(folder.Read(std::string("UMAGOTOTHISWEEKN/") + kH1 + ".dat"), se_unfiltered[2]);
  EXPECT_EQ(folder.Read(std::string("UMAGOTOTHISWEEKN/") + kH2 + ".dat"), "");
  EXPECT_EQ(folder.Read(std::string("UMAGOTOTHISWEEKN/") + kH3 + ".dat"), se_unfiltered[3]);
  // H3 runs only in Z, which nothing cancelled: its file is not written again.
  EXPECT_EQ(FileStamp::Of(h3_file), h3_before);
  EXPECT_EQ(events, 2);
  EXPECT_EQ(report.races_cancelled, 2u);
  EXPECT_EQ(report.runners_cancelled, 2u);
  // The fetched records were appended to the real-time files.
  EXPECT_EQ(folder.Read("RARIALTIME.dat"), x9 + y9 + Stored(DeliveredRa(kZ, "7")));
}

TEST_F(ScratchPassTest, WithoutCancelledRecordsTheFilteredFilesAreTheUnfilteredOnesLessKindOne) {
  ScriptedDataService nothing;  // the service has no real-time results
  ScratchPassReport report = ChusiShori(nothing, {});
  ASSERT_TRUE(report.Completed()) << report.Message();
  EXPECT_EQ(folder.Read("RATHISWEEKNNEWd.dat"), Concat(ra_unfiltered));
  EXPECT_EQ(ImagesIn(folder, "RATHISWEEKNNEW.dat", 1272),
            (std::vector<std::string>{ra_unfiltered[1], ra_unfiltered[2], ra_unfiltered[3]}));
  EXPECT_EQ(folder.Read("SETHISWEEKNNEW.dat"), Concat(se_unfiltered));
}

// A sorted file that is no longer whole records of its kind is not written back
// with its damage: the pass names it and leaves every file as it was.
TEST_F(ScratchPassTest, ADamagedSortedFileStopsThePassWithEveryFileAsItWas) {
  const struct {
    const char* what;
    const char* file;
    std::string bytes;
    const char* told;
  } cases[] = {
      {"races cut", "RATHISWEEKNNEWd.dat", Concat(ra_unfiltered).substr(0, 3 * 1272 + 100), "RATHISWEEKNNEWd.dat の長さ"},
      {"a runner record of another kind", "SETHISWEEKNNEWd.dat",
       Concat({se_unfiltered[0], "HR" + se_unfiltered[1].substr(2)}), "SETHISWEEKNNEWd.dat のレコード 1 件は種別が SE ではありません"},
      {"a runner without digits in its horse id", "SETHISWEEKNNEWd.dat",
       Concat({se_unfiltered[0], se_unfiltered[1].substr(0, 30) + "ABCDEFGHIJ" + se_unfiltered[1].substr(40)}),
       "SETHISWEEKNNEWd.dat のレコード 1 件は番号の欄が数字ではなく"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.Write(c.file, c.bytes);
    const testing::FileTree before = testing::ReadFileTree(folder.path());
    ScriptedDataService nothing;
    const ScratchPassReport report = ChusiShori(nothing, {});
    EXPECT_FALSE(report.Completed());
    ASSERT_TRUE(report.notes.HasFailures());
    EXPECT_NE(report.notes.Failures().front().find(c.told), std::string::npos) << report.notes.Failures().front();
    EXPECT_TRUE(report.sorted_files_kept);
    EXPECT_TRUE(report.Message().starts_with("中止処理を完了できませんでした。中止処理前の構造体ファイルはそのままです。\n"))
        << report.Message();
    EXPECT_EQ(testing::ReadFileTree(folder.path()), before);
    folder.Write("RATHISWEEKNNEWd.dat", Concat(ra_unfiltered));
    folder.Write("SETHISWEEKNNEWd.dat", Concat(se_unfiltered));
  }
}

TEST_F(ScratchPassTest, AFailureBeforeTheRebuildLeavesTheSortedFilesAsTheyWere) {
  const std::string ra_before = folder.Read("RATHISWEEKNNEW.dat"), se_before = folder.Read("SETHISWEEKNNEW.dat");
  fs::create_directories(folder / "RARIALTIME.dat");  // the real-time race file cannot be written
  ScratchPassReport report = ChusiShori(service, {});
  EXPECT_FALSE(report.Completed());
  ASSERT_TRUE(report.notes.HasFailures());
  EXPECT_TRUE(report.sorted_files_kept);
  EXPECT_TRUE(report.Message().starts_with("中止処理を完了できませんでした。中止処理前の構造体ファイルはそのままです。\n"))
        << report.Message();
  EXPECT_EQ(folder.Read("RATHISWEEKNNEW.dat"), ra_before);
  EXPECT_EQ(folder.Read("SETHISWEEKNNEW.dat"), se_before);
  EXPECT_EQ(folder.Read("RATHISWEEKNNEWd.dat"), Concat(ra_unfiltered));
  EXPECT_EQ(folder.Read(std::string("UMAGOTOTHISWEEKN/") + kH2 + ".dat"), se_unfiltered[1]);
  EXPECT_EQ(service.CallNames().back(), "Close");

  // A lost data service likewise.
  fs::remove(folder / "RARIALTIME.dat");
  ScriptedDataService lost;
  lost.MakeUnavailable("RealTimeOpen");
  report = ChusiShori(lost, {});
  EXPECT_FALSE(report.Completed());
  ASSERT_TRUE(report.notes.HasFailures());
  EXPECT_NE(report.notes.Failures().front().find("JVRTOpen"), std::string::npos) << report.notes.Failures().front();
  EXPECT_TRUE(report.sorted_files_kept);
  EXPECT_TRUE(boxes.shown.empty()) << ::testing::PrintToString(boxes.shown);  // the window shows the report
  EXPECT_EQ(folder.Read("RATHISWEEKNNEW.dat"), ra_before);
}

// The report is the step's notes: what failed, then the real-time records left
// out under the part that met them; the end text counts the notices when
// nothing failed, and the message is that text over every note.
TEST_F(ScratchPassTest, FailuresAndRecordsLeftOutAreTheNotesOfOneReport) {
  const std::string cut = DeliveredRa(kZ, "7").substr(0, 500);  // no whole race record
  auto serve = [&](ScriptedDataService& s) {
    s.ServeRecord(DeliveredRa(kX, "9")).ServeRecord(DeliveredRa(kY, "9")).ServeRecord(cut);
    s.ServeRecord(DeliveredSe(kY, "9", "01", kH1)).ServeCode(0);
  };
  ScriptedDataService with_cut;
  serve(with_cut);
  ScratchPassReport report = ChusiShori(with_cut, {});
  ASSERT_TRUE(report.Completed()) << report.Message();
  ASSERT_EQ(report.notes.Notices().size(), 1u);
  const std::string notice = report.notes.Notices()[0];
  EXPECT_TRUE(notice.starts_with("速報の取得: SCRIPTED.txt の 3 件目 の RA レコード: ")) << notice;
  EXPECT_TRUE(notice.ends_with("。使いませんでした。")) << notice;
  EXPECT_EQ(report.EndText(), std::string(kScratchPassEndText) + "（注意 1件）");
  EXPECT_EQ(report.Message(),
            "中止処理は終わりました（構造体ファイルに中止を反映しました）。使わなかった速報のレコードがあります。\n" + notice);
  EXPECT_FALSE(report.sorted_files_kept);

  // Again, with H1's per-horse file one that cannot be written: the sorted
  // files are in place, the other horses' files written, and H1's named.
  folder.Write("RATHISWEEKNNEWd.dat", Concat(ra_unfiltered));
  folder.Write("SETHISWEEKNNEWd.dat", Concat(se_unfiltered));
  const std::string h1_file = std::string("UMAGOTOTHISWEEKN/") + kH1 + ".dat";
  fs::remove(folder / h1_file);
  fs::create_directories(folder / h1_file);
  ScriptedDataService again;
  serve(again);
  report = ChusiShori(again, {});
  EXPECT_FALSE(report.Completed());
  EXPECT_FALSE(report.sorted_files_kept);
  ASSERT_EQ(report.notes.Failures().size(), 1u);
  const std::string failure = report.notes.Failures()[0];
  EXPECT_TRUE(failure.starts_with(h1_file + " を作成できませんでした（")) << failure;
  EXPECT_EQ(report.notes.Notices(), std::vector<std::string>{notice});
  EXPECT_EQ(report.EndText(), kScratchPassFailedText);
  EXPECT_EQ(report.Message(),
            "中止処理を完了できませんでした。構造体ファイルには中止を反映しましたが、次の処理ができませんでした。\n" +
                failure + "\n注意:\n" + notice);
  EXPECT_EQ(folder.Read(std::string("UMAGOTOTHISWEEKN/") + kH2 + ".dat"), se_unfiltered[1]);
  EXPECT_EQ(ImagesIn(folder, "RATHISWEEKNNEW.dat", 1272), (std::vector<std::string>{ra_unfiltered[1], ra_unfiltered[3]}));
}

}  // namespace
}  // namespace kov
