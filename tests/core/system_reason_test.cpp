// The system's reasons for failed file operations reach the operator in
// Japanese words, with the file they concern, never in the system's English.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <system_error>

#include "common/files/system_reason.h"
#include "test_folder.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

bool HasAsciiLetters(const std::string& text) {
  for (char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

TEST(SystemReason, TheCommonFailuresOfAFileSayWhatHappenedInJapanese) {
  const struct {
    int error;
    const char* words;
  } cases[] = {
      {EEXIST, "同じ名前のファイルがあります"}, {ENOSPC, "空き容量がありません"},
      {EDQUOT, "空き容量がありません"},         {EROFS, "書き込めません"},
      {ENOEXEC, "実行できる形式ではありません"}, {EACCES, "アクセス権がありません"},
      {ENOENT, "ありません"},                    {EISDIR, "フォルダがあります"},
  };
  for (const auto& c : cases)
    EXPECT_NE(SystemReason(c.error).find(c.words), std::string::npos) << c.error << ": " << SystemReason(c.error);
}

TEST(SystemReason, NoErrnoEverGivesTheSystemsEnglishText) {
  for (int error = 0; error < 200; ++error) {
    const std::string reason = SystemReason(error);
    EXPECT_FALSE(reason.empty()) << error;
    EXPECT_FALSE(HasAsciiLetters(reason)) << error << ": " << reason;
    EXPECT_EQ(SystemReason(std::error_code(error, std::generic_category())), reason) << error;
  }
}

TEST(SystemReason, AFileSystemErrorNamesItsFileAndSaysWhyInJapanese) {
  testing::TempAppFolder folder;
  folder.Write("KAIME", "a file where a folder should be");
  try {
    fs::create_directory(folder / "KAIME");  // a file of that name is there
    FAIL() << "a folder over a file was made";
  } catch (const fs::filesystem_error& e) {
    const std::string message = MessageOf(e);
    EXPECT_NE(message.find((folder / "KAIME").string()), std::string::npos) << message;
    EXPECT_NE(message.find("同じ名前のファイルがあります"), std::string::npos) << message;
    EXPECT_EQ(message.find("File exists"), std::string::npos) << message;
    EXPECT_EQ(ReasonOf(e), "同じ名前のファイルがあります");
  }
  EXPECT_EQ(MessageOf(std::bad_alloc()), "メモリが足りません");
  EXPECT_EQ(MessageOf(FileError("KAIME/x.dat を書けません（空き容量がありません）", "空き容量がありません")),
            "KAIME/x.dat を書けません（空き容量がありません）");
}

}  // namespace
}  // namespace kov
