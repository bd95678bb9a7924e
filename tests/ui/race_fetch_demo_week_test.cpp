// The race fetch of the main window over the demo week: kovalta-demo writes
// the week into the records folder of the replay service, and button ① must
// store exactly the records the generator wrote.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/replay_data_service.h"
#include "app/ui/main_window.h"
#include "presentation/user_notice.h"
#include "dialog_driver.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

// The race dataspec's parts in dataspec order.
const char* const kRaceParts[] = {"TOKU", "RACE", "TCVN", "RCVN"};

// The records of the race dataspec in delivery order: parts in dataspec order,
// files in name order, lines in file order.
std::vector<std::string> DeliveredRecords(const testing::TempAppFolder& folder) {
  std::vector<std::string> records;
  for (const char* part : kRaceParts) {
    std::map<std::string, fs::path> files;  // by name
    if (!fs::is_directory(folder / "JVLINK" / part)) continue;
    for (const auto& entry : fs::directory_iterator(folder / "JVLINK" / part))
      if (entry.is_regular_file()) files[entry.path().filename().string()] = entry.path();
    for (const auto& [name, path] : files) {
      std::string bytes = folder.Read(fs::relative(path, folder.path()).string());
      for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
          ADD_FAILURE() << name << " ends without CR LF";
          break;
        }
        records.push_back(bytes.substr(at, end + 2 - at));
        at = end + 2;
      }
    }
  }
  return records;
}

// The replay service with a count of the damaged files the fetch deleted.
class CountingReplay : public ReplayDataService {
 public:
  int32_t DeleteFile(const std::string& file_name) override {
    deleted.push_back(file_name);
    return ReplayDataService::DeleteFile(file_name);
  }
  std::vector<std::string> deleted;
};

// The first file of a part of the records folder, by name (the delivery order).
std::string FirstFileOf(const testing::TempAppFolder& folder, const char* part) {
  std::string first;
  for (const auto& entry : fs::directory_iterator(folder / "JVLINK" / part)) {
    std::string name = entry.path().filename().string();
    if (first.empty() || name < first) first = name;
  }
  return std::string(part) + "/" + first;
}

TEST(RaceFetchDemoWeek, StoresExactlyTheGeneratedRecords) {
  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  testing::ModalWatchdog watchdog(20000);
  const std::string command =
      "'" + testing::DemoProgram() + "' --scale test --phase entries '" + folder.path().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  folder.Write("OPTION1N/STALLION.dat", "stallions\r\n");

  std::map<std::string, std::vector<std::string>> expected;  // by kind, as stored
  int struck_off_horses = 0, skipped = 0;
  for (const std::string& record : DeliveredRecords(folder)) {
    const std::string kind = record.substr(0, 2);
    if (kind == "UM" && record[2] == '9') {
      ++struck_off_horses;
    } else if (kind == "UM") {
      UmFields um;
      ParseUM(record, um);
      expected[kind].push_back(PackUmRecord(um));
    } else if (kind == "KS") {
      KsFields ks;
      ParseKS(record, ks);
      expected[kind].push_back(PackKsRecord(ks));
    } else if (kind == "RA" || kind == "SE" || kind == "HR") {
      expected[kind].push_back(record);
    } else {
      ++skipped;
    }
  }
  EXPECT_GT(struck_off_horses, 0) << "the demo week has a horse struck off the register";
  EXPECT_GT(skipped, 0) << "the demo week has kinds the fetch skips";
  EXPECT_GT(expected["RA"].size(), 0u);
  EXPECT_GT(expected["UM"].size(), 0u);
  EXPECT_GT(expected["KS"].size(), 0u);

  // A damaged download is deleted, the session opened again, and reading goes
  // on at that file: the files still hold every record exactly once.
  struct Case {
    const char* name;
    std::string damaged;  // file of the records folder reported damaged, or none
    const char* code;     // the marker's first line
  };
  const Case cases[] = {
      {"nothing damaged", "", ""},
      {"a race file damaged (-403)", FirstFileOf(folder, "RACE"), ""},
      {"a horse file damaged (-402)", FirstFileOf(folder, "TCVN"), "-402\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string marker = "JVLINK/" + c.damaged + ".damaged";
    if (!c.damaged.empty()) folder.Write(marker, c.code);
    boxes.shown.clear();
    CountingReplay jv_link;
    KOVF1THISWEEKN window;
    window.JVLink1 = &jv_link;
    window.Form_Load();
    window.show();
    boxes.shown.clear();
    window.findChild<QPushButton*>("Command2")->click();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
    EXPECT_EQ(window.StatusText(1), "今週開催取得終了");
    EXPECT_FALSE(window.DialogResult);
    EXPECT_GT(window.DownloadCount, 0) << "the progress dialog waited for the files";
    EXPECT_EQ(jv_link.deleted, c.damaged.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.damaged});

    const std::pair<const char*, const char*> files[] = {
        {"RA", "RATHISWEEKN.dat"}, {"SE", "SETHISWEEKN.dat"}, {"UM", "UMTHISWEEKN.dat"},
        {"KS", "KSTHISWEEKN.dat"}, {"HR", "HRTHISWEEKN.dat"}};
    const std::map<std::string, std::size_t> lengths = {
        {"RA", 1272}, {"SE", 555}, {"UM", 1609}, {"KS", 4161}, {"HR", 719}};
    for (const auto& [kind, file] : files) {
      SCOPED_TRACE(file);
      const std::size_t length = lengths.at(kind);
      const std::vector<std::string>& want = expected[kind];
      EXPECT_EQ(folder.Read(file).size(), want.size() * length);
      for (const std::string& image : want) ASSERT_EQ(image.size(), length);
      std::vector<std::string> stored = testing::ImagesIn(folder, file, length);
      ASSERT_EQ(stored.size(), want.size());
      for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(stored[i], want[i]) << "record " << i + 1;
    }
    if (!c.damaged.empty()) fs::remove(folder / marker);
  }
  InstallMessageBoxes(nullptr);
}

// Records that are no records of the week are left out and listed under Text1:
// the file they came in and their place in it, and what is wrong. The next
// fetch of a clean week clears the list.
TEST(RaceFetchDemoWeek, RecordsLeftOutAreListedUnderTheStatusBox) {
  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  testing::ModalWatchdog watchdog(20000);
  const std::string command =
      "'" + testing::DemoProgram() + "' --scale test --phase entries '" + folder.path().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  folder.Write("OPTION1N/STALLION.dat", "stallions\r\n");
  std::string race, runner;
  for (const std::string& record : DeliveredRecords(folder)) {
    if (race.empty() && record.rfind("RA", 0) == 0) race = record;
    if (runner.empty() && record.rfind("SE", 0) == 0) runner = record;
  }
  ASSERT_FALSE(race.empty());
  ASSERT_FALSE(runner.empty());
  race.replace(15, 4, "1399");  // the race date's month and day
  // A runner with a CR inside its horse name (offset 40) is one damaged record too.
  std::string broken_runner = runner;
  broken_runner.insert(44, "\r");
  folder.Write("JVLINK/RACE/zz-more.txt", race + runner.substr(0, 100) + "\r\n" + broken_runner);

  ReplayDataService jv_link;
  KOVF1THISWEEKN window;
  window.JVLink1 = &jv_link;
  window.Form_Load();
  window.show();
  boxes.shown.clear();
  auto* notes = window.findChild<QPlainTextEdit*>("FetchNotes");
  ASSERT_NE(notes, nullptr);
  EXPECT_FALSE(notes->isVisible());
  window.findChild<QPushButton*>("Command2")->click();
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
  EXPECT_EQ(window.StatusText(1), "今週開催取得終了（注意 3件）");
  EXPECT_TRUE(notes->isVisible());
  // ① stays beside its status box, the list below them.
  QApplication::processEvents();
  const auto middle = [&](const char* name) {
    const QWidget* w = window.findChild<QWidget*>(QString::fromLatin1(name));
    return w->mapTo(&window, w->rect().center()).y();
  };
  EXPECT_NEAR(middle("Command2"), middle("Text1"), 1);
  EXPECT_GT(notes->mapTo(&window, QPoint(0, 0)).y(), middle("Command2"));
  const std::string listed = notes->toPlainText().toStdString();
  EXPECT_NE(listed.find("RACE/zz-more.txt の 1 件目の RA レコードは開催日「" + race.substr(11, 4) + "年13月99日」は暦にない日付です"),
            std::string::npos)
      << listed;
  EXPECT_NE(listed.find("RACE/zz-more.txt の 2 件目の SE レコードは長さが 102 バイトで"), std::string::npos) << listed;
  EXPECT_NE(listed.find("RACE/zz-more.txt の 3 件目の SE レコードは途中（45 バイト目）に CR があります"),
            std::string::npos)
      << listed;
  for (const std::string& stored : testing::ImagesIn(folder, "RATHISWEEKN.dat", 1272))
    EXPECT_NE(stored.substr(15, 4), "1399");

  fs::remove(folder / "JVLINK/RACE/zz-more.txt");
  window.findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(window.StatusText(1), "今週開催取得終了");
  EXPECT_FALSE(notes->isVisible());
  EXPECT_TRUE(notes->toPlainText().isEmpty());

  // Without its race part the service has nothing to read for ①: one box says
  // so, Text1 says the files are last time's, and they are.
  const testing::FileTree before = testing::ReadFileTree(folder.path());
  fs::remove_all(folder / "JVLINK/RACE");
  window.findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"該当するデータがありません。"});
  EXPECT_EQ(window.StatusText(1), "今週開催取得中断。前回のファイルはそのままです。");
  for (const char* file : {"RATHISWEEKN.dat", "SETHISWEEKN.dat", "UMTHISWEEKN.dat", "KSTHISWEEKN.dat",
                           "HRTHISWEEKN.dat"})  // (no payouts yet: the week's entries)
    EXPECT_TRUE(folder.Read(file) == before.at(file)) << file << " changed";
  EXPECT_FALSE(before.at("RATHISWEEKN.dat").empty());
  InstallMessageBoxes(nullptr);
}

}  // namespace
}  // namespace kov
