#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "prediction/formatting.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"

namespace kov {
namespace {

std::string Sj(const char* utf8) { return EncodeCp932(utf8); }

TEST(FormattingHelpers, FieldHelpersByTheTable) {
  struct Case { std::string (*helper)(std::string_view); const char* in; const char* out; };
  const Case cases[] = {
      {FormatSanpuku, "010203", " 1- 2- 3"}, {FormatSanpuku, "101112", "10-11-12"},
      {FormatSanpuku, "000000", " 0- 0- 0"}, {FormatSanpuku, "      ", ""},
      {FormatSantan, "031507", " 3→15→ 7"}, {FormatSantan, "      ", ""},
      {FormatUmaren, "0512", " 5-12"}, {FormatUmaren, "1018", "10-18"}, {FormatUmaren, "0102", " 1- 2"},
      {FormatUmaren, "    ", ""},
      {FormatUmatan, "1203", "12→ 3"}, {FormatUmatan, "    ", ""},
      {FormatUmaban, "07", " 7"}, {FormatUmaban, "12", "12"}, {FormatUmaban, "  ", ""},
      {FormatPay, "000012340", "12340"}, {FormatPay, "000000000", "0"}, {FormatPay, "         ", ""},
      {FormatWakuren, "36", "3-6"}, {FormatWakuren, "11", "1-1"}, {FormatWakuren, "18", "1-8"},
      {FormatWakuren, "  ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.helper(Sj(c.in)), Sj(c.out)) << c.in;
}

TEST(FormattingHelpers, OnlyTheWholeBlankFormIsBlank) {
  // A trimmed or shorter blank text is not the blank form: it is no number either.
  EXPECT_THROW(FormatSanpuku("    "), std::invalid_argument);
  EXPECT_THROW(FormatUmaren(" "), std::invalid_argument);
  EXPECT_THROW(FormatPay(""), std::invalid_argument);
  // A damaged payout field can hold a number no payout is.
  EXPECT_THROW(FormatPay("1e300    "), NumberOverflow);
  EXPECT_THROW(FormatUmaban("ab"), std::invalid_argument);
}

TEST(FormattingHelpers, PointHelpersFormatTheCurrentPointInSixOrders) {
  PredictionState state;
  state.SantanPoints = {"", "010203", "031507"};
  EXPECT_EQ(FormatSantanJun(state.SantanPoints[1], 1), Sj(" 1→ 2→ 3"));
  EXPECT_EQ(FormatSantanJun(state.SantanPoints[1], 2), Sj(" 1→ 3→ 2"));
  EXPECT_EQ(FormatSantanJun(state.SantanPoints[1], 3), Sj(" 2→ 1→ 3"));
  EXPECT_EQ(FormatSantanJun(state.SantanPoints[1], 4), Sj(" 2→ 3→ 1"));
  EXPECT_EQ(FormatSantanJun(state.SantanPoints[1], 5), Sj(" 3→ 1→ 2"));
  EXPECT_EQ(FormatSantanJun(state.SantanPoints[1], 6), Sj(" 3→ 2→ 1"));
  EXPECT_EQ(FormatSanpukuPoint(state.SantanPoints[1]), " 1- 2- 3");
  EXPECT_EQ(FormatSantanJun(state.SantanPoints[2], 2), Sj(" 3→ 7→15"));
  EXPECT_EQ(FormatSanpukuPoint(state.SantanPoints[2]), " 3-15- 7");  // stored order, not sorted
  EXPECT_THROW(FormatSantanJun(state.SantanPoints[1], 7), std::out_of_range);
}

TEST(KaimeTiers, PairsInSixesTriosInSevens) {
  struct Case { int k; KaimeTier pair; int pair_no; KaimeTier trio; int trio_no; };
  using T = KaimeTier;
  const Case cases[] = {
      {1, T::kHonsen, 1, T::kHonsen, 1},        {6, T::kHonsen, 6, T::kHonsen, 6},
      {7, T::kJunHonsen, 1, T::kHonsen, 7},     {8, T::kJunHonsen, 2, T::kJunHonsen, 1},
      {12, T::kJunHonsen, 6, T::kJunHonsen, 5}, {13, T::kFukuhei, 1, T::kJunHonsen, 6},
      {14, T::kFukuhei, 2, T::kJunHonsen, 7},   {15, T::kFukuhei, 3, T::kFukuhei, 1},
      {18, T::kFukuhei, 6, T::kFukuhei, 4},     {19, T::kNone, 0, T::kFukuhei, 5},
      {21, T::kNone, 0, T::kFukuhei, 7},        {22, T::kNone, 0, T::kNone, 0},
      {0, T::kNone, 0, T::kNone, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PairTier(c.k).tier, c.pair) << c.k;
    EXPECT_EQ(PairTier(c.k).number, c.pair_no) << c.k;
    EXPECT_EQ(TrioTier(c.k).tier, c.trio) << c.k;
    EXPECT_EQ(TrioTier(c.k).number, c.trio_no) << c.k;
  }
  EXPECT_EQ(KaimeTierName(KaimeTier::kJunHonsen), "準本線");
}

TEST(RaceInHandTest, PartsOfTheRaceIdAndFieldsOfTheirWidth) {
  // Race id: year 2026, month-day 1213, course 05, meeting 03, day 04, race 11.
  const RaceInHand race = MakeRaceInHand(keys::RaceId::Checked("2026121305030411"), "24", "16", true);
  EXPECT_EQ(race.race_id.Text(), "2026121305030411");
  EXPECT_EQ(race.day_key.Text(), "20261213050304");
  EXPECT_EQ(race.key.Text(), "202612130511");
  EXPECT_EQ(race.RaceNum(), "11");
  EXPECT_EQ(race.track_cd, "24");
  EXPECT_EQ(race.entry_count, "16");
  EXPECT_TRUE(race.results);
  // Texts take their field's width: short ones are padded with blanks, long
  // ones cut, and a field nothing wrote (NUL bytes) is blanks, never NUL.
  struct Case { std::string given; std::string held; };
  const Case cases[] = {{"", "  "}, {"7", "7 "}, {"123", "12"}, {std::string(2, '\0'), "  "}, {std::string("1\0", 2), "  "}};
  for (const Case& c : cases) {
    const RaceInHand r = MakeRaceInHand(keys::RaceId::Checked("2026121305030411"), c.given, c.given, false);
    EXPECT_EQ(r.track_cd, c.held) << c.held;
    EXPECT_EQ(r.entry_count, c.held) << c.held;
  }
  // A race is in hand only with an id of 16 digits: one nothing wrote, or
  // blanks, would name the race's files "KAIME/<12 blanks>.dat".
  for (const std::string& id : {std::string(16, '\0'), std::string(16, ' '), std::string("20261213050304 1")})
    EXPECT_THROW(keys::RaceId::Checked(id), std::invalid_argument);
  // Track codes above 49 (and below 00) are hurdle races.
  for (const auto& [track, hurdle] : std::vector<std::pair<std::string, bool>>{
           {"00", false}, {"10", false}, {"49", false}, {"51", true}, {"59", true}, {"  ", true}}) {
    EXPECT_EQ(MakeRaceInHand(keys::RaceId::Checked("2026121305030411"), track, "16", false).IsHurdle(), hurdle) << track;
  }
}

}  // namespace
}  // namespace kov
