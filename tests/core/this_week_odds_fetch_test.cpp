#include "acquisition/this_week_odds_fetch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/files/app_folder.h"
#include "common/files/replaced_file.h"
#include "presentation/user_notice.h"
#include "scripted_data_service.h"
#include "test_folder.h"

namespace kov {
namespace {

using Names = std::vector<std::string>;

class OddsFetchTest : public ::testing::Test {
 protected:
  OddsFetchTest() {
    InstallMessageBoxes(&messages);
    for (const char* file : {"O2THISWEEKN.dat", "O4THISWEEKN.dat", "O5THISWEEKN.dat", "O6THISWEEKN.dat"})
      app.Write(file, std::string("old ") + file + "\r\n");
  }
  ~OddsFetchTest() override { InstallMessageBoxes(nullptr); }

  FetchOpener Opener() { return FetchOpener{service, download_count, dialog_result}; }
  std::string Old(const char* file) const { return std::string("old ") + file + "\r\n"; }
  bool TempFilesLeft() const {
    for (const auto& entry : std::filesystem::directory_iterator(app.path()))
      if (IsReplacedFileTemp(entry.path())) return true;
    return false;
  }

  testing::TempAppFolder app;
  ScriptedDataService service;
  RecordingMessageBoxes messages;
  int32_t download_count = 0;
  bool dialog_result = false;
};

TEST_F(OddsFetchTest, KeptKindsReplaceTheOldFilesWhenTheSessionReadsToItsEnd) {
  service.ServeRecord("O1 win\r\n").ServeRecord("O2 a\r\n").ServeFileSwitch().ServeRecord("O4 b\r\n");
  service.ServeRecord("O5 c\r\n").ServeRecord("O6 d\r\n").ServeRecord("O2 e\r\n");
  OddsFetchResult result = FetchThisWeekOdds(Opener(), nullptr);
  EXPECT_TRUE(result.Complete());
  EXPECT_EQ(app.Read("O2THISWEEKN.dat"), "O2 a\r\nO2 e\r\n");
  EXPECT_EQ(app.Read("O4THISWEEKN.dat"), "O4 b\r\n");
  EXPECT_EQ(app.Read("O5THISWEEKN.dat"), "O5 c\r\n");
  EXPECT_EQ(app.Read("O6THISWEEKN.dat"), Old("O6THISWEEKN.dat"));
  EXPECT_FALSE(TempFilesLeft());

  service = ScriptedDataService();
  service.ServeRecord("O2 x\r\n").ServeRecord("O6 y\r\n");
  EXPECT_TRUE(FetchThisWeekTrifectaOdds(Opener(), nullptr).Complete());
  EXPECT_EQ(service.calls[0].args, (Names{"UNKNOWN"}));
  EXPECT_EQ(app.Read("O6THISWEEKN.dat"), "O6 y\r\n");
  EXPECT_EQ(app.Read("O2THISWEEKN.dat"), "O2 a\r\nO2 e\r\n");
}

TEST_F(OddsFetchTest, AFetchThatDoesNotReadToItsEndKeepsLastTimesFiles) {
  struct Case {
    const char* name;
    int32_t open_code, read_count, download_count;
    int32_t read_error;
  };
  // The progress dialog, shown only when there are downloads, is cancelled.
  for (const Case& c : {Case{"open error", -1, 0, 0, 0}, Case{"no data", 0, 0, 0, 0}, Case{"cancel", 0, 1, 4, 0},
                        Case{"read error", 0, 1, 0, -402}}) {
    SCOPED_TRACE(c.name);
    for (auto fetch : {&FetchThisWeekOdds, &FetchThisWeekTrifectaOdds}) {
      service = ScriptedDataService();
      service.SetOpen(c.open_code, c.read_count, c.download_count);
      service.ServeRecord("O2 new\r\n").ServeRecord("O6 new\r\n");
      if (c.read_error) service.ServeCode(c.read_error, "F");
      EXPECT_FALSE(fetch(Opener(), [this](StepNotes&) { dialog_result = true; }).Complete());
    }
    for (const char* file : {"O2THISWEEKN.dat", "O4THISWEEKN.dat", "O5THISWEEKN.dat", "O6THISWEEKN.dat"})
      EXPECT_EQ(app.Read(file), Old(file)) << file;
    EXPECT_FALSE(TempFilesLeft());
  }
}

// A session that reads to its end without one record of the fetch's kinds
// (the odds parts missing or empty) has nothing to put in place.
TEST_F(OddsFetchTest, ASessionWithoutOneOddsRecordIsNoDataAndKeepsLastTimesFiles) {
  for (auto fetch : {&FetchThisWeekOdds, &FetchThisWeekTrifectaOdds}) {
    service = ScriptedDataService();
    service.ServeRecord("RA race\r\n").ServeRecord("SE runner\r\n").ServeRecord("O2 a\rb\r\n");
    const OddsFetchResult result = fetch(Opener(), nullptr);
    EXPECT_EQ(result.session.outcome, FetchOutcome::kNoData);
    EXPECT_EQ(result.notes.Failures(), Names{"該当するデータがありません。"});
  }
  for (const char* file : {"O2THISWEEKN.dat", "O4THISWEEKN.dat", "O5THISWEEKN.dat", "O6THISWEEKN.dat"})
    EXPECT_EQ(app.Read(file), Old(file)) << file;
  EXPECT_FALSE(TempFilesLeft());
}

// An odds file holds one record a line: a record with a line break inside
// would split its line, so it is left out and named, a line feed as a CR.
TEST_F(OddsFetchTest, ARecordWithALineBreakInsideIsLeftOutAndNamed) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"O2 a\rb\r\n", "SCRIPTED.txt の 2 件目の O2 レコードは途中（5 バイト目）に CR があります。保存しませんでした。"},
      {"O2 a\nb\r\n", "SCRIPTED.txt の 2 件目の O2 レコードは途中（5 バイト目）に LF があります。保存しませんでした。"},
  };
  for (const auto& [record, told] : cases) {
    SCOPED_TRACE(told);
    service = ScriptedDataService();
    service.ServeRecord("O2 good\r\n").ServeRecord(record).ServeRecord("O4 good\r\n");
    const OddsFetchResult result = FetchThisWeekOdds(Opener(), nullptr);
    EXPECT_TRUE(result.Complete());
    EXPECT_EQ(result.notes.Notices(), Names{told});
    EXPECT_EQ(app.Read("O2THISWEEKN.dat"), "O2 good\r\n");
    EXPECT_EQ(app.Read("O4THISWEEKN.dat"), "O4 good\r\n");
  }
}

TEST_F(OddsFetchTest, FilesThatCannotBeBuiltStopTheFetchBeforeTheSession) {
  const std::string app_folder = AppFolder;
  AppFolder = (app / "gone/").string();  // the folder vanished: no new file can be started
  service.ServeRecord("O2 new\r\n");
  OddsFetchResult result = FetchThisWeekOdds(Opener(), nullptr);
  AppFolder = app_folder;
  EXPECT_EQ(result.session.outcome, FetchOutcome::kWriteFailed);
  EXPECT_TRUE(service.calls.empty());
  ASSERT_EQ(result.notes.Failures().size(), 1u);
  EXPECT_NE(result.notes.Failures()[0].find("O2THISWEEKN.dat"), std::string::npos);
  EXPECT_TRUE(messages.shown.empty()) << "the window shows the notes";
}

TEST_F(OddsFetchTest, FilesThatCannotBePutInPlaceAreReportedAndLeaveNoTemporaryFile) {
  // A folder in a file's place cannot be replaced by a file.
  struct Case {
    const char* blocked;
    std::vector<const char*> replaced;
  };
  for (const Case& c : {Case{"O2THISWEEKN.dat", {}}, Case{"O4THISWEEKN.dat", {"O2THISWEEKN.dat"}}}) {
    SCOPED_TRACE(c.blocked);
    messages.shown.clear();
    for (const char* file : {"O2THISWEEKN.dat", "O4THISWEEKN.dat", "O5THISWEEKN.dat"}) {
      std::filesystem::remove(app / file);
      app.Write(file, Old(file));
    }
    std::filesystem::remove(app / c.blocked);
    std::filesystem::create_directory(app / c.blocked);
    service = ScriptedDataService();
    service.ServeRecord("O2 new\r\n").ServeRecord("O4 new\r\n").ServeRecord("O5 new\r\n");
    const OddsFetchResult result = FetchThisWeekOdds(Opener(), nullptr);
    EXPECT_EQ(result.session.outcome, FetchOutcome::kWriteFailed);
    EXPECT_TRUE(messages.shown.empty()) << "the window shows the notes";
    const std::vector<std::string>& failures = result.notes.Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(std::string(c.blocked) + " を置き換えられません"), std::string::npos) << failures[0];
    for (const char* file : {"O2THISWEEKN.dat", "O4THISWEEKN.dat", "O5THISWEEKN.dat"}) {
      if (file == std::string(c.blocked)) continue;
      bool replaced = std::find(c.replaced.begin(), c.replaced.end(), std::string_view(file)) != c.replaced.end();
      EXPECT_EQ(app.Read(file), replaced ? std::string(file).substr(0, 2) + " new\r\n" : Old(file)) << file;
    }
    if (!c.replaced.empty()) {
      EXPECT_NE(failures[0].find("O2THISWEEKN.dat は新しくなりましたが"), std::string::npos) << failures[0];
    }
    EXPECT_FALSE(TempFilesLeft());
  }
}

}  // namespace
}  // namespace kov
