// Damaged inputs of the odds processing, the real-time steps and the two
// history viewers, over a demo week (entries phase, one past week in TEKICHU)
// that has been through ① ② and this week's odds fetch, with runner files for
// its races. Each step runs from its button in the main window or the
// real-time menu, as the operator clicks it. For every case the message or
// the status names the file (and the record where there is one), the status
// box does not show the plain end text, nothing waits on a FIFO, and every file
// the damage does not concern has the bytes of a clean run of the same step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "acquisition/race_fetch.h"
#include "acquisition/realtime_fetches.h"
#include "acquisition/replay_data_service.h"
#include "acquisition/structure_pass.h"
#include "acquisition/this_week_odds_fetch.h"
#include "acquisition/ui/kovp2rialtime.h"
#include "app/ui/main_window.h"
#include "common/files/app_folder.h"
#include "common/files/file_time.h"
#include "common/files/read_whole_file.h"
#include "presentation/ui/window_kinds.h"
#include "presentation/main_status_board.h"
#include "presentation/user_notice.h"
#include "kept_files.h"
#include "test_folder.h"
#include "viewers/ui/kako_seiseki_window.h"
#include "without_root.h"
#include "viewers/ui/tekichu_list_window.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::TempAppFolder;
using Files = testing::FileTree;

// The runner record and the slot-0 offset of its finishing order.
constexpr std::size_t kRunnerRecord = 24024;
constexpr std::size_t kNyusenJuniAt = 2961;
constexpr std::size_t kSeLength = 555;

// The steps, each from its button, with the status box it writes and its plain end text.
// The real-time odds tables are built from a real-time odds fetch of the same
// run, made before the damage.
enum class Step { kOdds, kRealTimeOddsTables, kRealTimeOdds, kRealTimeResults, kPastRecord, kHitList };

struct Outcome {
  std::string report;  // every message shown, with its details
  std::string status;
  std::string opening;  // the first line of the first message: how the step ended
};

const char* EndText(Step step) {
  switch (step) {
    case Step::kOdds: return "今週のオッズ処理終了";
    case Step::kRealTimeOddsTables: return "速報オッズ処理終了";
    case Step::kRealTimeOdds: return "速報オッズ取得完了";
    case Step::kRealTimeResults: return "速報払戻等取得及び処理完了";
    case Step::kPastRecord: return "過去の予想成績終了";
    case Step::kHitList: return "過去の的中リスト終了";
  }
  return "";
}

void CloseWindows() {
  QApplication::closeAllWindows();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QPushButton* ButtonOf(QWidget* window, const QString& name) { return window->findChild<QPushButton*>(name); }

// Opens the main window over the current application folder, lets `damage`
// act after its start-up (which removes the last run's real-time files), then
// clicks the step's button.
Outcome RunStep(Step step, const std::function<void()>& damage) {
  RecordingMessageBoxes boxes;
  InstallMessageBoxes(&boxes);
  RecordingLauncher launcher;
  InstallLauncher(&launcher);
  Outcome outcome;
  {
    KOVF1THISWEEKN main_window;
    main_window.Form_Load();
    main_window.show();
    if (step == Step::kRealTimeOddsTables) {
      // The real-time odds as Ⅱ fetches them (start-up removed the last run's).
      ReplayDataService service;
      FetchRealTimeOdds(service);
    }
    damage();
    boxes.shown.clear();
    boxes.details.clear();
    auto click = [&](int n) { ButtonOf(&main_window, QStringLiteral("Command%1").arg(n))->click(); };
    auto menu_click = [&](const char* name) {
      click(12);
      KOVP2RIALTIME* menu = SharedWindow<KOVP2RIALTIME>();
      if (!menu) return;
      ButtonOf(menu, QString::fromLatin1(name))->click();
      outcome.status = menu->Text1->text().toStdString();
    };
    switch (step) {
      case Step::kOdds: click(7), outcome.status = main_window.StatusText(2); break;
      case Step::kRealTimeOddsTables: click(13), outcome.status = main_window.StatusText(3); break;
      case Step::kRealTimeOdds: menu_click("Command1"); break;
      case Step::kRealTimeResults: menu_click("Command2"); break;
      case Step::kPastRecord: click(11), outcome.status = main_window.StatusText(6); break;
      case Step::kHitList: click(15), outcome.status = main_window.StatusText(6); break;
    }
    CloseWindows();
  }
  for (std::size_t i = 0; i < boxes.shown.size(); ++i) outcome.report += boxes.shown[i] + "\n" + boxes.details[i] + "\n";
  if (!boxes.shown.empty()) outcome.opening = boxes.shown[0].substr(0, boxes.shown[0].find('\n'));
  InstallMessageBoxes(nullptr);
  InstallLauncher(nullptr);
  return outcome;
}

// The damages, each on one file of the folder.
void MakeFolder(const TempAppFolder& f, const std::string& name) {
  fs::remove_all(f / name);
  fs::create_directories(f / name / "inside");
}
void MakeFifo(const TempAppFolder& f, const std::string& name) {
  fs::remove_all(f / name);
  fs::create_directories((f / name).parent_path());
  ASSERT_EQ(mkfifo((f / name).c_str(), 0600), 0) << name;
}
void LinkToDevice(const TempAppFolder& f, const std::string& name) {
  fs::remove_all(f / name);
  fs::create_symlink("/dev/zero", f / name);
}
std::string RandomBytes(std::size_t count, std::uint32_t seed) {
  std::string b(count, '\0');
  for (char& c : b) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return b;
}

// The lines of a replay or line file, each with its CR LF.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find("\r\n", at);
    end = end == std::string::npos ? bytes.size() : end + 2;
    lines.push_back(bytes.substr(at, end - at));
    at = end;
  }
  return lines;
}
std::string Joined(const std::vector<std::string>& lines) {
  std::string b;
  for (const std::string& line : lines) b += line;
  return b;
}
// The race key (year, month-day, course, race number) of a record's race id at offset 11.
std::string RaceKeyOf(const std::string& record) { return record.substr(11, 10) + record.substr(25, 2); }

// The permission cases' child: the folder, the step and the file for what it saw.
constexpr const char* kChildFolder = "KOVALTA_CHILD_FOLDER";
constexpr const char* kChildStep = "KOVALTA_CHILD_STEP";
constexpr const char* kChildResult = "KOVALTA_CHILD_RESULT";

void PinViewersToday() {
  using namespace std::chrono;
  KakoSeiseki::Today = [] { return year_month_day{year{2024}, November, day{5}}; };
  TekichuList::Today = KakoSeiseki::Today;
}

struct Damage {
  std::string what;
  Step step;
  std::function<void(const TempAppFolder&)> damage;
  std::vector<std::string> named;  // texts the message or the status must hold
  std::string input;               // the damaged input, left out of the comparison
  // Outputs whose name holds one of these texts may change.
  std::vector<std::string> concerned;
  std::function<void(const TempAppFolder&)> check = {};  // what else must hold afterwards
  // How the step's message opens (its first line begins so): what it kept
  // and what it did not.
  std::string opens_on = {};
};

class DamagedRaceDayInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PinViewersToday();
    prepared_ = new TempAppFolder;
    RecordingMessageBoxes boxes;
    InstallMessageBoxes(&boxes);
    const TempAppFolder& f = *prepared_;
    const std::string demo = "'" + testing::DemoProgram() + "' --scale test --past-weeks 1 --phase entries '" +
                             f.path().string() + "' >/dev/null";
    ASSERT_EQ(std::system(demo.c_str()), 0) << demo;
    const std::string unpack = "'" + (f / "ZURAVO.EXE").string() + "' >/dev/null";
    ASSERT_EQ(std::system(unpack.c_str()), 0) << unpack;
    ReplayDataService service;
    int32_t download_count = 0;
    bool dialog_result = false;
    const FetchOpener opener{service, download_count, dialog_result};
    RecordingStatusBoard board;
    ASSERT_TRUE(FetchThisWeekRaces(opener, board, {}).Complete());
    ASSERT_TRUE(RunStructurePass(board, {}).Completed());
    ASSERT_TRUE(FetchThisWeekOdds(opener, {}).Complete());
    ASSERT_TRUE(FetchThisWeekTrifectaOdds(opener, {}).Complete());
    ASSERT_TRUE(FetchRealTimeOdds(service).notes.Clean());
    WriteRunnerFiles(f);
    InstallMessageBoxes(nullptr);
    before_ = new Files(testing::ReadFileTree(f.path()));
  }
  static void TearDownTestSuite() {
    delete before_;
    delete prepared_;
    for (auto& [step, files] : clean_) delete files;
    clean_.clear();
    KakoSeiseki::Today = &LocalToday;
    TekichuList::Today = &LocalToday;
  }

  // One runner file per race of the week's entries, one record per horse
  // number up to the race's highest, every byte patterned, as the prediction
  // leaves them for the real-time patch.
  static void WriteRunnerFiles(const TempAppFolder& f) {
    std::map<std::string, int> top;
    const std::string runners = f.Read("SETHISWEEKNNEW.dat");
    for (std::size_t at = 0; at + kSeLength <= runners.size(); at += kSeLength) {
      const std::string se = runners.substr(at, kSeLength);
      int& highest = top[RaceKeyOf(se)];
      highest = std::max(highest, std::stoi(se.substr(28, 2)));
    }
    for (const auto& [key, horses] : top) {
      std::string bytes(static_cast<std::size_t>(horses) * kRunnerRecord, ' ');
      for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>('A' + (k * 7 + k / 11) % 26);
      f.Write("RACE/" + key + ".dat", bytes);
    }
  }

  // A copy of the prepared folder (empty folders too), made the application folder.
  static std::unique_ptr<TempAppFolder> Copy() {
    auto folder = std::make_unique<TempAppFolder>();
    for (const auto& entry : fs::recursive_directory_iterator(prepared_->path()))
      if (entry.is_directory()) fs::create_directories(folder->path() / fs::relative(entry.path(), prepared_->path()));
    for (const auto& [name, bytes] : *before_) folder->Write(name, bytes);
    return folder;
  }

  // The folder after a clean run of the step, from the prepared folder.
  static const Files& Clean(Step step) {
    Files*& files = clean_[step];
    if (!files) {
      auto folder = Copy();
      const Outcome outcome = RunStep(step, [] {});
      EXPECT_EQ(outcome.status, EndText(step)) << outcome.report;
      EXPECT_EQ(outcome.report, "");
      files = new Files(testing::ReadFileTree(folder->path()));
    }
    return *files;
  }

  static const std::string& Before(const std::string& name) { return before_->at(name); }
  // The first prepared file whose name begins with `prefix`.
  static std::string First(const std::string& prefix) { return before_->lower_bound(prefix)->first; }

  void Check(const std::vector<Damage>& cases) const {
    for (const Damage& c : cases) {
      SCOPED_TRACE(c.what);
      const Files& clean = Clean(c.step);
      auto folder = Copy();
      const Outcome outcome = RunStep(c.step, [&] { c.damage(*folder); });
      const std::string told = outcome.report + "\n" + outcome.status;
      for (const std::string& text : c.named)
        EXPECT_NE(told.find(text), std::string::npos) << text << "\n--- told:\n" << told;
      EXPECT_TRUE(outcome.opening.starts_with(c.opens_on)) << c.opens_on << "\n--- told:\n" << told;
      EXPECT_FALSE(outcome.status.empty());
      EXPECT_NE(outcome.status, EndText(c.step));
      if (c.check) c.check(*folder);
      const Files after = testing::ReadFileTree(folder->path());
      auto left_out = [&](const std::string& name) {
        if (name.rfind(c.input, 0) == 0) return true;
        for (const std::string& text : c.concerned)
          if (name.find(text) != std::string::npos) return true;
        return false;
      };
      const std::size_t compared = testing::ExpectUnconcernedFilesKept(clean, after, left_out);
      EXPECT_GT(compared, 100u);
    }
  }

  // Day files that cannot be read: root reads any file, so the step runs in a
  // child that has given up root (DamagedRaceDayInputChild). The step has run once before over the
  // folder, so its exports are there: they must keep their bytes, never lose
  // the unread day's lines, as must every file but the unread one.
  void CheckUnreadable(const std::vector<Damage>& cases) const {
    for (const Damage& c : cases) {
      SCOPED_TRACE(c.what);
      const Files& clean = Clean(c.step);
      auto folder = Copy();
      RunStep(c.step, [] {});  // the previous opening
      c.damage(*folder);
      testing::GiveToUnprivileged(folder->path());
      // What the child saw goes into a file of a folder of its own, beside the application folder.
      std::string result_folder = (fs::temp_directory_path() / "kovalta-child-XXXXXX").string();
      ASSERT_TRUE(mkdtemp(result_folder.data()));
      testing::GiveToUnprivileged(result_folder);
      const std::string result = result_folder + "/seen";
      EXPECT_EQ(testing::RunTestWithoutRoot("DamagedRaceDayInputChild.RunsTheStepOfAPermissionCase",
                                            {{kChildFolder, folder->path().string()},
                                             {kChildStep, std::to_string(static_cast<int>(c.step))},
                                             {kChildResult, result}}),
                "");
      std::string seen;
      ReadWholeFile(result, seen);
      fs::remove_all(result_folder);
      const std::size_t cut = seen.find('\x1E');
      ASSERT_NE(cut, std::string::npos) << seen;
      const std::string status = seen.substr(0, cut);
      const std::string opening = seen.substr(cut + 1, seen.find('\n', cut) - cut - 1);
      EXPECT_TRUE(opening.starts_with(c.opens_on)) << c.opens_on << "\n--- told:\n" << seen;
      for (const std::string& text : c.named) EXPECT_NE(seen.find(text), std::string::npos) << text << "\n--- told:\n" << seen;
      EXPECT_EQ(seen.find(c.input + " がありません"), std::string::npos) << seen;
      EXPECT_FALSE(status.empty());
      EXPECT_NE(status, EndText(c.step));
      const Files after = testing::ReadFileTree(folder->path());
      const std::size_t compared = testing::ExpectUnconcernedFilesKept(
          clean, after, [&](const std::string& name) { return name == c.input; });
      EXPECT_GT(compared, 100u);
    }
  }

  static TempAppFolder* prepared_;
  static Files* before_;
  static std::map<Step, Files*> clean_;
};

TempAppFolder* DamagedRaceDayInput::prepared_ = nullptr;
Files* DamagedRaceDayInput::before_ = nullptr;
std::map<Step, Files*> DamagedRaceDayInput::clean_;

TEST_F(DamagedRaceDayInput, TheOddsProcessingTellsTheFileAndTheLine) {
  // The last 馬単 line loses its tail; the first 馬連 line gets a letter in its first odds.
  const std::vector<std::string> umatan = Lines(Before("O4THISWEEKN.dat"));
  const std::string umatan_race = RaceKeyOf(umatan.back());
  std::vector<std::string> umaren = Lines(Before("O2THISWEEKN.dat"));
  const std::string umaren_race = RaceKeyOf(umaren.front());
  O2Fields o2;
  ParseO2(umaren.front(), o2);
  std::size_t entry = 0;
  while (o2.OddsUmaren[entry].Odds.find_first_not_of("0123456789") != std::string::npos) ++entry;
  o2.OddsUmaren[entry].Odds[3] = 'x';
  umaren.front() = ComposeDelivered(o2);
  const std::vector<Damage> cases = {
      {"the 3連単 file is a folder", Step::kOdds, [](auto& f) { MakeFolder(f, "O6THISWEEKN.dat"); },
       {"O6THISWEEKN.dat を読めませんでした（フォルダです）"}, "O6THISWEEKN.dat", {"SANRENTANODDS"}, {},
       "オッズ表の一部を作成できませんでした（前の内容のまま）。ほかの"},
      {"the 3連複 file is a FIFO", Step::kOdds, [](auto& f) { MakeFifo(f, "O5THISWEEKN.dat"); },
       {"O5THISWEEKN.dat を読めませんでした（名前付きパイプ（FIFO）です）"}, "O5THISWEEKN.dat", {"SANRENODDS"}},
      {"the 3連単 file is a device", Step::kOdds, [](auto& f) { LinkToDevice(f, "O6THISWEEKN.dat"); },
       {"O6THISWEEKN.dat を読めませんでした（デバイスです）"}, "O6THISWEEKN.dat", {"SANRENTANODDS"}},
      {"the 馬単 file cut in its last line", Step::kOdds,
       [&](auto& f) { f.Write("O4THISWEEKN.dat", Before("O4THISWEEKN.dat").substr(0, Before("O4THISWEEKN.dat").size() - 50)); },
       {"O4THISWEEKN.dat の " + std::to_string(umatan.size()) + " 行目: 長さが"}, "O4THISWEEKN.dat",
       {umatan_race + "UMATANODDS"}},
      {"a letter in a 馬連 odds", Step::kOdds, [&](auto& f) { f.Write("O2THISWEEKN.dat", Joined(umaren)); },
       {"O2THISWEEKN.dat の 1 行目", "オッズが数値でない組み合わせ 1 件"}, "O2THISWEEKN.dat",
       {umaren_race + "UMARENODDS"}, {}, "オッズ表はすべて作り直しましたが、使わなかった行や0のままの組合せがあります。"},
      {"the 3連単 file of random bytes", Step::kOdds,
       [](auto& f) { f.Write("O6THISWEEKN.dat", RandomBytes(200000, 7)); }, {"O6THISWEEKN.dat の 1 行目"},
       "O6THISWEEKN.dat", {"SANRENTANODDS"}},
      {"the real-time 馬連 file is a folder", Step::kRealTimeOddsTables,
       [](auto& f) { MakeFolder(f, "O2RIALTIME.dat"); }, {"O2RIALTIME.dat を読めませんでした（フォルダです）"},
       "O2RIALTIME.dat", {"UMARENODDS"}},
  };
  Check(cases);
}

TEST_F(DamagedRaceDayInput, TheRealTimeStepsTellTheRecordAndWriteNoDamagedField) {
  // The results of the first date and its first runner record.
  const std::string results_file = First("JVLINK/RT/0B12/");
  const std::vector<std::string> results = Lines(Before(results_file));
  std::size_t se_at = 0;
  while (results[se_at].substr(0, 2) != "SE") ++se_at;
  const std::string se_line = results[se_at];
  const std::string se_race = "RACE/" + RaceKeyOf(se_line) + ".dat";
  const std::size_t horse = static_cast<std::size_t>(std::stoi(se_line.substr(28, 2)));
  const std::string where = results_file.substr(std::string("JVLINK/").size()) + " の " + std::to_string(se_at + 1) + " 件目";
  auto with_se = [&](const std::string& replaced) {
    std::vector<std::string> lines = results;
    lines[se_at] = replaced;
    return Joined(lines);
  };
  std::string cut_se = se_line.substr(0, 300) + "\r\n";
  std::string impossible_date = se_line;
  impossible_date.replace(15, 4, "1399");
  SeFields se;
  ParseSE(se_line, se);
  se.NyusenJuni = "1a";
  const std::string letters = ComposeDelivered(se);
  // A note about a record's race names the race as the operator knows it:
  // month and day, the course (its code, where the step has no names) and the
  // race number, without leading zeros.
  auto race_name = [](const RaceId16& id) {
    return std::to_string(std::stoi(id.MonthDay.substr(0, 2))) + "月" + std::to_string(std::stoi(id.MonthDay.substr(2, 2))) +
           "日 場" + id.JyoCD + " " + std::to_string(std::stoi(id.RaceNum)) + "R ";
  };
  // The finishing order of the horse in its runner file: as before the step
  // when its record was left out or its field was no number.
  auto keeps_finishing_order = [&](const TempAppFolder& f) {
    const std::size_t at = (horse - 1) * kRunnerRecord + kNyusenJuniAt;
    EXPECT_EQ(f.Read(se_race).substr(at, 2), Before(se_race).substr(at, 2));
    EXPECT_EQ(f.Read(se_race).size(), Before(se_race).size());
  };
  // The first race's odds, its win odds with a letter.
  const std::string odds_file = First("JVLINK/RT/0B30/");
  std::vector<std::string> odds = Lines(Before(odds_file));
  std::size_t o1_at = 0;
  while (odds[o1_at].substr(0, 2) != "O1") ++o1_at;
  O1Fields o1;
  ParseO1(odds[o1_at], o1);
  o1.OddsTansyo[0].Odds = "0x12";
  std::vector<std::string> o1_letters = odds;
  o1_letters[o1_at] = ComposeDelivered(o1);
  std::size_t o6_at = 0;
  while (odds[o6_at].substr(0, 2) != "O6") ++o6_at;
  std::vector<std::string> o6_cut = odds;
  o6_cut[o6_at] = odds[o6_at].substr(0, 5000) + "\r\n";
  const std::string& runner_file = se_race;
  const std::string odds_where = odds_file.substr(std::string("JVLINK/").size());

  const std::vector<Damage> cases = {
      {"a runner record cut short", Step::kRealTimeResults, [&](auto& f) { f.Write(results_file, with_se(cut_se)); },
       {where, "SE レコード: 長さが 302 バイト"}, results_file, {se_race, "SERIALTIME.dat"}, keeps_finishing_order},
      {"letters in a finishing order", Step::kRealTimeResults, [&](auto& f) { f.Write(results_file, with_se(letters)); },
       {race_name(se.RaceId16) + "SERIALTIME.dat のレコード", "（馬番 " + se.Umaban + "）: 入線順位「1a」 は数値ではありません"},
       results_file,
       {se_race, "SERIALTIME.dat"}, keeps_finishing_order, "速報払戻等取得及び処理完了。使わなかったレコードや欄があります。"},
      {"a race dated 13/99", Step::kRealTimeResults,
       [&](auto& f) { f.Write(results_file, with_se(impossible_date)); }, {where, "開催日「20241399」は暦にない日付です"},
       results_file, {se_race, "SERIALTIME.dat"}, keeps_finishing_order},
      {"a line without a kind among the results", Step::kRealTimeResults,
       [&](auto& f) { f.Write(results_file, "\x82\xA0\x82\xA2\x82\xA4\r\n" + Before(results_file)); },
       {"0B12 " + results_file.substr(results_file.size() - 12, 8), "RC=-402"}, results_file,
       {"RACE/", "RIALTIME.dat"}, {},
       "速報払戻等取得を完了できませんでした。取得できなかった日の払戻･着順は入っていません。"},
      {"a letter in a win odds", Step::kRealTimeResults, [&](auto& f) { f.Write(odds_file, Joined(o1_letters)); },
       {race_name(o1.RaceId16) + "O1RIALTIME.dat の", " 行目: 馬番 " + o1.OddsTansyo[0].Umaban + " の単勝オッズ「0x12」 は数値ではありません"},
       odds_file,
       {"RACE/" + RaceKeyOf(odds[o1_at]) + ".dat", "O1RIALTIME.dat"}},
      {"a runner file cut short", Step::kRealTimeResults,
       [&](auto& f) { f.Write(runner_file, Before(runner_file).substr(0, kRunnerRecord + 10)); },
       {runner_file + " の長さ " + std::to_string(kRunnerRecord + 10) + " バイト"}, runner_file, {},
       [&](const TempAppFolder& f) { EXPECT_EQ(f.Read(runner_file), Before(runner_file).substr(0, kRunnerRecord + 10)); },
       "速報払戻等取得を完了できませんでした。出走馬ファイルの一部には反映できませんでした（前回のまま）。"},
      {"a runner file that is a FIFO", Step::kRealTimeResults, [&](auto& f) { MakeFifo(f, runner_file); },
       {runner_file + " を速報で更新できません（名前付きパイプ（FIFO）です）"}, runner_file, {}},
      {"a real-time runner file of random bytes", Step::kRealTimeResults,
       [](auto& f) { f.Write("SERIALTIME.dat", RandomBytes(2 * kSeLength, 11)); },
       {"SERIALTIME.dat のレコード 1: レコード種別が"}, "SERIALTIME.dat", {}},
      {"a real-time runner file ending in a cut record", Step::kRealTimeResults,
       [](auto& f) { f.Write("SERIALTIME.dat", RandomBytes(100, 12)); },
       {"SERIALTIME.dat の末尾に欠けたレコード（100 バイト）がありました"}, "SERIALTIME.dat", {}},
      {"a 3連単 record cut short", Step::kRealTimeOdds, [&](auto& f) { f.Write(odds_file, Joined(o6_cut)); },
       {odds_where + " の " + std::to_string(o6_at + 1) + " 件目 の O6 レコード: 長さが 5002 バイト"}, odds_file,
       {"O6RIALTIME.dat"}, {},
       "速報オッズ取得完了。速報オッズファイルを今回の取得で置き換えました。使わなかったレコードがあります。"},
  };
  Check(cases);
}

TEST_F(DamagedRaceDayInput, TheHistoryViewersPassOverWhatIsNoFileAndTellWhatTheyCouldNotWrite) {
  const std::string day = First("TEKICHU/2").substr(8, 14);
  const std::vector<Damage> cases = {
      {"a FIFO named like a day's hit table", Step::kPastRecord,
       [](auto& f) { MakeFifo(f, "TEKICHU/20240601050101tekichu.txt"); },
       {"TEKICHU/20240601050101tekichu.txt は名前付きパイプ（FIFO）です"}, "TEKICHU/20240601050101tekichu.txt", {}, {},
       "過去の予想成績を表示しました。読まずに飛ばした名前があります。"},
      {"a listed day's hit table replaced by a FIFO", Step::kPastRecord,
       [&](auto& f) { MakeFifo(f, "TEKICHU/" + day + "tekichu.txt"); }, {"TEKICHU/" + day + "tekichu.txt は名前付き"},
       "TEKICHU/" + day + "tekichu.txt", {"RACEIDYMDLKN.txt", "SOKUDO/"}},
      {"a listed day's result file is a folder", Step::kPastRecord,
       [&](auto& f) { MakeFolder(f, "TEKICHU/" + day + "lupRCM.txt"); }, {"TEKICHU/" + day + "lupRCM.txt はフォルダです"},
       "TEKICHU/" + day + "lupRCM.txt", {"SOKUDO/"}},
      {"the index file cannot be replaced", Step::kPastRecord, [](auto& f) { MakeFolder(f, "SOKUDO/RACEID.txt"); },
       {"RACEID.txt を置き換えられません（同じ名前のフォルダがあります）"}, "SOKUDO/RACEID.txt", {}, {},
       "過去の予想成績は読めた日だけを表示しました。読めなかったファイルと、前回のままにしたファイルは次のとおりです。"},
      {"a device named like a day's result file", Step::kHitList,
       [](auto& f) { LinkToDevice(f, "TEKICHU/20240601050101lupRCM.txt"); },
       {"TEKICHU/20240601050101lupRCM.txt はデバイスです"}, "TEKICHU/20240601050101lupRCM.txt", {}, {},
       "万馬券リストを作りました。読まずに飛ばした名前があります。"},
      {"a listed day's result file is a FIFO", Step::kHitList,
       [&](auto& f) { MakeFifo(f, "TEKICHU/" + day + "lupRCM.txt"); }, {"TEKICHU/" + day + "lupRCM.txt は名前付き"},
       "TEKICHU/" + day + "lupRCM.txt", {"ATARILIST.txt"}},
      {"the hit list cannot be replaced", Step::kHitList, [](auto& f) { MakeFolder(f, "TEKICHU/ATARILIST.txt"); },
       {"ATARILIST.txt"}, "TEKICHU/ATARILIST.txt", {}, {}, "万馬券リストは読めたファイルだけで作りました。読めなかったファイルと、前回のままにしたファイルは次のとおりです。"},
  };
  Check(cases);
}

// A permission case's step over its folder, as the child program that
// CheckUnreadable starts without root rights; passed over in any other run.
TEST(DamagedRaceDayInputChild, RunsTheStepOfAPermissionCase) {
  const char* folder = std::getenv(kChildFolder);
  const char* step = std::getenv(kChildStep);
  const char* result = std::getenv(kChildResult);
  if (!folder || !step || !result) GTEST_SKIP() << "the child of a permission case only";
  OverrideAppPath(folder);
  AppFolder = AppPath();
  PinViewersToday();
  const Outcome outcome = RunStep(static_cast<Step>(std::stoi(step)), [] {});
  KakoSeiseki::Today = &LocalToday;
  TekichuList::Today = &LocalToday;
  std::ofstream(result, std::ios::binary) << outcome.status << '\x1E' << outcome.report;
}

// A day file without read permission is named as unreadable with the
// system's reason, the viewer does not end on its plain end text, and no export
// is written without that day: RACEIDYMDLKN.txt, RACEID.txt, the day's HR file
// and ATARILIST.txt keep the bytes of the opening before.
TEST_F(DamagedRaceDayInput, TheHistoryViewersNameAnUnreadableDayAndKeepTheirExportsWhole) {
  const std::string day = First("TEKICHU/2").substr(8, 14);
  const std::string tekichu = "TEKICHU/" + day + "tekichu.txt", lup = "TEKICHU/" + day + "lupRCM.txt";
  ASSERT_TRUE(before_->count(tekichu) && before_->count(lup)) << day;
  auto unreadable = [](const std::string& name) {
    return [name](const TempAppFolder& f) { ASSERT_EQ(chmod((f / name).c_str(), 0000), 0) << name; };
  };
  const std::string why = " を読めません（アクセス権がありません）";
  const std::vector<Damage> cases = {
      {"a listed day's hit table", Step::kPastRecord, unreadable(tekichu),
       {tekichu + why, "RACEIDYMDLKN.txt は読めない日があるため、前回のままにしました", "SOKUDO/RACEID.txt"},
       tekichu, {}, {}, "過去の予想成績は読めた日だけを表示しました。読めなかったファイルと、前回のままにしたファイルは次のとおりです。"},
      {"a listed day's result file", Step::kPastRecord, unreadable(lup),
       {lup + why, "SOKUDO/RACEID.txt は読めない日があるため、前回のままにしました"}, lup, {}},
      {"a day's result file", Step::kHitList, unreadable(lup),
       {lup + why, "ATARILIST.txt は読めないファイルがあるため、前回のままにしました"}, lup, {}, {}, "万馬券リストは読めたファイルだけで作りました。読めなかったファイルと、前回のままにしたファイルは次のとおりです。"},
      {"the code table", Step::kHitList, unreadable("JRACODE/CodeTable.csv"),
       {"JRACODE/CodeTable.csv" + why, "ATARILIST.txt は"}, "JRACODE/CodeTable.csv", {}},
  };
  CheckUnreadable(cases);
}

}  // namespace
}  // namespace kov
