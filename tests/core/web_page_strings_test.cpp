// The short texts the three web outputs print for a race and for each horse:
// date parts and weekday, race numbers and link classes, the 本線 picks by
// mode and entry count, bracket classes, ranks, ages and the course word.
#include <gtest/gtest.h>

#include "outputs/page_strings.h"
#include "web_race.h"

namespace kov {
namespace {

using namespace testing;

// Race 1 of the fixture's course and meeting day, run on `month_day` of 2026.
RaceInHand RaceOn(const std::string& month_day) {
  return MakeRaceInHand(keys::RaceId::Checked("2026" + month_day + "060102" "01"), "10", "16", false);
}

TEST(PageStrings, RaceNumberGivesTheGreenLink) {
  struct Case { std::string race_num, page_no; int green; };
  for (const Case& c : {Case{"01", "1", 1}, Case{"09", "9", 9}, Case{"12", "12", 12}, Case{"00", "0", 0}}) {
    SCOPED_TRACE(c.race_num);
    const PageStrings p = DerivePageStrings(WebRace(c.race_num), MakeWebRace(c.race_num));
    EXPECT_EQ(p.PageRaceNo, c.page_no);
    for (int k = 1; k <= 12; ++k)
      EXPECT_EQ(p.RaceLinkClass[static_cast<std::size_t>(k)], k == c.green ? "bgnabygreen" : "bgnabyblue") << k;
  }
}

TEST(PageStrings, DatePartsAndAllSevenWeekdays) {
  // 4 to 10 January 2026 run from Sunday to Saturday; 20 December 2026 is a Sunday.
  struct Case { std::string month_day, month, day, weekday; };
  const Case cases[] = {{"0104", "1", "4", "日"}, {"0105", "1", "5", "月"}, {"0106", "1", "6", "火"},
                        {"0107", "1", "7", "水"}, {"0108", "1", "8", "木"}, {"0109", "1", "9", "金"},
                        {"0110", "1", "10", "土"}, {"1220", "12", "20", "日"}, {"0231", "2", "31", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month_day);
    const PageStrings p = DerivePageStrings(RaceOn(c.month_day), MakeWebRace("01"));
    EXPECT_EQ(p.MonthText, c.month);
    EXPECT_EQ(p.DayText, c.day);
    EXPECT_EQ(DecodeCp932(p.WeekdayText), c.weekday);
  }
}

TEST(PageStrings, MeetingDayAndHeadingNumbers) {
  struct Case { std::string kaiji, nichiji, kaiji_text, nichiji_text; };
  for (const Case& c : {Case{"05", "08", "5", "8"}, Case{"10", "12", "10", "12"}}) {
    PredictionState s = MakeWebRace("03");
    const RaceInHand race = MakeRaceInHand(keys::RaceId::Checked("2026010606" + c.kaiji + c.nichiji + "03"), "10", "16", false);
    s.RaceSyosai[1][3] = "11";  // the details row's own race number heads the WordPress section
    const PageStrings p = DerivePageStrings(race, s);
    EXPECT_EQ(p.KaijiText, c.kaiji_text);
    EXPECT_EQ(p.NichijiText, c.nichiji_text);
    EXPECT_EQ(p.PageRaceNo, "3");
    EXPECT_EQ(p.HeadingRaceNo, "11");
  }
}

std::vector<std::string> Numbers(const std::vector<std::string>& codes, std::size_t horses, std::size_t picks) {
  std::vector<std::string> out;
  for (std::size_t k = 1; k <= picks; ++k)
    for (std::size_t h = 0; h < horses; ++h)
      out.push_back(k < codes.size() ? std::to_string(std::stoi(codes[k].substr(2 * h, 2))) : "");
  return out;
}
template <std::size_t N>
std::vector<std::string> Tail(const std::array<std::string, N>& a) {
  return std::vector<std::string>(a.begin() + 1, a.end());
}

TEST(PageStrings, TriosFollowTheModePairsDoNot) {
  PredictionState s = MakeWebRace("05");
  PageStrings p = DerivePageStrings(WebRace("05"), s);
  EXPECT_EQ(Tail(p.HonsenPairNumbers), Numbers(kWebUmatan, 2, 6));
  EXPECT_EQ(Tail(p.HonsenTrioNumbers), Numbers(kWebSantan, 3, 7));  // fastest horse first
  EXPECT_EQ(p.HonsenPairNumbers[1], "3");
  EXPECT_EQ(p.HonsenPairNumbers[2], "8");
  p = DerivePageStrings(WebRace("05", true), s);
  EXPECT_EQ(Tail(p.HonsenPairNumbers), Numbers(kWebUmatan, 2, 6));
  EXPECT_EQ(Tail(p.HonsenTrioNumbers), Numbers(kWebSanpuku, 3, 7));  // ascending
  // A race numbered "00" shows the ascending trios before the results too.
  PredictionState zero = MakeWebRace("00");
  EXPECT_EQ(Tail(DerivePageStrings(WebRace("00"), zero).HonsenTrioNumbers), Numbers(kWebSanpuku, 3, 7));
}

TEST(PageStrings, PairFiveTwelveAndMissingPicks) {
  PredictionState s = MakeWebRace("01");
  s.UmatanPoints[1] = "0512";
  s.SantanPoints[1] = "010203";
  PageStrings p = DerivePageStrings(WebRace("01"), s);
  EXPECT_EQ(p.HonsenPairNumbers[1], "5");
  EXPECT_EQ(p.HonsenPairNumbers[2], "12");
  EXPECT_EQ(p.HonsenTrioNumbers[1], "1");
  EXPECT_EQ(p.HonsenTrioNumbers[2], "2");
  EXPECT_EQ(p.HonsenTrioNumbers[3], "3");

  // Entry count "04": four trios listed, trios 5 to 7 empty.
  p = DerivePageStrings(MakeRaceInHand(keys::RaceId::Checked("2026010606" "01" "02" "01"), "10", "04", false), s);
  for (int i = 1; i <= 21; ++i) EXPECT_EQ(p.HonsenTrioNumbers[static_cast<std::size_t>(i)].empty(), i > 12) << i;

  // Three runners: three pairs and one trio, the rest empty.
  p = DerivePageStrings(HandRace("03", false, "01"), MakeRace(3));
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(p.HonsenPairNumbers[static_cast<std::size_t>(i)].empty(), i > 6) << i;
  for (int i = 1; i <= 21; ++i) EXPECT_EQ(p.HonsenTrioNumbers[static_cast<std::size_t>(i)].empty(), i > 3) << i;
}

TEST(PageStrings, CourseWordIsLowerCaseAndAMissingRowEmpty) {
  PredictionState s = MakeWebRace("01");
  const RaceInHand race = WebRace("01");
  PageStrings p = DerivePageStrings(race, s);
  EXPECT_EQ(DecodeCp932(p.CourseName), "中山");
  EXPECT_EQ(p.CourseWord, "nakayama");
  // Only ASCII letters change: a double-byte character keeps its bytes.
  s.Codes.rows[0][6] = "Ｋ表A";
  EXPECT_EQ(DecodeCp932(DerivePageStrings(race, s).CourseWord), "Ｋ表a");
  s.Codes.rows[0] = {};
  p = DerivePageStrings(race, s);
  EXPECT_EQ(p.CourseName, "");
  EXPECT_EQ(p.CourseWord, "");
}

TEST(HorseStrings, BracketClassesAndWhiteFont) {
  const std::string white = "<font color=\"#ffffff\">";
  struct Case { std::string waku, text, cls, tag; };
  // Brackets outside 1-8 give no class, even after a coloured horse.
  const Case cases[] = {{"1", "1", "bgwhite", ""},    {"2", "2", "bgblack2", white}, {"3", "3", "bgred", white},
                        {"4", "4", "bgblue", white},  {"5", "5", "bgyellow", ""},    {"6", "6", "bggreen", white},
                        {"7", "7", "bgorange", ""},   {"8", "8", "bgpink", ""},      {"0", "0", "", ""},
                        {"9", "9", "", ""},           {" ", " ", "", ""}};
  PredictionState s = MakeWebRace("01");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waku);
    s.Wakuban[1] = "6";
    s.Wakuban[2] = c.waku;
    EXPECT_EQ(DeriveHorseStrings(s, 1).WakuClass, "bggreen");
    const HorseStrings h = DeriveHorseStrings(s, 2);
    EXPECT_EQ(h.WakuText, c.text);
    EXPECT_EQ(h.WakuClass, c.cls);
    EXPECT_EQ(h.WakuFontTag, c.tag);
  }
}

TEST(HorseStrings, RankAgeAndCardCells) {
  PredictionState s = MakeWebRace("01");
  s.YosoJuni[1] = " 1";
  s.YosoJuni[2] = "12";
  s.Barei[1] = "10";
  s.Barei[2] = "03";
  HorseStrings a = DeriveHorseStrings(s, 1), b = DeriveHorseStrings(s, 2);
  EXPECT_EQ(a.RankText, "1");
  EXPECT_EQ(b.RankText, "12");
  EXPECT_EQ(a.AgeText, "10");
  EXPECT_EQ(DecodeCp932(a.SexAge), "牝10");
  EXPECT_EQ(b.AgeText, "3");
  EXPECT_EQ(DecodeCp932(b.Name), "サトノダイヤモンド");
  EXPECT_EQ(DecodeCp932(a.Name), "ドウデュース　　　");
  EXPECT_EQ(a.Number, "1");
  EXPECT_EQ(a.Weight, "57.0kg");
  EXPECT_EQ(DecodeCp932(a.Jockey), "川田将雅");
  EXPECT_EQ(DecodeCp932(DeriveHorseStrings(s, 4).Jockey), "武豊　　");
  EXPECT_THROW(DeriveHorseStrings(s, 19), std::out_of_range);
}

}  // namespace
}  // namespace kov
