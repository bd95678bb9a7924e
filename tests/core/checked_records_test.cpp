// A big record file is checked in parts (on one thread and on several): what it gives
// must be what checking it record by record gives — every good record in file
// order, the faulty ones left out in order, and each kind of fault counted
// over the whole file and named by its first record.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/files/checked_records.h"
#include "common/files/read_whole_file.h"
#include "common/threads/thread_count.h"
#include "test_folder.h"

namespace kov {
namespace {

constexpr std::size_t kLength = 1000;
const RecordForm kForm{kLength, "AB", true, {{2, 6}}};

// Record k: its kind, k in six digits, filler, CR LF.
std::string Record(std::size_t k) {
  std::string number = std::to_string(k);
  std::string record = "AB" + std::string(6 - number.size(), '0') + number;
  record.append(kLength - 2 - record.size(), 'x');
  return record + "\r\n";
}

TEST(CheckedRecords, ABigFileCheckedInPartsGivesWhatOneByOneGives) {
  constexpr std::size_t kRecords = 6000;  // six megabytes: several parts
  std::string bytes;
  std::vector<std::size_t> good;
  for (std::size_t k = 1; k <= kRecords; ++k) {
    std::string record = Record(k);
    if (k == 3000 || k == 5500) record.replace(0, 2, "XY");  // another kind
    if (k == 10 || k == 5999) record.replace(kLength - 2, 2, "  ");  // no CR LF
    if (k == 2600) record[5] = 'Q';  // a number that is not digits
    if (k != 10 && k != 2600 && k != 3000 && k != 5500 && k != 5999) good.push_back(k);
    bytes += record;
  }
  bytes += "AB0060";  // a cut tail

  for (std::size_t threads : {1, 2, 4, 8}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    ScopedWorkThreads chosen(threads);
    const CheckedRecords checked = CheckRecords(bytes, "T.dat", kForm);
    EXPECT_EQ(checked.file_length, bytes.size());
    ASSERT_EQ(checked.records.size(), good.size());
    for (std::size_t i = 0; i < good.size(); ++i) ASSERT_EQ(checked.records[i], Record(good[i])) << i;
    std::vector<std::size_t> rejected;
    for (const CheckedRecords::Rejected& r : checked.rejected) rejected.push_back(r.number);
    EXPECT_EQ(rejected, (std::vector<std::size_t>{10, 2600, 3000, 5500, 5999, 6001}));
    EXPECT_EQ(checked.rejected.back().bytes, "AB0060");
    EXPECT_EQ(checked.problems,
              (std::vector<std::string>{
                  "T.dat のレコード 2 件は種別が AB ではありません（最初はレコード 3000、種別「XY」）。使いませんでした。",
                  "T.dat のレコード 2 件は末尾が CR LF ではなく、壊れています（最初はレコード 10）。使いませんでした。",
                  "T.dat のレコード 1 件は番号の欄が数字ではなく、壊れています（最初はレコード 2600 の 2 バイト目から 6 "
                  "バイト）。使いませんでした。",
                  "T.dat の長さ 6000006 バイトはレコード長 1000 バイトの倍数ではありません。末尾の 6 "
                  "バイトは不完全なレコードとして使いませんでした。"}));
  }
}

// Read in parts on one thread and on several, a file gives its bytes as read in one
// piece; an empty file gives none, a missing one fails with the system's reason.
TEST(CheckedRecords, AFileReadInPartsGivesItsBytes) {
  testing::TempAppFolder folder;
  std::string big;
  for (std::size_t k = 1; big.size() < 5'000'123; ++k) big += Record(k);
  big += "tail";
  folder.Write("big.dat", big);
  folder.Write("empty.dat", "");
  for (std::size_t threads : {1, 2, 4, 8}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    ScopedWorkThreads chosen(threads);
    WholeFileBytes bytes;
    ASSERT_TRUE(bytes.Read(folder / "big.dat"));
    EXPECT_TRUE(bytes.View() == big);
    ASSERT_TRUE(bytes.Read(folder / "empty.dat"));
    EXPECT_EQ(bytes.View(), "");
    errno = 0;
    EXPECT_FALSE(bytes.Read(folder / "missing.dat"));
    EXPECT_EQ(errno, ENOENT);
    const CheckedRecords checked = ReadCheckedRecords(folder / "big.dat", "big.dat", kForm);
    EXPECT_EQ(checked.records.size(), big.size() / kLength);
    EXPECT_EQ(checked.rejected.back().bytes, big.substr(big.size() / kLength * kLength));
  }
}

}  // namespace
}  // namespace kov
