// Selecting a race: which payout file is read in which phase, Text1, the
// race-key list file, and the bet grids never showing another race's hits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "common/text/cp932.h"
#include "jv_record_builder.h"
#include "prediction/race_selection.h"
#include "test_folder.h"

namespace kov {
namespace {

using testing::TempAppFolder;

const std::string kRaceA = "202612130511";
const std::string kRaceB = "202612130512";

RaceId16 Id(const std::string& key) {
  return testing::MakeRaceId(key.substr(0, 4), key.substr(4, 4), key.substr(8, 2), "05", "03", key.substr(10, 2));
}

std::string Ra(const std::string& key, const std::string& kind, const std::string& runners) {
  RaFields ra = testing::NewForm<RaFields>("RA", Id(key), kind);
  ra.TorokuTosu = runners;
  return PackRaRecord(ra);
}

// A payout record of the race: 単勝 `winner` paying `pay`, 馬連 `umaren`.
std::string Hr(const std::string& key, const std::string& winner, const std::string& pay, const std::string& umaren) {
  HrFields hr = testing::NewForm<HrFields>("HR", Id(key), "2");
  hr.TorokuTosu = "06";
  hr.PayTansyo[0] = {winner, pay, "01"};
  hr.PayUmaren[0] = {umaren, "000000800", "002"};
  return PackHrRecord(hr);
}

class RaceSelectionTest : public ::testing::Test {
 protected:
  RaceSelectionTest() {
    std::filesystem::create_directories(folder / "KAIME");
    for (const std::string& key : {kRaceA, kRaceB})
      folder.Write("KAIME/" + key + "UMARENSORT.dat",
                   "\"" + key + "\",\"Umaren\",\"0102\",120\r\n\"" + key + "\",\"Umaren\",\"0103\",110\r\n");
    state.RaceSyosai.resize(3);
    state.RaceSyosai[1] = {"", "11", "1540", "11", EncodeCp932("テスト賞"), EncodeCp932("サラ系３歳"),
                           EncodeCp932("未勝利"), "", EncodeCp932("芝"), "1600", " 3", EncodeCp932("晴良"), ""};
  }
  void Select(const std::string& key, int position) {
    SelectRace(display, state, "2026年12月13日 中山 11R" + std::string(10, ' ') + key, position);
  }
  std::string Tansho() const { return display.haito.Text(1, 1) + "/" + display.haito.Text(1, 2); }

  TempAppFolder folder;
  PredictionState state;
  RaceDisplay display;
};

TEST_F(RaceSelectionTest, EntriesTakeTheLastRealTimePayoutOfTheRaceAndTurnText1Yellow) {
  folder.Write("RATHISWEEKNNEW.dat", Ra(kRaceA, "2", "16") + Ra(kRaceB, "2", "12"));
  folder.Write("HRRIALTIME.dat", Hr(kRaceA, "03", "000000150", "0103") + Hr(kRaceB, "04", "000000990", "0102") +
                                     Hr(kRaceA, "05", "000000230", "0102"));
  folder.Write("HRTHISWEEKN.dat", Hr(kRaceA, "09", "000009990", "0103"));
  Select(kRaceA, 1);
  EXPECT_TRUE(display.notes.empty());
  EXPECT_EQ(display.text1_colour, 14);
  EXPECT_EQ(display.text1, "2026年12月13日 中山 11R" + std::string(10, ' ') + kRaceA +
                               "テスト賞サラ系３歳未勝利芝1600m SD= 3 晴良");
  EXPECT_EQ(Tansho(), "05/230");
  EXPECT_EQ(display.grid_entry_count, 6);
  EXPECT_EQ(display.bets.umaren.BackColour(1, 1), 10);  // 01-02, the last record's 馬連
  EXPECT_EQ(display.bets.umaren.BackColour(2, 1), 15);
  EXPECT_EQ(folder.Read("RACETHISWEEKN.dat"), "\"" + kRaceA + "\"\r\n\"" + kRaceB + "\"\r\n");

  // A race without a real-time payout: light green, no payouts, no hits of the race before.
  folder.Write("HRRIALTIME.dat", Hr(kRaceA, "05", "000000230", "0102"));
  Select(kRaceB, 2);
  EXPECT_EQ(display.text1_colour, 10);
  EXPECT_EQ(Tansho(), "/");
  EXPECT_EQ(display.grid_entry_count, 12);
  EXPECT_EQ(display.bets.umaren.Text(1, 1), "01-02");
  EXPECT_EQ(display.bets.umaren.BackColour(1, 1), 15);
  EXPECT_EQ(display.bets.umaren.BackColour(2, 1), 15);
}

// The display keeps the week's records between selections; a file changed on
// disk is read again, and a key list changed by someone else is written again.
TEST_F(RaceSelectionTest, ASelectionSeesFilesChangedSinceTheLastOne) {
  folder.Write("RATHISWEEKNNEW.dat", Ra(kRaceA, "2", "16") + Ra(kRaceB, "2", "12"));
  folder.Write("HRRIALTIME.dat", Hr(kRaceA, "03", "000000150", "0103"));
  Select(kRaceA, 1);
  EXPECT_EQ(Tansho(), "03/150");
  EXPECT_EQ(folder.Read("RACETHISWEEKN.dat"), "\"" + kRaceA + "\"\r\n\"" + kRaceB + "\"\r\n");

  std::filesystem::remove(folder / "RATHISWEEKNNEW.dat");
  folder.Write("RATHISWEEKNNEW.dat", Ra(kRaceA, "7", "16") + Ra(kRaceB, "2", "11"));
  std::filesystem::remove(folder / "HRRIALTIME.dat");
  folder.Write("HRRIALTIME.dat", Hr(kRaceA, "07", "000000410", "0103"));
  Select(kRaceA, 1);
  EXPECT_EQ(Tansho(), "07/410");
  EXPECT_EQ(folder.Read("RACETHISWEEKN.dat"), "\"" + kRaceB + "\"\r\n");

  folder.Write("RACETHISWEEKN.dat", "\"edited\"\r\n");
  Select(kRaceB, 2);
  EXPECT_EQ(display.grid_entry_count, 11);
  EXPECT_EQ(folder.Read("RACETHISWEEKN.dat"), "\"" + kRaceB + "\"\r\n");
}

TEST_F(RaceSelectionTest, ResultsTakeThisWeeksPayoutsAndLeaveTheKeyListEmpty) {
  folder.Write("RATHISWEEKNNEW.dat", Ra(kRaceA, "7", "16") + Ra(kRaceB, "7", "12"));
  folder.Write("HRRIALTIME.dat", Hr(kRaceA, "05", "000000230", "0102"));
  folder.Write("HRTHISWEEKN.dat", Hr(kRaceB, "04", "000000990", "0102") + Hr(kRaceA, "09", "000009990", "0103"));
  folder.Write("RACETHISWEEKN.dat", "\"old\"\r\n");
  Select(kRaceA, 1);
  EXPECT_EQ(display.text1_colour, 10);
  EXPECT_EQ(Tansho(), "09/9990");
  EXPECT_EQ(display.bets.umaren.BackColour(1, 1), 15);
  EXPECT_EQ(display.bets.umaren.BackColour(2, 1), 10);  // 01-03
  EXPECT_EQ(folder.Read("RACETHISWEEKN.dat"), "");
  // No payout of the race at all: the grids are drawn without hits.
  folder.Write("HRTHISWEEKN.dat", Hr(kRaceB, "04", "000000990", "0102"));
  Select(kRaceA, 1);
  EXPECT_EQ(Tansho(), "/");
  EXPECT_EQ(display.bets.umaren.BackColour(2, 1), 15);
  EXPECT_EQ(display.text1_colour, 10);
}

TEST_F(RaceSelectionTest, MissingFilesAreNotCreatedAndAFailedKeyListStopsNothing) {
  Select(kRaceA, 1);
  for (const char* name : {"RATHISWEEKNNEW.dat", "HRRIALTIME.dat", "HRTHISWEEKN.dat"}) EXPECT_FALSE(folder.Exists(name)) << name;
  EXPECT_EQ(folder.Read("RACETHISWEEKN.dat"), "");
  EXPECT_EQ(display.text1_colour, 10);

  folder.Write("RATHISWEEKNNEW.dat", Ra(kRaceA, "2", "16"));
  folder.Write("HRRIALTIME.dat", Hr(kRaceA, "05", "000000230", "0102"));
  std::filesystem::remove(folder / "RACETHISWEEKN.dat");
  std::filesystem::create_directories(folder / "RACETHISWEEKN.dat" / "held");  // cannot be replaced
  Select(kRaceA, 1);
  ASSERT_EQ(display.notes.size(), 1u);
  EXPECT_NE(display.notes[0].find("RACETHISWEEKN.dat"), std::string::npos);
  EXPECT_EQ(Tansho(), "05/230");
  EXPECT_EQ(display.bets.umaren.BackColour(1, 1), 10);
  EXPECT_EQ(display.details.grid1.Text(0, 0), kRaceA);
}


// A payout file damaged after the prediction (another record kind written
// over a record, a cut tail): the display uses the records that pass, names
// the file at every selection, and never shows the damaged record's payouts.
TEST_F(RaceSelectionTest, DamagedPayoutRecordsAreLeftOutAndToldAtEverySelection) {
  folder.Write("RATHISWEEKNNEW.dat", Ra(kRaceA, "7", "16") + Ra(kRaceB, "7", "12"));
  std::string overwritten = Hr(kRaceA, "01", "000099990", "0102");
  overwritten.replace(0, 2, "SE");
  folder.Write("HRTHISWEEKN.dat",
               Hr(kRaceA, "09", "000009990", "0103") + overwritten + Hr(kRaceB, "04", "000000990", "0102").substr(0, 300));
  for (int selection = 0; selection < 2; ++selection) {
    Select(kRaceA, 1);
    EXPECT_EQ(Tansho(), "09/9990");
    ASSERT_EQ(display.notes.size(), 2u) << selection;  // the record of another kind, the cut tail
    for (const std::string& note : display.notes) EXPECT_NE(note.find("HRTHISWEEKN.dat"), std::string::npos) << note;
  }
}

}  // namespace
}  // namespace kov
