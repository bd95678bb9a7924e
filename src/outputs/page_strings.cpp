#include "outputs/page_strings.h"

#include <chrono>
#include <stdexcept>

#include "common/text/cp932.h"
#include "common/text/numbers.h"

namespace kov {
namespace {

// Characters [pos, pos + n) of a fixed field, as far as the field reaches.
std::string Piece(std::string_view text, std::size_t pos, std::size_t n) {
  return pos < text.size() ? std::string(text.substr(pos, n)) : std::string();
}

// Right-justified two-column numbers without their leading blank (" 5" -> "5").
std::string WithoutLeadingBlank(std::string_view two) {
  if (two.size() >= 2 && two[0] == ' ') return std::string(two.substr(1, 1));
  return std::string(two.substr(0, 2));
}

// Upper-case ASCII letters to lower case, CP932 double-byte characters left
// whole (their trail byte may look like a letter).
std::string AsciiLower(std::string_view cp932) {
  std::string out(cp932);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
      ++i;
    } else if (b >= 'A' && b <= 'Z') {
      out[i] = static_cast<char>(b - 'A' + 'a');
    }
  }
  return out;
}

// The weekday word of a date, all seven days ("" for a date that does not exist).
std::string WeekdayWord(std::string_view year, std::string_view month, std::string_view day) {
  using namespace std::chrono;
  if (!IsNumeric(year) || !IsNumeric(month) || !IsNumeric(day)) return "";
  const year_month_day date{std::chrono::year(static_cast<int>(Val(year))),
                            std::chrono::month(static_cast<unsigned>(Val(month))),
                            std::chrono::day(static_cast<unsigned>(Val(day)))};
  if (!date.ok()) return "";
  static const char* const kWords[7] = {"日", "月", "火", "水", "木", "金", "土"};
  return EncodeCp932(kWords[weekday(sys_days(date)).c_encoding()]);
}

// The horse numbers of a point code ("0512" -> "5", "12"), each without leading zero.
void SplitPoint(std::string_view code, std::size_t horses, std::string* out) {
  for (std::size_t i = 0; i < horses; ++i) out[i] = WithoutLeadingZero(Piece(code, 2 * i, 2));
}

// Point k of a point list, when the race has it.
const std::string* PointAt(const std::vector<std::string>& points, int count, int k) {
  if (k > count || k >= static_cast<int>(points.size())) return nullptr;
  return &points[static_cast<std::size_t>(k)];
}

const std::string& HorseText(const std::vector<std::string>& texts, int j) {
  static const std::string kNone;
  return j < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(j)] : kNone;
}

const std::string& FixedHorseText(const std::array<std::string, kFixedHorseSlots>& texts, int j) {
  if (j < 1 || j >= kFixedHorseSlots)
    throw std::out_of_range("馬番 " + std::to_string(j) + " には予想順位がありません (1-18 のみ)");
  return texts[static_cast<std::size_t>(j)];
}

}  // namespace

std::string WithoutLeadingZero(std::string_view two) {
  if (two.size() >= 2 && Val(two.substr(0, 1)) == 0) return std::string(two.substr(1, 1));
  return std::string(two.substr(0, 2));
}

PageStrings DerivePageStrings(const RaceInHand& race, const PredictionState& state) {
  PageStrings p;
  const keys::RaceId& id = race.race_id;
  const keys::RaceDate date = id.Date();
  p.Year = date.Year();
  p.MonthDay = date.MonthDay();
  p.JyoCD = id.JyoCD();
  p.Kaiji = id.Kaiji();
  p.Nichiji = id.Nichiji();
  p.RaceNum = id.RaceNum();

  p.PageRaceNo = WithoutLeadingZero(p.RaceNum);
  p.NichijiText = WithoutLeadingZero(p.Nichiji);
  p.KaijiText = WithoutLeadingZero(p.Kaiji);
  const double race_number = Val(p.RaceNum);
  for (int k = 1; k <= kRaceLinkCount; ++k)
    p.RaceLinkClass[static_cast<std::size_t>(k)] = race_number == k ? "bgnabygreen" : "bgnabyblue";

  p.MonthText = WithoutLeadingZero(date.Month());
  p.DayText = WithoutLeadingZero(date.Day());
  p.WeekdayText = WeekdayWord(p.Year, p.MonthText, p.DayText);

  for (int k = 1; k <= kPairTierSize; ++k)
    if (const std::string* code = PointAt(state.UmatanPoints, state.UmarenPointCount, k))
      SplitPoint(*code, 2, &p.HonsenPairNumbers[static_cast<std::size_t>(2 * k - 1)]);

  // Once the results are in, the trios are shown in ascending numbers;
  // before, fastest horse first. A race of four entries or fewer lists four.
  const bool ascending = race.results || p.RaceNum == "00";
  const std::vector<std::string>& trios = ascending ? state.SanpukuPoints : state.SantanPoints;
  const int listed = TextInRange(race.entry_count, "00", "04") ? 4 : kTrioTierSize;
  for (int k = 1; k <= listed; ++k)
    if (const std::string* code = PointAt(trios, state.SanpukuPointCount, k))
      SplitPoint(*code, 3, &p.HonsenTrioNumbers[static_cast<std::size_t>(3 * k - 2)]);

  if (state.RaceIndex < 1 || state.RaceIndex >= static_cast<int>(state.RaceSyosai.size()))
    throw std::out_of_range("レース " + std::to_string(state.RaceIndex) + " のレース詳細がありません");
  const auto& row = state.RaceSyosai[static_cast<std::size_t>(state.RaceIndex)];
  p.HeadingRaceNo = WithoutLeadingZero(row[3]);
  p.TrackKind = row[8];
  p.Distance = row[9];
  p.PostHour = Piece(row[2], 0, 2);
  p.PostMinute = Piece(row[2], 2, 2);

  p.CourseName = LookupCode(state, "2001", p.JyoCD, 4);
  p.CourseWord = AsciiLower(LookupCode(state, "2001", p.JyoCD, 6));
  return p;
}

HorseStrings DeriveHorseStrings(const PredictionState& state, int j) {
  HorseStrings h;
  const std::string& rank = FixedHorseText(state.YosoJuni, j);
  const std::string& waku = HorseText(state.Wakuban, j);
  h.WakuText = waku.size() >= 2 && waku[1] == ' ' ? waku.substr(0, 1) : waku.substr(0, std::min<std::size_t>(2, waku.size()));
  static const char* const kClasses[9] = {"",       "bgwhite",  "bgblack2", "bgred", "bgblue",
                                          "bgyellow", "bggreen", "bgorange", "bgpink"};
  const double bracket = IsNumeric(h.WakuText) ? Val(h.WakuText) : 0;
  if (bracket >= 1 && bracket <= 8 && bracket == static_cast<int>(bracket))
    h.WakuClass = kClasses[static_cast<int>(bracket)];
  if (bracket == 2 || bracket == 3 || bracket == 4 || bracket == 6) h.WakuFontTag = "<font color=\"#ffffff\">";
  h.RankText = WithoutLeadingBlank(rank);
  h.AgeText = WithoutLeadingZero(HorseText(state.Barei, j));
  h.Number = IntText(j);
  h.Name = Cp932LeftChars(HorseText(state.Bamei, j), 9);
  h.SexAge = HorseText(state.SexName, j) + h.AgeText;
  h.Weight = HorseText(state.Futan, j) + "kg";
  h.Jockey = Cp932LeftChars(HorseText(state.KishuName, j), 4);
  h.Trainer = Cp932LeftChars(HorseText(state.ChokyoName, j), 4);
  return h;
}

}  // namespace kov
