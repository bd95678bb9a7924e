// The day-before fix over the demo week (entries and results), compared byte
// for byte with the files before it, and its rules on hand-made entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/files/id_list_file.h"
#include "presentation/user_notice.h"
#include "demo_week_steps.h"
#include "extended/day_before_fix.h"
#include "test_folder.h"
#include "week_records.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using testing::TempAppFolder;

constexpr std::size_t kSe = 555, kRa = 1272, kHr = 719;

// The leading digits of a field as a number, blanks skipped.
long Number(const std::string& text) {
  std::size_t at = text.find_first_not_of(' ');
  long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) value = value * 10 + (text[at] - '0');
  return value;
}

// The entry as the fix must leave it: written out from the rules.
std::string Fixed(std::string entry, const std::string* previous) {
  if (Number(entry.substr(301, 5)) != 0) {
    entry.replace(296, 5, entry.substr(301, 5));
    entry.replace(306, 8, entry.substr(314, 8));
  }
  if (Number(entry.substr(291, 3)) != 0) entry.replace(288, 3, entry.substr(291, 3));
  entry.replace(531, 4, "0000");
  entry.replace(324, 3, previous ? previous->substr(324, 3) : std::string("440"));
  return entry;
}

class DayBeforeFixDemoWeek : public ::testing::Test {
 protected:
  DayBeforeFixDemoWeek() { InstallMessageBoxes(&boxes); }
  ~DayBeforeFixDemoWeek() override { InstallMessageBoxes(nullptr); }

  // Every per-horse file's expected bytes after the fix.
  std::map<std::string, std::string> ExpectedHorseFiles() {
    std::map<std::string, std::string> expected;
    for (const std::string& id : IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat")) {
      const std::string name = "UMAGOTOTHISWEEKN/" + id + ".dat";
      std::vector<std::string> entries = testing::ImagesIn(folder, name, kSe);
      if (!entries.empty()) {
        const std::size_t n = entries.size();
        entries[n - 1] = Fixed(entries[n - 1], n >= 2 ? &entries[n - 2] : nullptr);
        if (entries[n - 1].substr(296, 5) != testing::ImagesIn(folder, name, kSe)[n - 1].substr(296, 5)) ++jockey_reverts;
      }
      expected[name] = testing::Concat(entries);
    }
    return expected;
  }
  void ExpectHorseFiles(const std::map<std::string, std::string>& expected) {
    for (const auto& [name, bytes] : expected) EXPECT_EQ(folder.Read(name), bytes) << name;
  }

  TempAppFolder folder;
  RecordingMessageBoxes boxes;
  int jockey_reverts = 0;
};

TEST_F(DayBeforeFixDemoWeek, EntriesWeekChangesExactlyTheNamedBytes) {
  testing::PrepareDemoWeek(folder, "entries");
  // Whether the week's changed jockey survives the sort is the sort's affair:
  // one horse's entry is given a jockey and a weight carried before a change.
  const std::string first_horse = "UMAGOTOTHISWEEKN/" + IdListFile::Read(folder / "KETTONUMTHISWEEKN.dat")[0] + ".dat";
  std::string bytes = folder.Read(first_horse);
  ASSERT_GE(bytes.size(), kSe);
  bytes.replace(bytes.size() - kSe + 291, 3, "570");
  bytes.replace(bytes.size() - kSe + 301, 5, "05999");
  bytes.replace(bytes.size() - kSe + 314, 8, "before  ");
  folder.Write(first_horse, bytes);
  const auto expected_horses = ExpectedHorseFiles();
  EXPECT_GT(jockey_reverts, 0);
  EXPECT_EQ(expected_horses.at(first_horse).substr(bytes.size() - kSe + 288, 3), "570");
  std::string races = folder.Read("RATHISWEEKNNEW.dat");
  int kind_one = 0;
  for (std::size_t at = 0; at + kRa <= races.size(); at += kRa)
    if (races[at + 2] == '1') races.replace(at + 887, 3, "111"), ++kind_one;
  EXPECT_EQ(kind_one, 1);

  const FixUmagotoReport horses = FixZenjitsuUmagoto();
  std::vector<int> progress;
  const FixRaceReport race_report = FixZenjitsuRace([&](int v) { progress.push_back(v); });
  EXPECT_TRUE(horses.notes.Clean());
  EXPECT_TRUE(race_report.notes.Clean());
  EXPECT_TRUE(race_report.ran);
  EXPECT_FALSE(race_report.results_mode);
  ExpectHorseFiles(expected_horses);
  EXPECT_EQ(folder.Read("RATHISWEEKNNEW.dat"), races);
  EXPECT_FALSE(folder.Exists("RACETHISWEEKN.dat"));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 100);

  // A second press sets the same values again.
  FixZenjitsuUmagoto();
  FixZenjitsuRace({});
  ExpectHorseFiles(expected_horses);
  EXPECT_EQ(folder.Read("RATHISWEEKNNEW.dat"), races);
}

TEST_F(DayBeforeFixDemoWeek, ResultsWeekListsThePayoutsAndSetsOnlyTheirRaces) {
  testing::PrepareDemoWeek(folder, "results");
  const auto expected_horses = ExpectedHorseFiles();
  const auto payouts = testing::ImagesIn(folder, "HRTHISWEEKN.dat", kHr);
  ASSERT_FALSE(payouts.empty());
  std::string key_lines;
  std::map<std::string, int> paid;
  for (const std::string& hr : payouts) {
    const std::string key = hr.substr(11, 4) + hr.substr(15, 4) + hr.substr(19, 2) + hr.substr(25, 2);
    key_lines += "\"" + key + "\"\r\n";
    ++paid[key];
  }
  std::string races = folder.Read("RATHISWEEKNNEW.dat");
  int set = 0, kept = 0;
  for (std::size_t at = 0; at + kRa <= races.size(); at += kRa) {
    const std::string key = races.substr(at + 11, 8) + races.substr(at + 19, 2) + races.substr(at + 25, 2);
    if (paid.count(key))
      races.replace(at + 887, 3, "111"), ++set;
    else
      ++kept;
  }
  EXPECT_GT(set, 0);
  EXPECT_GT(kept, 0) << "past races and the cancelled race have no payouts";

  const FixRaceReport report = FixZenjitsuRace({});
  EXPECT_TRUE(report.ran);
  EXPECT_TRUE(report.results_mode);
  EXPECT_EQ(folder.Read("RACETHISWEEKN.dat"), key_lines);
  EXPECT_EQ(folder.Read("RATHISWEEKNNEW.dat"), races);
  FixZenjitsuUmagoto();
  ExpectHorseFiles(expected_horses);

  // A payout record of another kind, or one whose key is no number, stops the
  // race part before it writes: the list and the races keep their bytes.
  const std::string listed = folder.Read("RACETHISWEEKN.dat"), fixed = folder.Read("RATHISWEEKNNEW.dat");
  const std::string payout_bytes = folder.Read("HRTHISWEEKN.dat");
  for (const std::string& damaged : {"SE" + payout_bytes.substr(2), payout_bytes + "HR" + std::string(kHr - 4, ' ') + "\r\n"}) {
    folder.Write("HRTHISWEEKN.dat", damaged);
    const FixRaceReport told = FixZenjitsuRace({});
    EXPECT_TRUE(told.damaged);
    EXPECT_FALSE(told.ran);
    ASSERT_EQ(told.notes.Failures().size(), 1u);
    EXPECT_NE(told.notes.Failures()[0].find("HRTHISWEEKN.dat"), std::string::npos) << told.notes.Failures()[0];
    EXPECT_EQ(folder.Read("RACETHISWEEKN.dat"), listed);
    EXPECT_EQ(folder.Read("RATHISWEEKNNEW.dat"), fixed);
  }
  folder.Write("HRTHISWEEKN.dat", payout_bytes);

  // Without payouts the list is empty and no race is set; the payout file is not created.
  fs::remove(folder / "HRTHISWEEKN.dat");
  const std::string before = folder.Read("RATHISWEEKNNEW.dat");
  EXPECT_TRUE(FixZenjitsuRace({}).ran);
  EXPECT_EQ(folder.Read("RACETHISWEEKN.dat"), "");
  EXPECT_EQ(folder.Read("RATHISWEEKNNEW.dat"), before);
  EXPECT_FALSE(folder.Exists("HRTHISWEEKN.dat"));
}

TEST(DayBeforeFix, EntryRules) {
  using testing::RaceAt;
  auto entry = [](const char* body_weight, const char* jockey_before, const char* weight_before) {
    SeFields se = testing::NewForm<SeFields>("SE", RaceAt{}.Id(), "2");
    se.KishuCode = "01111";
    se.KishuName = "ichi";
    se.KishuCodeBefore = jockey_before;
    se.KishuNameBefore = "ni";
    se.Futanjuryou = "550";
    se.FutanjuryouBefore = weight_before;
    se.Bataijuu = body_weight;
    se.TimeDiff = "+012";
    return PackSeRecord(se);
  };
  struct Case {
    const char* jockey_before;
    const char* weight_before;
    const char* jockey;
    const char* weight;
  };
  for (const Case& c : {Case{"02222", "560", "02222", "560"}, Case{"00000", "000", "01111", "550"},
                        Case{"     ", "   ", "01111", "550"}, Case{" 0003", " 57", " 0003", " 57"}}) {
    std::string first = entry("480", c.jockey_before, c.weight_before);
    FixZenjitsuEntry(first, nullptr);
    EXPECT_EQ(first.substr(324, 3), "440");
    EXPECT_EQ(first.substr(531, 4), "0000");
    EXPECT_EQ(first.substr(296, 5), c.jockey) << c.jockey_before;
    EXPECT_EQ(first.substr(306, 8), c.jockey == std::string("01111") ? "ichi    " : "ni      ");
    EXPECT_EQ(first.substr(288, 3), c.weight) << c.weight_before;
    const std::string previous = entry("   ", "00000", "000");
    std::string later = entry("480", c.jockey_before, c.weight_before);
    FixZenjitsuEntry(later, &previous);
    EXPECT_EQ(later.substr(324, 3), "   ");  // the previous run's weight, blanks too
  }
}

TEST(DayBeforeFix, MissingInputsAreToldAndNothingIsCreated) {
  TempAppFolder folder;
  const FixUmagotoReport horses = FixZenjitsuUmagoto();
  EXPECT_TRUE(horses.list_missing);
  ASSERT_EQ(horses.notes.Failures().size(), 1u);
  EXPECT_NE(horses.notes.Failures()[0].find("KETTONUMTHISWEEKN.dat"), std::string::npos);
  const FixRaceReport races = FixZenjitsuRace({});
  EXPECT_FALSE(races.ran);
  ASSERT_EQ(races.notes.Failures().size(), 1u);
  EXPECT_NE(races.notes.Failures()[0].find("RATHISWEEKNNEW.dat"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(folder.path()));

  // A listed horse without its file, and an unsafe id: the file is not created, the id is told.
  folder.Write("KETTONUMTHISWEEKN.dat", "\"2020100001\"\r\n\"../x\"\r\n");
  folder.Write("RATHISWEEKNNEW.dat", "");
  const FixUmagotoReport listed = FixZenjitsuUmagoto();
  EXPECT_FALSE(listed.list_missing);
  ASSERT_EQ(listed.notes.Failures().size(), 1u);
  EXPECT_NE(listed.notes.Failures()[0].find("../x"), std::string::npos);
  EXPECT_FALSE(folder.Exists("UMAGOTOTHISWEEKN"));
  EXPECT_FALSE(FixZenjitsuRace({}).ran);
}

}  // namespace
}  // namespace kov
