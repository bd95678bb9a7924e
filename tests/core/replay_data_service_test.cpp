#include "acquisition/replay_data_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "acquisition/replay_records_folder.h"
#include "common/files/app_folder.h"
#include "test_folder.h"
#include "without_root.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::TempAppFolder;

struct Delivered {
  int32_t code;
  std::string record;  // records only
  std::string file;
  bool operator==(const Delivered&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Delivered& d) {
  return out << d.code << " [" << d.record.substr(0, d.record.size() >= 2 ? d.record.size() - 2 : 0) << "] " << d.file;
}

Delivered Rec(std::string body, std::string file) {
  return Delivered{static_cast<int32_t>(body.size() + 2), body + "\r\n", std::move(file)};
}

std::string Lines(std::initializer_list<const char*> bodies) {
  std::string bytes;
  for (const char* body : bodies) bytes += std::string(body) + "\r\n";
  return bytes;
}

class ReplayTest : public ::testing::Test {
 protected:
  // Reads until the code `stop` (0 by default) has come `repeat` times; bounded.
  std::vector<Delivered> ReadUntil(int32_t stop = 0, int repeat = 1) {
    std::vector<Delivered> out;
    for (int i = 0; i < 200 && repeat > 0; ++i) {
      std::string record = "stale";
      std::string file;
      int32_t size = 128000;
      int32_t code = service.Read(record, size, file);
      EXPECT_EQ(size, 128000);
      if (code <= 0) {
        EXPECT_EQ(record, "") << "no record delivered, none left in the buffer";
      }
      out.push_back(Delivered{code, code > 0 ? record : "", code > 0 || code < -1 ? file : ""});
      if (code == stop) --repeat;
    }
    return out;
  }

  int32_t Open(const std::string& dataspec = "TOKURACETCVNRCVN") {
    std::string timestamp;
    int32_t code = service.Open(dataspec, "00000000000000", 2, read_count, download_count, timestamp);
    return code;
  }

  TempAppFolder app;
  ReplayDataService service;
  int32_t read_count = -9;
  int32_t download_count = -9;
};

TEST_F(ReplayTest, ServesPartsInDataspecOrderFilesInNameOrderWithASwitchBetweenFiles) {
  app.Write("JVLINK/TOKU/b.txt", Lines({"TKb1"}));
  app.Write("JVLINK/TOKU/a.txt", Lines({"TKa1", "TKa2"}));
  app.Write("JVLINK/TOKU/.hidden", Lines({"TKh1"}));
  app.Write("JVLINK/TOKU/empty.txt", "");
  app.Write("JVLINK/RACE/x.txt", Lines({"RA1 全角も", "SE2"}));
  app.Write("JVLINK/RCVN/.keep", "");
  app.Write("JVLINK/OTHR/y.txt", Lines({"O1x"}));  // not part of the dataspec

  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(read_count, 3);
  EXPECT_EQ(download_count, 3);
  std::vector<Delivered> expected = {Rec("TKa1", "TOKU/a.txt"), Rec("TKa2", "TOKU/a.txt"), {-1, "", ""},
                                     Rec("TKb1", "TOKU/b.txt"), {-1, "", ""},
                                     Rec("RA1 全角も", "RACE/x.txt"), Rec("SE2", "RACE/x.txt"),
                                     {0, "", ""}, {0, "", ""}, {0, "", ""}};
  EXPECT_EQ(ReadUntil(0, 3), expected);
  EXPECT_EQ(service.Close(), 0);

  // A new session after a full read starts from the first file again.
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(read_count, 3);
  EXPECT_EQ(ReadUntil().front(), Rec("TKa1", "TOKU/a.txt"));
}

TEST_F(ReplayTest, NothingToReadGivesReadCountZero) {
  ASSERT_EQ(Open(), 0);  // no records folder at all
  EXPECT_EQ(read_count, 0);
  EXPECT_EQ(download_count, 0);
  EXPECT_EQ(ReadUntil(), (std::vector<Delivered>{{0, "", ""}}));
  service.Close();

  app.Write("JVLINK/RACE/empty.txt", "");
  app.Write("JVLINK/TOKU/a.txt", Lines({"TK1"}));
  ASSERT_EQ(Open("RACE"), 0);
  EXPECT_EQ(read_count, 0);
}

TEST_F(ReplayTest, StatusCountsTheFilesReadSoFarAndStopsAfterCancel) {
  // A service that reads one byte's worth per status call: still one whole file each time.
  ReplayDataService slow("", 1);
  for (char c = 'a'; c <= 'e'; ++c) app.Write(std::string("JVLINK/RACE/") + c, Lines({"RA1"}));
  std::string timestamp;
  ASSERT_EQ(slow.Open("RACE", "00000000000000", 2, read_count, download_count, timestamp), 0);
  ASSERT_EQ(download_count, 5);
  std::vector<int32_t> statuses;
  for (int i = 0; i < 7; ++i) statuses.push_back(slow.Status());
  EXPECT_EQ(statuses, (std::vector<int32_t>{1, 2, 3, 4, 5, 5, 5}));
  slow.Close();

  ASSERT_EQ(slow.Open("RACE", "00000000000000", 2, read_count, download_count, timestamp), 0);
  slow.Status();
  slow.Status();
  slow.Cancel();
  EXPECT_EQ(slow.Status(), 2);
  EXPECT_EQ(slow.Status(), 2);
  slow.Close();
  EXPECT_EQ(slow.Status(), ReplayDataService::kNotOpen);
}

TEST_F(ReplayTest, NothingIsWaitedFor_TheFirstStatusReadsEveryFileThatFitsItsShare) {
  for (int i = 0; i < 230; ++i) app.Write("JVLINK/RACE/f" + std::to_string(1000 + i), Lines({"RA1"}));
  ASSERT_EQ(Open("RACE"), 0);
  EXPECT_EQ(service.Status(), 230);
  EXPECT_EQ(download_count, 230);
  // The records come as they did without the status calls.
  const std::vector<Delivered> read = ReadUntil();
  ASSERT_GE(read.size(), 3u);
  EXPECT_EQ(read[0], Rec("RA1", "RACE/f1000"));
  EXPECT_EQ(read[1], (Delivered{-1, "", ""}));
  EXPECT_EQ(read[2], Rec("RA1", "RACE/f1001"));
}

// Status reads the files through for the progress; what Read delivers is the
// same with or without it, a line that is no record included.
TEST_F(ReplayTest, TheRecordsComeTheSameWhetherStatusReadTheFilesOrNot) {
  app.Write("JVLINK/RACE/1.txt", Lines({"RA1"}));
  app.Write("JVLINK/RACE/2.txt", Lines({"SE1"}) + "SE2");  // cut before its CR LF
  for (bool with_status : {true, false}) {
    ASSERT_EQ(Open("RACE"), 0);
    if (with_status) {
      EXPECT_EQ(service.Status(), 2) << "a file with a broken line is read through as well";
    }
    EXPECT_EQ(ReadUntil(), (std::vector<Delivered>{Rec("RA1", "RACE/1.txt"), {-1, "", ""},
                                                   Rec("SE1", "RACE/2.txt"), {3, "SE2", "RACE/2.txt"}, {0, "", ""}}))
        << with_status;
    service.Close();
  }
}

TEST_F(ReplayTest, DamagedFileRepeatsItsCodeUntilDeletedAndReopenedThenResumesThere) {
  app.Write("JVLINK/RACE/1.txt", Lines({"RA1", "RA2"}));
  app.Write("JVLINK/RACE/2.txt", Lines({"SE1", "SE2"}));
  app.Write("JVLINK/RACE/2.txt.damaged", "");
  app.Write("JVLINK/RACE/3.txt", Lines({"HR1"}));

  ASSERT_EQ(Open("RACE"), 0);
  EXPECT_EQ(read_count, 3);
  EXPECT_EQ(ReadUntil(-403, 2),
            (std::vector<Delivered>{Rec("RA1", "RACE/1.txt"), Rec("RA2", "RACE/1.txt"), {-1, "", ""},
                                    {-403, "", "RACE/2.txt"}, {-403, "", "RACE/2.txt"}}));
  EXPECT_EQ(service.DeleteFile("RACE/2.txt"), 0);
  EXPECT_EQ(ReadUntil(-403).back().code, -403) << "the damage lasts until the session is opened again";
  service.Close();

  ASSERT_EQ(Open("RACE"), 0);
  EXPECT_EQ(read_count, 2);
  EXPECT_EQ(download_count, 2);
  EXPECT_EQ(ReadUntil(), (std::vector<Delivered>{Rec("SE1", "RACE/2.txt"), Rec("SE2", "RACE/2.txt"),
                                                 {-1, "", ""}, Rec("HR1", "RACE/3.txt"), {0, "", ""}}));
  service.Close();
  EXPECT_TRUE(app.Exists("JVLINK/RACE/2.txt.damaged")) << "the records folder is never changed";
  EXPECT_TRUE(app.Exists("JVLINK/RACE/2.txt"));
}

TEST_F(ReplayTest, ASessionNotEndedByTheDeleteAndReopenStartsOverAtTheNextOpen) {
  app.Write("JVLINK/RACE/1.txt", Lines({"RA1"}));
  app.Write("JVLINK/RACE/2.txt", Lines({"SE1"}));
  app.Write("JVLINK/RACE/2.txt.damaged", "");

  // Closed at the damaged file without deleting it: the next fetch reads everything again.
  ASSERT_EQ(Open("RACE"), 0);
  EXPECT_EQ(ReadUntil(-403).back(), (Delivered{-403, "", "RACE/2.txt"}));
  service.Close();
  ASSERT_EQ(Open("RACE"), 0);
  EXPECT_EQ(read_count, 2);
  EXPECT_EQ(ReadUntil(-403).front(), Rec("RA1", "RACE/1.txt"));

  // Deleted and closed, but the next fetch starts with Init: from the first file again.
  service.DeleteFile("RACE/2.txt");
  service.Close();
  service.Init("ANY");
  ASSERT_EQ(Open("RACE"), 0);
  EXPECT_EQ(read_count, 2);
  EXPECT_EQ(ReadUntil(), (std::vector<Delivered>{Rec("RA1", "RACE/1.txt"), {-1, "", ""},
                                                 Rec("SE1", "RACE/2.txt"), {0, "", ""}}))
      << "a deleted damage stays repaired for the life of the service";
}

TEST_F(ReplayTest, MarkerSaying402GivesThatCode) {
  app.Write("JVLINK/RACE/1.txt", Lines({"RA1"}));
  app.Write("JVLINK/RACE/1.txt.damaged", "-402\n");
  ASSERT_EQ(Open("RACE"), 0);
  EXPECT_EQ(ReadUntil(-402).back(), (Delivered{-402, "", "RACE/1.txt"}));
}

// A line that is no record costs only itself: it comes as it is, for the
// fetch to name, and the lines after it and the next file still come. The
// file needs no deleting: a new copy would be just as bad.
TEST_F(ReplayTest, ALineThatIsNoRecordComesAsItIsAndTheFileGoesOn) {
  auto raw = [](std::string bytes) {
    return Delivered{static_cast<int32_t>(bytes.size()), bytes, "RACE/1.txt"};
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Delivered> delivered;
  };
  const Case cases[] = {
      {"a CR inside", "RA1\r\nSE2\rX\r\nHR3\r\n", {Rec("RA1", "RACE/1.txt"), raw("SE2\rX\r\n"), Rec("HR3", "RACE/1.txt")}},
      {"a CR LF inside a name", "SE2ab\r\ncd\r\nHR3\r\n",
       {Rec("SE2ab", "RACE/1.txt"), raw("cd\r\n"), Rec("HR3", "RACE/1.txt")}},
      {"a line feed alone inside", "SE2ab\ncd\r\nHR3\r\n",
       {raw("SE2ab\n"), raw("cd\r\n"), Rec("HR3", "RACE/1.txt")}},
      {"an empty line", "RA1\r\n\r\nHR3\r\n", {Rec("RA1", "RACE/1.txt"), raw("\r\n"), Rec("HR3", "RACE/1.txt")}},
      {"lines that end in CR alone", "RA1\rSE2\rHR3\r", {raw("RA1\rSE2\rHR3\r")}},
      {"a last line without its line end", "RA1\r\nSE2", {Rec("RA1", "RACE/1.txt"), raw("SE2")}},
  };
  app.Write("JVLINK/RACE/2.txt", Lines({"SE444"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.Write("JVLINK/RACE/1.txt", c.bytes);
    for (int session = 0; session < 2; ++session) {
      ASSERT_EQ(Open("RACE"), 0);
      std::vector<Delivered> expected = c.delivered;
      expected.insert(expected.end(), {{-1, "", ""}, Rec("SE444", "RACE/2.txt"), {0, "", ""}});
      EXPECT_EQ(ReadUntil(), expected);
      service.Close();
    }
  }
}

// A file or a part's folder without read permission is no damage a new copy
// would cure: it is named with the system's reason, as the operator meets it
// (in a child without root rights: root reads anything).
TEST_F(ReplayTest, AnUnreadableFileOrPartIsNamedWithTheSystemsReason) {
  app.Write("JVLINK/RACE/1.txt", Lines({"RA1"}));
  app.Write("JVLINK/RACE/2.txt", Lines({"SE2"}));
  app.Write("JVLINK/TOKU/1.txt", Lines({"TK1"}));
  const fs::path records = app / "JVLINK";
  testing::GiveToUnprivileged(app.path());
  auto seen = [this](const std::string& dataspec) {
    return testing::RunWithoutRoot([&] {
      // Each call's result, the file it named and what the service met.
      std::ostringstream out;
      out << "open " << Open(dataspec) << " [" << service.ErrorDetail() << "]\n";
      for (int reads = 0; reads < 10; ++reads) {
        std::string record, file;
        int32_t size = 128000;
        const int32_t code = service.Read(record, size, file);
        out << code << " " << (code == -1 ? "" : file) << " [" << service.ErrorDetail() << "]\n";
        if (code == 0 || code < -1) break;
      }
      service.Close();
      return out.str();
    });
  };
  const std::string denied = "アクセス権がありません";
  fs::permissions(records / "RACE/2.txt", fs::perms::none);
  EXPECT_EQ(seen("RACE"), "open 0 []\n5 RACE/1.txt []\n-1  []\n-503 RACE/2.txt [" +
                              (records / "RACE/2.txt").string() + " を読めません（" + denied + "）]\n");
  fs::permissions(records / "RACE/2.txt", fs::perms::owner_read | fs::perms::owner_write);

  fs::permissions(records / "RACE", fs::perms::none);
  EXPECT_EQ(seen("TOKURACE"), "open -503 [" + (records / "RACE").string() + " を読めません（" + denied + "）]\n" +
                                  "-203  []\n");
  fs::permissions(records / "RACE", fs::perms::owner_all);

  // Without a RACE part at all there is nothing of it to read, and nothing to name.
  fs::remove_all(records / "RACE");
  EXPECT_EQ(seen("TOKURACE"), "open 0 []\n5 TOKU/1.txt []\n0 TOKU/1.txt []\n");
}

TEST(ReplayRecords, WellFormedLinesOnly) {
  std::vector<std::string> records;
  EXPECT_TRUE(SplitReplayRecords("", records));
  EXPECT_TRUE(records.empty());
  ASSERT_TRUE(SplitReplayRecords("RA1abc\r\nO2x\r\n", records));
  EXPECT_EQ(records, (std::vector<std::string>{"RA1abc\r\n", "O2x\r\n"}));
  for (const char* bad : {"RA1\n", "RA1\r\nSE1", "RA1\rX\r\n", "\r\n", "RA\r\n", "ra1\r\n", " A1\r\n",
                          "RA1\r\n\r\n"})
    EXPECT_FALSE(SplitReplayRecords(bad, records)) << bad;
  EXPECT_TRUE(SplitReplayRecords("UM1\x83\x5C\x83\x7E\r\n", records)) << "CP932 trail bytes 0x5C/0x7E are data";
}

// Lines read in chunks of 64 KiB: records across the chunks' borders come
// whole, a line up to the longest record is one, a longer line is one damaged
// record that comes as its first kLongestRecordLine bytes while the records
// after it still come, and a long line the file ends in comes as its first
// bytes too, a line that is no record.
TEST_F(ReplayTest, FilesAreReadInChunksBoundedByTheLongestRecord) {
  const std::size_t chunk = 64 * 1024;
  // A record of `length` bytes with its CR LF: kind "SE", then digits.
  auto record = [](std::size_t length, char fill) { return "SE" + std::string(length - 4, fill) + "\r\n"; };
  const std::vector<std::string> across = {record(chunk - 3, '1'), record(7, '2'), record(chunk + 5, '3'),
                                           record(kLongestRecordLine, '4'), record(5, '5')};
  std::string bytes;
  for (const std::string& r : across) bytes += r;
  app.Write("JVLINK/RACE/1.txt", bytes);
  ASSERT_EQ(Open("RACE"), 0);
  std::vector<Delivered> expected;
  for (const std::string& r : across) expected.push_back({static_cast<int32_t>(r.size()), r, "RACE/1.txt"});
  expected.push_back({0, "", ""});
  EXPECT_EQ(ReadUntil(), expected);
  service.Close();

  // Overlong lines: one byte beyond, and a megabyte spread over many chunks.
  const std::size_t mega = 1 << 20;
  struct Overlong {
    std::string what;
    std::string line;
  };
  for (const Overlong& o : {Overlong{"one byte too long", record(kLongestRecordLine + 1, '2')},
                            Overlong{"a megabyte", record(mega, '6')},
                            Overlong{"a megabyte without its CR", "SE" + std::string(mega, '6') + "\n"}}) {
    SCOPED_TRACE(o.what);
    app.Write("JVLINK/RACE/1.txt", record(5, '1') + o.line + record(6, '3'));
    app.Write("JVLINK/RACE/2.txt", record(7, '4'));
    ASSERT_EQ(Open("RACE"), 0);
    const std::string cut = o.line.substr(0, kLongestRecordLine);
    EXPECT_EQ(ReadUntil(), (std::vector<Delivered>{Rec("SE1", "RACE/1.txt"),
                                                   {static_cast<int32_t>(kLongestRecordLine), cut, "RACE/1.txt"},
                                                   Rec("SE33", "RACE/1.txt"),
                                                   {-1, "", ""},
                                                   Rec("SE444", "RACE/2.txt"),
                                                   {0, "", ""}}));
    service.Close();
    std::uintmax_t read = 0;
    EXPECT_TRUE(ReplayFileWellFormed(app / "JVLINK/RACE/1.txt", read)) << "a damaged record, not a damaged file";
    EXPECT_EQ(read, fs::file_size(app / "JVLINK/RACE/1.txt"));
  }
  fs::remove(app / "JVLINK/RACE/2.txt");

  // A long line the file ends in lacks its line end: it comes as its first
  // bytes, a broken line for the fetch to name, after the records before it.
  for (const std::string& tail : {"SE" + std::string(10 << 20, '7'),
                                 "SE" + std::string(kLongestRecordLine, '7') + "\r"}) {
    app.Write("JVLINK/RACE/1.txt", record(5, '1') + tail);
    ASSERT_EQ(Open("RACE"), 0);
    EXPECT_EQ(ReadUntil(), (std::vector<Delivered>{Rec("SE1", "RACE/1.txt"),
                                                   {static_cast<int32_t>(kLongestRecordLine),
                                                    tail.substr(0, kLongestRecordLine), "RACE/1.txt"},
                                                   {0, "", ""}}));
    service.Close();
    std::uintmax_t read = 0;
    EXPECT_FALSE(ReplayFileWellFormed(app / "JVLINK/RACE/1.txt", read));
  }
}

TEST_F(ReplayTest, RealTimeServesTheKeyFileWithoutSwitches) {
  app.Write("JVLINK/RT/0B12/20200725.txt", Lines({"RA7", "SE7", "HR7"}));
  app.Write("JVLINK/RT/0B30/2020072505010101.txt", Lines({"O1x"}));
  ASSERT_EQ(service.RealTimeOpen("0B12", "20200725"), 0);
  EXPECT_EQ(ReadUntil(), (std::vector<Delivered>{Rec("RA7", "RT/0B12/20200725.txt"),
                                                 Rec("SE7", "RT/0B12/20200725.txt"),
                                                 Rec("HR7", "RT/0B12/20200725.txt"), {0, "", ""}}));
  service.Close();

  ASSERT_EQ(service.RealTimeOpen("0B12", "20200726"), ReplayDataService::kNoRealTimeData);
  EXPECT_EQ(ReadUntil(), (std::vector<Delivered>{{0, "", ""}}));
  service.Close();

  app.Write("JVLINK/RT/0B12/20200801.txt", "RA1\n");
  EXPECT_EQ(service.RealTimeOpen("0B12", "20200801"), ReplayDataService::kDamagedContent);
  EXPECT_EQ(ReadUntil(), (std::vector<Delivered>{{0, "", ""}}));
  service.Close();

  for (const char* key : {"", "../0B30/x", "2020 0725", "a/b"})
    EXPECT_EQ(service.RealTimeOpen("0B12", key), ReplayDataService::kBadKey) << key;
  EXPECT_EQ(service.RealTimeOpen("../", "20200725"), ReplayDataService::kBadDataspec);
}

TEST_F(ReplayTest, SessionRules) {
  EXPECT_EQ(Open("TOK"), ReplayDataService::kBadDataspec);
  EXPECT_EQ(Open("../RACE"), ReplayDataService::kBadDataspec);
  std::string record, file;
  int32_t size = 0;
  EXPECT_EQ(service.Read(record, size, file), ReplayDataService::kNotOpen);
  ASSERT_EQ(Open("RACE"), 0);
  EXPECT_EQ(Open("RACE"), ReplayDataService::kSessionOpen);
  EXPECT_EQ(service.RealTimeOpen("0B12", "20200725"), ReplayDataService::kSessionOpen);
  EXPECT_EQ(service.Init("any id at all"), 0);
}

TEST_F(ReplayTest, RecordsComeFromTheRememberedFolder) {
  TempAppFolder other;  // a second temporary folder; the application folder is set back below
  OverrideAppPath(app.path().string());
  AppFolder = AppPath();
  other.Write("RACE/1.txt", Lines({"RA9"}));
  app.Write("JVLINK/RACE/1.txt", Lines({"RA1"}));
  app.Write("not-a-folder", "x");
  const std::string app_folder = AppFolder;

  std::string error;
  for (std::string bad : {std::string("relative/path"), (app.path() / "missing").string(),
                          (app.path() / "not-a-folder").string(), other.path().string() + "\nX"}) {
    EXPECT_FALSE(RememberReplayRecordsFolder(app_folder, bad, error)) << bad;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(app.Exists(kReplayFolderSetting));
  }
  ASSERT_TRUE(RememberReplayRecordsFolder(app_folder, other.path().string() + "/", error)) << error;
  EXPECT_EQ(service.RecordsFolder(), other.path().string());
  ASSERT_EQ(Open("RACE"), 0);
  EXPECT_EQ(ReadUntil().front(), Rec("RA9", "RACE/1.txt"));
  service.Close();

  ASSERT_TRUE(RememberReplayRecordsFolder(app_folder, "", error));
  EXPECT_FALSE(app.Exists(kReplayFolderSetting));
  EXPECT_EQ(service.RecordsFolder(), (app.path() / "JVLINK").string());
}

TEST_F(ReplayTest, SetupDialogCallsTheInstalledHook) {
  EXPECT_EQ(service.SetupDialog(), -1);
  std::string seen;
  ReplayDataService::InstallSetupDialog([&seen](const std::string& app_folder) {
    seen = app_folder;
    return 0;
  });
  EXPECT_EQ(service.SetupDialog(), 0);
  EXPECT_EQ(seen, AppFolder);
  ReplayDataService::InstallSetupDialog(nullptr);
  EXPECT_EQ(service.SetupDialog(), -1);
}

}  // namespace
}  // namespace kov
