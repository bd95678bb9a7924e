#include <gtest/gtest.h>

#include <filesystem>

#include "common/files/app_folder.h"
#include "common/files/id_list_file.h"
#include "common/files/jv_record_file.h"
#include "common/files/jv_record_line_file.h"
#include "common/files/replaced_file.h"
#include "common/files/system_reason.h"
#include "records/working_files.h"
#include "test_folder.h"

namespace kov {
namespace {

constexpr std::size_t kL = 7;  // short records keep the expectations readable

std::string Image(char c) { return std::string(kL - 2, c) + "\r\n"; }

// A failure names the file, the operation and the record: a file cut short
// behind the reader's back fails the read of its last record.
TEST(JvRecordFile, AFailedReadNamesTheFileTheOperationAndTheRecord) {
  testing::TempAppFolder folder;
  folder.Write("CUT.dat", std::string(30, 'x'));
  JvRecordFile file(folder / "CUT.dat", 10, JvRecordFile::Access::kReadOnly);
  ASSERT_EQ(file.Count(), 3u);
  std::filesystem::resize_file(folder / "CUT.dat", 25);
  EXPECT_EQ(file.Read(1), std::string(10, 'x'));
  try {
    file.Read(3);
    ADD_FAILURE() << "a cut record was read";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("CUT.dat のレコード 3 の読み込みに失敗しました（", 0), 0u) << e.what();
  }
}

TEST(JvRecordFile, MissingFileStartsEmptyAndRecordsAreNumberedFromOne) {
  testing::TempAppFolder folder;
  JvRecordFile file(folder / "R.dat", kL);
  EXPECT_TRUE(folder.Exists("R.dat"));
  EXPECT_EQ(file.Count(), 0u);
  EXPECT_EQ(file.Append(Image('a')), 1u);
  EXPECT_EQ(file.Append(Image('b')), 2u);
  EXPECT_EQ(file.Append(Image('c')), 3u);
  file.Write(2, Image('B'));
  EXPECT_EQ(file.Read(2), Image('B'));  // read back through the same open file
  EXPECT_EQ(file.Read(3), Image('c'));
  EXPECT_EQ(file.Append(Image('d')), 4u);
  file.Close();
  EXPECT_EQ(folder.Read("R.dat"), Image('a') + Image('B') + Image('c') + Image('d'));
}

TEST(JvRecordFile, ATruncatedTailIsNotARecordAndIsOverwrittenByTheNextAppend) {
  testing::TempAppFolder folder;
  // Two records and more than half of a third one.
  folder.Write("R.dat", Image('a') + Image('b') + "xxxxx");
  JvRecordFile file(folder / "R.dat", kL);
  EXPECT_EQ(file.Count(), 2u);
  EXPECT_EQ(file.Read(1), Image('a'));
  EXPECT_EQ(file.Read(2), Image('b'));
  EXPECT_THROW(file.Read(3), std::out_of_range);
  EXPECT_THROW(file.Read(0), std::out_of_range);
  EXPECT_EQ(file.Append(Image('c')), 3u);
  file.Close();
  EXPECT_EQ(folder.Read("R.dat"), Image('a') + Image('b') + Image('c'));
}

TEST(JvRecordFile, RefusesImagesOfAnotherLengthAndWritesPastTheEnd) {
  testing::TempAppFolder folder;
  JvRecordFile file(folder / "R.dat", kL);
  EXPECT_THROW(file.Append("short"), std::invalid_argument);
  EXPECT_THROW(file.Write(2, Image('a')), std::out_of_range);
  file.Close();
  EXPECT_EQ(folder.Read("R.dat"), "");
  EXPECT_THROW(JvRecordFile(folder / "NOFOLDER/R.dat", kL), std::runtime_error);
}

TEST(JvRecordFile, ReadOnlyNeitherCreatesNorWrites) {
  testing::TempAppFolder folder;
  JvRecordFile missing(folder / "MISSING.dat", kL, JvRecordFile::Access::kReadOnly);
  EXPECT_EQ(missing.Count(), 0u);
  EXPECT_FALSE(folder.Exists("MISSING.dat"));
  folder.Write("R.dat", Image('a') + Image('b'));
  std::filesystem::permissions(folder / "R.dat", std::filesystem::perms::owner_read);
  JvRecordFile file(folder / "R.dat", kL, JvRecordFile::Access::kReadOnly);
  EXPECT_EQ(file.Read(2), Image('b'));
  EXPECT_THROW(file.Append(Image('c')), std::logic_error);
}

TEST(JvRecordLineFile, KeepsRecordsByteForByteOnePerLine) {
  testing::TempAppFolder folder;
  folder.Write("O2.dat", "old contents\r\n");
  const std::string first = "O21" + std::string(5, '\x83') + "\r\n";  // bytes as delivered
  {
    JvRecordLineFile file(folder / "O2.dat", JvRecordLineFile::Start::kEmpty);
    file.Close();
  }
  EXPECT_EQ(folder.Read("O2.dat"), "");
  {
    JvRecordLineFile file(folder / "O2.dat", JvRecordLineFile::Start::kAppend);
    file.Append(first);
    file.Append("O22 no line end");
    file.Close();
  }
  EXPECT_EQ(folder.Read("O2.dat"), first + "O22 no line end\r\n");
  JvRecordLineReader reader(folder / "O2.dat");
  std::string line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, first.substr(0, first.size() - 2));
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "O22 no line end");
  EXPECT_FALSE(reader.Next(line));
  EXPECT_THROW(JvRecordLineReader(folder / "MISSING.dat"), std::runtime_error);
}

TEST(IdListFile, WritesQuotedLinesAndReadsIdsBack) {
  testing::TempAppFolder folder;
  {
    IdListFile list(folder / "IDS.dat", IdListFile::Start::kEmpty);
    list.Append("2017105123");
    list.Append("2016100001");
    EXPECT_THROW(list.Append("20\"17"), std::invalid_argument);
    list.Close();
  }
  EXPECT_EQ(folder.Read("IDS.dat"), "\"2017105123\"\r\n\"2016100001\"\r\n");
  EXPECT_EQ(IdListFile::Read(folder / "IDS.dat"), (std::vector<std::string>{"2017105123", "2016100001"}));
}

TEST(WorkingFiles, PerHorseFileNameAndUnsafeIds) {
  EXPECT_EQ(UmagotoFile("2017105123"), "UMAGOTOTHISWEEKN/2017105123.dat");
  for (const char* bad : {"", ".", "..", "../../etc", "20/7105123", "2017\n05123"})
    EXPECT_THROW(UmagotoFile(bad), std::invalid_argument) << bad;
}

TEST(ReplacedFile, ReplacesWholeOnCommitAndLeavesTheOldFileOtherwise) {
  testing::TempAppFolder folder;
  folder.Write("RATHISWEEKN.dat", "old");
  {
    ReplacedFile out(folder / "RATHISWEEKN.dat");
    out.Write("new, half");
    EXPECT_EQ(folder.Read("RATHISWEEKN.dat"), "old");
  }  // given up without commit
  EXPECT_EQ(folder.Read("RATHISWEEKN.dat"), "old");
  {
    ReplacedFile out(folder / "RATHISWEEKN.dat");
    out.Write("new");
    out.Abandon();
  }
  EXPECT_EQ(folder.Read("RATHISWEEKN.dat"), "old");
  {
    ReplacedFile out(folder / "RATHISWEEKN.dat");
    out.Write("new ");
    out.Stream() << "whole";
    out.Commit();
  }
  EXPECT_EQ(folder.Read("RATHISWEEKN.dat"), "new whole");
  // Nothing but the target is left in the folder.
  std::size_t entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 1u);
  EXPECT_THROW(ReplacedFile(folder / "NOFOLDER/X.dat"), std::runtime_error);
}

TEST(ReplacedFile, CommitTogetherReplacesAllOrTellsWhichAreNew) {
  testing::TempAppFolder folder;
  auto write_old = [&] {
    for (const char* name : {"A.dat", "B.dat", "C.dat"}) {
      std::filesystem::remove_all(folder / name);
      folder.Write(name, "old");
    }
  };
  auto commit_new = [&] {
    ReplacedFile a(folder / "A.dat", ReplacedFile::Sync::kBeforeReplace);
    ReplacedFile b(folder / "B.dat", ReplacedFile::Sync::kBeforeReplace);
    ReplacedFile c(folder / "C.dat", ReplacedFile::Sync::kBeforeReplace);
    EXPECT_TRUE(IsReplacedFileTemp(b.TempPath())) << b.TempPath();
    for (ReplacedFile* file : {&a, &b, &c}) file->Write("new");
    CommitTogether({&a, &b, &c});
  };
  auto temp_files_left = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      if (IsReplacedFileTemp(entry.path())) return true;
    return false;
  };

  write_old();
  commit_new();
  for (const char* name : {"A.dat", "B.dat", "C.dat"}) EXPECT_EQ(folder.Read(name), "new");

  // A folder in a file's place cannot be replaced: first in line, nothing is new.
  write_old();
  std::filesystem::remove(folder / "A.dat");
  std::filesystem::create_directory(folder / "A.dat");
  EXPECT_THROW(
      try { commit_new(); } catch (const PartlyReplacedError&) { ADD_FAILURE() << "nothing was replaced"; },
      std::runtime_error);
  EXPECT_EQ(folder.Read("B.dat"), "old");
  EXPECT_EQ(folder.Read("C.dat"), "old");
  EXPECT_FALSE(temp_files_left());

  // Midway: the error says which files are new and which old.
  write_old();
  std::filesystem::remove(folder / "B.dat");
  std::filesystem::create_directory(folder / "B.dat");
  try {
    commit_new();
    ADD_FAILURE() << "no error";
  } catch (const PartlyReplacedError& e) {
    EXPECT_EQ(e.replaced, (std::vector<std::filesystem::path>{folder / "A.dat"}));
    EXPECT_EQ(e.kept, (std::vector<std::filesystem::path>{folder / "B.dat", folder / "C.dat"}));
    EXPECT_NE(std::string(e.what()).find("A.dat は新しくなりましたが、B.dat、C.dat は前のままです。"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(folder.Read("A.dat"), "new");
  EXPECT_EQ(folder.Read("C.dat"), "old");
  EXPECT_FALSE(temp_files_left());
  EXPECT_FALSE(IsReplacedFileTemp(folder / "A.dat"));
  EXPECT_FALSE(IsReplacedFileTemp(folder / ".A.dat.new"));
}

TEST(ReplacedFile, BuildsARecordFileThroughRandomAccessBeforeCommit) {
  testing::TempAppFolder folder;
  ReplacedFile out(folder / "SORTED.dat");
  {
    JvRecordFile file(out.TempPath(), kL);
    file.Append(Image('a'));
    file.Append(Image('b'));
    file.Write(1, Image('A'));
    file.Close();
  }
  EXPECT_FALSE(folder.Exists("SORTED.dat"));
  out.Commit();
  EXPECT_EQ(folder.Read("SORTED.dat"), Image('A') + Image('b'));
}

}  // namespace
}  // namespace kov
