// The factor coders that read nothing but the run being coded.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/text/calendar_date.h"
#include "common/text/numbers.h"
#include "extended/factor_coder_rules.h"

namespace kov {

using namespace coder;
namespace f = kakudai;


// Race year.
std::string FactorCode01(FactorCoderContext& ctx) { return Field(ctx.Current(), f::Year); }

// Course letter, day digit, then the bracket or horse number and track code,
// except on the tracks where only the track code and the day tell the runs apart.
std::string FactorCode02(FactorCoderContext& ctx) {
  const KakudaiKouzoutai& run = ctx.Current();
  const std::string jyo = Field(run, f::JyoCD);
  std::string course = "B";
  if (TextInRange(jyo, "01", "09")) course = jyo.substr(1);
  if (jyo == "10") course = "A";
  const double yobi = Num(run, f::YobiCD);
  const std::string day = yobi == 1 || yobi == 2 ? Field(run, f::YobiCD) : "2";
  const std::string track = Field(run, f::TrackCD);
  switch (TrackNum(run)) {
    case 10:
      return course + day + Field(run, f::Umaban) + track;
    case 11:
    case 12:
    case 17:
    case 18:
      return course + day + Field(run, f::Wakuban) + track;
    case 21:
      return course + day + Field(run, f::Wakuban) + "17";
    case 22:
      return course + day + Field(run, f::Wakuban) + "18";
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
      return course + day + Field(run, f::Wakuban);
    default:
      return course + track + day;
  }
}

// Weight carried, in units of 0.1 kg as stored.
std::string FactorCode04(FactorCoderContext& ctx) { return Field(ctx.Current(), f::Futanjuryou); }

// Race symbol; "N2" reads as "N0" on dirt tracks 23 and 24 only.
std::string FactorCode06(FactorCoderContext& ctx) {
  const KakudaiKouzoutai& run = ctx.Current();
  std::string code = Field(run, f::KigoCD).substr(0, 2);
  const int t = TrackNum(run);
  if ((t == 23 || t == 24) && code == "N2") code = "N0";
  return code;
}

// Earlier runs counted by record number; records 1 and 2 share "001".
std::string FactorCode09(FactorCoderContext& ctx) {
  const std::size_t j = ctx.record_no;
  if (j <= 1) return "001";
  if (j <= 60) return RightChars(Text(static_cast<long long>(j) + 999), 3);
  return "060";
}

// Weight carried per mille of the total weight, even, with 200 added for any
// sex but male ("1") and gelding ("3"); "300" reads as "100".
std::string FactorCode10(FactorCoderContext& ctx) {
  const KakudaiKouzoutai& run = ctx.Current();
  const double futan = Num(run, f::Futanjuryou);
  const double bataijuu = Num(run, f::Bataijuu);
  long long p = 100;
  if (futan > 0 && bataijuu > 0) {
    const double w = futan * 0.1;
    p = static_cast<long long>(std::floor(1000 * w / (bataijuu + w) + 0.5));
    p = std::clamp(p, 96LL, 114LL);
  }
  p = static_cast<long long>(std::floor(p / 2.0)) * 2;
  const std::string sex = Field(run, f::SexCD);
  if (sex != "1" && sex != "3") p += 200;
  if (p == 300) p = 100;
  return RightChars(Text(p + 1000), 3);
}

// Body weight class in steps of 8 kg, 50 to 70; no weight reads as 44 (so "50").
std::string FactorCode11(FactorCoderContext& ctx) {
  const double bataijuu = Num(ctx.Current(), f::Bataijuu);
  long long b = bataijuu == 0 ? 44 : static_cast<long long>(std::floor(bataijuu / 8));
  if (b <= 51) b = 50;
  if (b > 70) b = 70;
  return Text(b);
}

// Sex and age in months. A birth date that is no calendar date counts as 0
// days, so the age comes out at the track's lower limit instead of failing.
std::string FactorCode12(FactorCoderContext& ctx) {
  const KakudaiKouzoutai& run = ctx.Current();
  std::optional<long long> born = CalendarDay(run.Get(f::BirthDate));
  const long long d = DayGapCode(born, RaceDay(run));
  long long m = static_cast<long long>(std::floor(static_cast<double>(d) / 30 + 0.5));
  if (m > 90) m = 90;
  const int t = TrackNum(run);
  const long long lower = t >= 0 && t <= 29 ? 27 : 40;
  if (m < lower) m = lower;
  if (m >= 43) m = static_cast<long long>(std::floor(m / 3.0)) + 29;
  const std::string sex = Field(run, f::SexCD);
  const std::string sex_digit = sex == "1" ? "1" : sex == "2" ? "2" : "3";
  std::string code = sex_digit + RightChars(Text(m + 100), 2);
  if (code >= "327" && code <= "333") code = "334";
  return code;
}

// Jockey's age band and apprentice code.
std::string FactorCode18(FactorCoderContext& ctx) {
  const KakudaiKouzoutai& run = ctx.Current();
  const std::string_view birth_year = FieldBytes(run.Get(f::KishuBirthDate), date_part::Year);
  std::string age = "00";
  if (birth_year != "    ")
    age = RightChars(Text(static_cast<long long>(Num(run, f::Year)) + 100 - static_cast<long long>(Num(birth_year))), 2);
  std::string band = "43";
  if (TextInRange(age, "00", "20")) band = "20";
  else if (TextInRange(age, "21", "25")) band = "23";
  else if (TextInRange(age, "26", "30")) band = "28";
  else if (TextInRange(age, "31", "35")) band = "33";
  else if (TextInRange(age, "36", "40")) band = "38";
  return "0" + band + Field(run, f::MinaraiCD);
}

// Race number and grade on the flat up to track 24, the grade alone elsewhere.
std::string FactorCode21(FactorCoderContext& ctx) {
  const KakudaiKouzoutai& run = ctx.Current();
  const int t = TrackNum(run);
  if (t >= 0 && t <= 24) return Field(run, f::RaceNum) + Field(run, f::GradeCD);
  return Field(run, f::GradeCD);
}

// Distance as stored on the flat; four bands over hurdles.
std::string FactorCode22(FactorCoderContext& ctx) {
  const KakudaiKouzoutai& run = ctx.Current();
  const int t = TrackNum(run);
  if (t >= 0 && t <= 29) return Field(run, f::Kyori);
  const double k = Num(run, f::Kyori);
  if (k <= 2800) return "2800";
  if (k <= 2999) return "2900";
  if (k <= 3500) return "3500";
  return "4000";
}

// Horse number; from track 25 on, numbers above 14 share one code.
std::string FactorCode24(FactorCoderContext& ctx) {
  const KakudaiKouzoutai& run = ctx.Current();
  const int t = TrackNum(run);
  if (t >= 0 && t <= 24) return Field(run, f::Umaban) + "1";
  const double umaban = Num(run, f::Umaban);
  if (umaban >= 0 && umaban <= 14) return Field(run, f::Umaban);
  return "14";
}

// Horse symbol, or for a horse without one its birth month.
std::string FactorCode25(FactorCoderContext& ctx) {
  const KakudaiKouzoutai& run = ctx.Current();
  const std::string umakigo = Field(run, f::Umakigo);
  if (umakigo != "00") return umakigo;
  return std::string(FieldBytes(run.Get(f::BirthDate), date_part::Month)) + "1";
}

// Meeting number and day.
std::string FactorCode27(FactorCoderContext& ctx) {
  return Field(ctx.Current(), f::Kaiji) + Field(ctx.Current(), f::Nichiji);
}

// Registered runners: up to 8 share "08"; over hurdles above 14 share "14".
std::string FactorCode28(FactorCoderContext& ctx) {
  const KakudaiKouzoutai& run = ctx.Current();
  const std::string toroku = Field(run, f::TorokuTosu);
  const bool few = TextInRange(toroku, "00", "08");
  if (TextInRange(run.Get(f::TrackCD), "00", "29")) return few ? "08" : toroku;
  if (few) return "08";
  if (TextInRange(toroku, "09", "14")) return toroku;
  return "14";
}

}  // namespace kov
