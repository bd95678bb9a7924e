// This week's race fetch, driven through the main window's buttons against a
// scripted data service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/ui/kovfothisweekn.h"
#include "app/ui/main_window.h"
#include "common/files/app_folder.h"
#include "common/files/replaced_file.h"
#include "presentation/ui/window_kinds.h"
#include "presentation/user_notice.h"
#include "dialog_driver.h"
#include "jv_record_builder.h"
#include "scripted_data_service.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

using Names = std::vector<std::string>;
using testing::Delivered;
using testing::NewForm;

const char kStartText[] = "今週開催取得開始しました。しばらくお待ち下さい。。。。。";
const char kEndText[] = "今週開催取得終了";
const char kKeptText[] = "今週開催取得中断。前回のファイルはそのままです。";

struct RecordFile {
  const char* name;
  std::size_t length;
};
const RecordFile kRecordFiles[] = {{"RATHISWEEKN.dat", 1272},
                                   {"SETHISWEEKN.dat", 555},
                                   {"UMTHISWEEKN.dat", 1609},
                                   {"KSTHISWEEKN.dat", 4161},
                                   {"HRTHISWEEKN.dat", 719}};

std::string Old(const char* file) { return std::string("last week's ") + file + "\r\n"; }

std::string Ra(const char* marker) {
  RaFields ra = NewForm<RaFields>("RA");
  ra.Hondai = marker;
  return Delivered(ra);
}
std::string Se(const char* marker) {
  SeFields se = NewForm<SeFields>("SE");
  se.KettoNum = "2017100001";
  se.Bamei = marker;
  return Delivered(se);
}
std::string Hr(const char* marker) {
  HrFields hr = NewForm<HrFields>("HR");
  hr.TorokuTosu = marker;
  return Delivered(hr);
}
UmFields UmForm(const char* ketto_num, const char* data_kind = "1") {
  UmFields um = NewForm<UmFields>("UM", testing::MakeRaceId(), data_kind);
  um.KettoNum = ketto_num;
  um.Ketto3[1].HanshokuNum = "1234567890";
  um.BreederCode = "12345678";
  um.BreederName = std::string(72, 'N');
  return um;
}
KsFields KsForm(const char* code) {
  KsFields ks = NewForm<KsFields>("KS");
  ks.KishuCode = code;
  for (KsYearGroup& group : ks.YearGroup)
    for (std::string& total : group.PrizeTotal) total = "1234567890";
  return ks;
}

class RaceFetchTest : public ::testing::Test {
 protected:
  RaceFetchTest() {
    InstallMessageBoxes(&boxes);
    InstallLauncher(&launcher);
    folder.Write("OPTION1N/STALLION.dat", "stallions\r\n");
    window.JVLink1 = &service;
    window.Form_Load();
    window.show();
    boxes.shown.clear();  // start-up's own notice about the rest of the model package
  }
  ~RaceFetchTest() override {
    InstallMessageBoxes(nullptr);
    InstallLauncher(nullptr);
  }

  void WriteOldFiles() {
    for (const RecordFile& file : kRecordFiles) folder.Write(file.name, Old(file.name));
  }
  void ServeOneOfEach() {
    service.ServeRecord(Ra("R1")).ServeRecord(Se("S1")).ServeRecord(Delivered(UmForm("2017100001")));
    service.ServeRecord(Delivered(KsForm("01001"))).ServeRecord(Hr("16"));
  }
  void ExpectOneOfEach() {
    EXPECT_EQ(folder.Read("RATHISWEEKN.dat"), Ra("R1"));
    EXPECT_EQ(folder.Read("SETHISWEEKN.dat"), Se("S1"));
    EXPECT_EQ(folder.Read("UMTHISWEEKN.dat"), PackUmRecord(UmForm("2017100001")));
    EXPECT_EQ(folder.Read("KSTHISWEEKN.dat"), PackKsRecord(KsForm("01001")));
    EXPECT_EQ(folder.Read("HRTHISWEEKN.dat"), Hr("16"));
  }
  void ExpectOldFiles() {
    for (const RecordFile& file : kRecordFiles) EXPECT_EQ(folder.Read(file.name), Old(file.name)) << file.name;
  }
  bool TempFilesLeft() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      if (IsReplacedFileTemp(entry.path())) return true;
    return false;
  }

  QPushButton* Button(int n) { return window.findChild<QPushButton*>(QStringLiteral("Command%1").arg(n)); }
  std::string Text1() { return window.findChild<QLineEdit*>("Text1")->text().toStdString(); }
  std::string Label1() { return window.findChild<QLabel*>("Label1")->text().toStdString(); }
  // The notices listed under Text1, without the list's heading.
  Names Listed() {
    auto* list = window.findChild<QPlainTextEdit*>("FetchNotes");
    if (list->isHidden()) return {};
    QStringList lines = list->toPlainText().split('\n', Qt::SkipEmptyParts);
    lines.removeFirst();
    Names names;
    for (const QString& line : lines) names.push_back(line.toStdString());
    return names;
  }

  testing::TempAppFolder folder;
  RecordingMessageBoxes boxes;
  RecordingLauncher launcher;
  ScriptedDataService service;
  testing::ModalWatchdog watchdog;
  KOVF1THISWEEKN window;
};

TEST_F(RaceFetchTest, StoresEachKindInItsFileInDeliveryOrder) {
  WriteOldFiles();
  std::string text_while_fetching;
  bool buttons_enabled_while_fetching = true;
  service.on_call = [&](const std::string& call) {
    if (call != "Init") return;
    text_while_fetching = Text1();
    buttons_enabled_while_fetching = Button(2)->isEnabled() || Button(4)->isEnabled();
  };
  UmFields second_horse = UmForm("2017100002");
  service.ServeRecord(Ra("R1")).ServeRecord(Se("S1")).ServeRecord(Delivered(UmForm("2017100001")));
  service.ServeRecord(Delivered(UmForm("2017100009", "9")));  // a horse record of data kind 9
  service.ServeRecord("TKunknown kind\r\n").ServeFileSwitch().ServeRecord(Delivered(second_horse));
  service.ServeRecord(Delivered(KsForm("01001"))).ServeRecord(Hr("16")).ServeRecord(Se("S2")).ServeRecord(Ra("R2"));
  Button(2)->click();

  EXPECT_EQ(text_while_fetching, kStartText);
  EXPECT_FALSE(buttons_enabled_while_fetching);
  EXPECT_TRUE(Button(2)->isEnabled());
  EXPECT_EQ(Text1(), kEndText);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(launcher.programs.empty());
  EXPECT_EQ(service.calls[0].args, (Names{"SA527093/SD318460/KOVALTA/ver.2020.7.21"}));
  EXPECT_EQ(service.calls[1].args, (Names{"TOKURACETCVNRCVN", "00000000000000", "2"}));
  EXPECT_EQ(service.CallNames().back(), "Close");

  EXPECT_EQ(folder.Read("RATHISWEEKN.dat"), Ra("R1") + Ra("R2"));
  EXPECT_EQ(folder.Read("SETHISWEEKN.dat"), Se("S1") + Se("S2"));
  EXPECT_EQ(folder.Read("HRTHISWEEKN.dat"), Hr("16"));
  // Horse records narrowed, the one of data kind 9 left out.
  std::vector<std::string> horses = testing::ImagesIn(folder, "UMTHISWEEKN.dat", 1609);
  EXPECT_EQ(folder.Read("UMTHISWEEKN.dat").size(), 2u * 1609);
  ASSERT_EQ(horses.size(), 2u);
  EXPECT_EQ(horses[1], PackUmRecord(second_horse));
  UmFields stored;
  ParseUM(horses[0], stored);
  EXPECT_EQ(stored.KettoNum, "2017100001");
  EXPECT_EQ(stored.Ketto3[1].HanshokuNum, "12367890  ");
  EXPECT_EQ(stored.BreederCode, "123456  ");
  EXPECT_EQ(stored.BreederName, std::string(70, 'N') + "  ");
  // Jockey records delivered at 4173 bytes, stored at 4161.
  std::string jockeys = folder.Read("KSTHISWEEKN.dat");
  ASSERT_EQ(jockeys.size(), 4161u);
  EXPECT_EQ(jockeys, PackKsRecord(KsForm("01001")));
  EXPECT_EQ(jockeys.substr(4159), "\r\n");
  EXPECT_FALSE(TempFilesLeft());
}

TEST_F(RaceFetchTest, OutcomesOfTheSession) {
  struct Case {
    const char* name;
    std::function<void(ScriptedDataService&)> script;
    bool old_files;
    Names messages;
    bool files_new;        // else last time's files (or none, as before) are left
    int dialogs;           // progress dialogs that show
    bool cancel = false;   // the operator cancels the dialog
    std::string text1 = "";  // empty: the end text when the files are new, else the text that keeps them
    Names listed = {};       // notices in the list under Text1
  };
  // What could not be done, though the files are new.
  const std::string kFailedText = "今週開催取得で1件の処理に失敗しました";
  const Case cases[] = {
      // The service's messages come in one box when the fetch ends; a JVInit
      // error is a notice in the list: the session went on.
      {"init error, the session goes on", [](ScriptedDataService& s) { s.init_code = -101; }, true,
       {}, true, 0, false, std::string(kEndText) + "（注意 1件）", {"JVInitエラー。RC=-101"}},
      {"open error", [](ScriptedDataService& s) { s.SetOpen(-1, 0, 0); }, true, {"JVOpenエラー。RC=-1"}, false, 0},
      {"nothing to read, no files before", [](ScriptedDataService& s) { s.SetOpen(0, 0, 0); }, false,
       {"該当するデータがありません。"}, false, 0},
      {"nothing to download: no dialog", [](ScriptedDataService& s) { s.SetOpen(0, 3, 0); }, true, {}, true, 0},
      {"downloads waited for",
       [](ScriptedDataService& s) {
         s.SetOpen(0, 3, 4);
         s.statuses = {0, 1, 2, 3, 4};
       },
       true, {}, true, 1},
      {"download cancelled",
       [](ScriptedDataService& s) {
         s.SetOpen(0, 3, 4);
         s.statuses = {0, 1};
       },
       true, {}, false, 1, true},
      {"download failed, reading goes on",
       [](ScriptedDataService& s) {
         s.SetOpen(0, 3, 4);
         s.statuses = {0, 1, 2, -201};
       },
       true, {"ダウンロード失敗。RC=-201"}, true, 1, false, kFailedText},
      {"read error", [](ScriptedDataService& s) { s.reads.insert(s.reads.begin() + 2, {-502, "", "RACE/2.txt"}); },
       true, {"JVReadエラー。 RC=-502"}, false, 0},
      // Calls that fail without a code: reported once, never repeated.
      {"open unavailable", [](ScriptedDataService& s) { s.MakeUnavailable("Open"); }, true,
       {"JVOpenエラー。データサービスを利用できません。(Open is not available)"}, false, 0},
      {"read unavailable", [](ScriptedDataService& s) { s.MakeUnavailable("Read"); }, true,
       {"JVReadエラー。データサービスを利用できません。(Read is not available)"}, false, 0},
      {"status unavailable, reading goes on",
       [](ScriptedDataService& s) {
         s.SetOpen(0, 3, 4);
         s.statuses = {0, 1, 2};
         s.MakeUnavailable("Status", 4);
       },
       true, {"JVStatusエラー。データサービスを利用できません。(Status is not available)"}, true, 1, false, kFailedText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const RecordFile& file : kRecordFiles) std::filesystem::remove(folder / file.name);
    if (c.old_files) WriteOldFiles();
    boxes.shown.clear();
    service = ScriptedDataService();
    ServeOneOfEach();
    c.script(service);
    window.DialogResult = true;  // left over from an earlier cancel: must not read as one
    int dialogs = 0;
    std::unique_ptr<testing::WhenShown> in_dialog;
    if (c.dialogs)
      in_dialog = std::make_unique<testing::WhenShown>("KOVF2THISWEEKN", [&](QWidget* dialog) {
        ++dialogs;
        EXPECT_EQ(dialog->parentWidget(), &window);
        EXPECT_TRUE(dialog->isModal());
        if (c.cancel) dialog->findChild<QPushButton*>("Command1")->click();
      });
    Button(2)->click();

    EXPECT_EQ(boxes.shown, c.messages);
    EXPECT_EQ(dialogs, c.dialogs);
    EXPECT_EQ(window.DialogResult, c.dialogs ? c.cancel : true);
    if (!c.dialogs) {
      EXPECT_EQ(service.CountOf("Status"), 0);
    }
    EXPECT_EQ(service.CountOf("Cancel"), c.cancel ? 1 : 0);
    if (c.cancel) {
      EXPECT_EQ(service.CountOf("Read"), 0) << "a cancelled download is not read";
    }
    EXPECT_LE(service.CountOf("Read"), 6) << "five records and the end, each read once";
    EXPECT_EQ(service.CallNames().back(), "Close");
    EXPECT_EQ(Text1(), !c.text1.empty() ? c.text1 : c.files_new ? kEndText : kKeptText);
    EXPECT_EQ(Listed(), c.listed);
    if (c.files_new)
      ExpectOneOfEach();
    else if (c.old_files)
      ExpectOldFiles();
    else
      for (const RecordFile& file : kRecordFiles) EXPECT_FALSE(folder.Exists(file.name)) << file.name;
    EXPECT_FALSE(TempFilesLeft());
  }
}

TEST_F(RaceFetchTest, DamagedDownloadIsFetchedAgainAndTheRecordsContinue) {
  for (int32_t code : {-403, -402}) {
    SCOPED_TRACE(code);
    service = ScriptedDataService();
    service.ServeRecord(Ra("R1")).ServeRecord(Se("S1")).ServeRecord(Se("S2"));
    service.ServeCode(code, "RACE/2.txt");
    service.ServeRecord(Se("S3")).ServeRecord(Ra("R2")).ServeRecord(Hr("01"));
    Button(2)->click();

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Text1(), kEndText);
    EXPECT_EQ(folder.Read("RATHISWEEKN.dat"), Ra("R1") + Ra("R2"));
    EXPECT_EQ(folder.Read("SETHISWEEKN.dat"), Se("S1") + Se("S2") + Se("S3"));
    EXPECT_EQ(folder.Read("HRTHISWEEKN.dat"), Hr("01"));
    EXPECT_EQ(folder.Read("UMTHISWEEKN.dat"), "");
    EXPECT_EQ(service.CountOf("Open"), 2);
    const Names calls = service.CallNames();
    const Names after_damage(calls.begin() + 6, calls.begin() + 9);
    EXPECT_EQ(after_damage, (Names{"DeleteFile", "Close", "Open"}));
    EXPECT_EQ(service.calls[6].args, (Names{"RACE/2.txt"}));
  }
}

TEST_F(RaceFetchTest, MissingStallionTableStartsTheModelPackageAndTheFetchGoesOn) {
  std::filesystem::remove(folder / "OPTION1N/STALLION.dat");
  folder.Write("ZURAVO.EXE", "#!/bin/sh\n");
  std::filesystem::permissions(folder / "ZURAVO.EXE", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  ServeOneOfEach();
  Button(2)->click();

  // The instruction is the fetch's notice, listed under Text1 beside the label that says the same.
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
  EXPECT_EQ(Listed(), (Names{AppFolder + "に参照場所(展開フォルダ）に合わせてOKをクリックして初回予想因子パラメータを"
                                         "セットして下さい。"}));
  EXPECT_EQ(Label1(), "まだ、予想因子ウエイトが展開されていません。自己解凍EXEにある展開先の指定をクリックして起動させて下さい。");
  EXPECT_EQ(launcher.programs, (Names{AppFolder + "ZURAVO.EXE"}));
  EXPECT_EQ(Text1(), std::string(kEndText) + "（注意 1件）");
  ExpectOneOfEach();
}

// The package is made on a system whose file names ignore letter case.
TEST_F(RaceFetchTest, TheStallionTableIsFoundWhateverTheLetterCaseOfItsName) {
  std::filesystem::rename(folder / "OPTION1N", folder / "Option1n");
  std::filesystem::rename(folder / "Option1n/STALLION.dat", folder / "Option1n/stallion.DAT");
  ServeOneOfEach();
  Button(2)->click();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(launcher.programs.empty());
  EXPECT_EQ(Text1(), kEndText);
}

TEST_F(RaceFetchTest, SetupButtonReportsAFailedSetup) {
  service.setup_code = 0;
  Button(1)->click();
  EXPECT_TRUE(boxes.shown.empty());
  service.setup_code = -1;
  Button(1)->click();
  EXPECT_EQ(boxes.shown, (Names{"エラーのためJV-Linkの設定に失敗しました。"}));
  EXPECT_EQ(service.CallNames(), (Names{"SetupDialog", "SetupDialog"}));
}

TEST_F(RaceFetchTest, OddsButtonShowsTheSharedOddsWindow) {
  Button(3)->click();
  KOVFOTHISWEEKN* odds = SharedWindow<KOVFOTHISWEEKN>();
  ASSERT_NE(odds, nullptr);
  EXPECT_TRUE(odds->isVisible());
  EXPECT_EQ(odds->windowTitle().toStdString(), "今週のオッズ Ver.2020.7.21");
  Button(3)->click();
  EXPECT_EQ(SharedWindow<KOVFOTHISWEEKN>(), odds);
  odds->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace kov
