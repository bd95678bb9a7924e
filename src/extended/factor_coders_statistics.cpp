// The factor coders that look the horse, its jockey, its trainer or its sire
// up in the statistics tables of the model package. Each starts from its
// default code, which stands when the key is unusable or not in the table.
#include <cmath>
#include <optional>
#include <string>

#include "common/text/numbers.h"
#include "extended/factor_coder_rules.h"

namespace kov {

using namespace coder;
namespace f = kakudai;

namespace {

std::optional<StatisticsRecord> Find(const StatisticsTable* table, std::string_view key) {
  if (table == nullptr) return std::nullopt;
  return table->Lookup(key);
}

// Jockey and trainer codes "00000" or blank stand for no one.
std::optional<StatisticsRecord> FindPerson(const StatisticsTable* table, std::string_view code) {
  if (code == "00000" || code == "     ") return std::nullopt;
  return Find(table, code);
}

std::optional<StatisticsRecord> FindHorse(const FactorCoderContext& ctx) {
  const std::string_view ketto = ctx.Current().Get(f::KettoNum);
  if (ketto == "0000000000" || ketto == "          ") return std::nullopt;
  return Find(ctx.statistics.kyosoba_thisweek, ketto);
}

// The sire's breeding number as the record assembly left it; an ancestor the
// breeding master did not know ("00000000") or an empty field is no sire.
std::optional<StatisticsRecord> FindSire(const FactorCoderContext& ctx) {
  const std::string_view sire = ctx.Current().Get(f::kPedigreeGroups[0].HanshokuNum());
  std::string_view trimmed = sire;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  if (trimmed.empty() || trimmed == "00000000") return std::nullopt;
  return Find(ctx.statistics.stallion, sire);
}

// A rate field cut into classes of 4000.
long long RateClass(double v) { return static_cast<long long>(std::floor(v / 4000)); }

}  // namespace

// Jockey's rate on the track's surface, "10".."19".
std::string FactorCode07(FactorCoderContext& ctx) {
  std::string code = "11";
  if (auto jockey = FindPerson(ctx.statistics.kishu_seiseki, ctx.Current().Get(f::KishuCode))) {
    const int t = TrackNum(ctx.Current());
    const double v = jockey->Num(t >= 0 && t <= 22 ? 29 : t >= 23 && t <= 29 ? 35 : 41);
    code = "1" + Text(RateClass(v));
  }
  const double n = Num(code);
  if (n < 0 || n > 19) code = "19";
  return code;
}

// The horse's own rate class, flat or hurdle.
std::string FactorCode08(FactorCoderContext& ctx) {
  auto horse = FindHorse(ctx);
  if (!horse) return "10";
  const int t = TrackNum(ctx.Current());
  return Text(RateClass(horse->Num(t >= 0 && t <= 49 ? 10 : 106)));
}

// A sire statistic, log class.
std::string FactorCode13(FactorCoderContext& ctx) {
  auto sire = FindSire(ctx);
  if (!sire) return "00";
  const double v = sire->Num(64);
  if (v == 0) return "00";
  return Text(LogClass(v));
}

// The going and the sire's class on that going of the track's surface.
std::string FactorCode16(FactorCoderContext& ctx) {
  auto sire = FindSire(ctx);
  if (!sire) return "10";
  const KakudaiKouzoutai& run = ctx.Current();
  const int t = TrackNum(run);
  const bool dirt = t >= 23 && t <= 49;
  const std::size_t first = t >= 0 && t <= 22 ? 124 : dirt ? 148 : 172;
  const std::string going(run.Get(dirt ? f::DirtBabaCD : f::ShibaBabaCD));
  std::size_t step;
  std::string digit;
  if (going == "0" || going == "1") step = 0, digit = "1";
  else if (going == "2" || going == "3" || going == "4") step = static_cast<std::size_t>(going[0] - '1'), digit = going;
  else return "10";
  return digit + Text(RateClass(sire->Num(first + 6 * step)));
}

// Trainer's rate on the track's surface; class 10 and above give "110".
std::string FactorCode19(FactorCoderContext& ctx) {
  std::string code = "10";
  if (auto trainer = FindPerson(ctx.statistics.chokyo_seiseki, ctx.Current().Get(f::ChokyoCode))) {
    const int t = TrackNum(ctx.Current());
    const double v = trainer->Num(t >= 0 && t <= 22 ? 29 : t >= 23 && t <= 49 ? 35 : 41);
    code = "1" + Text(RateClass(v));
  }
  if (Num(code) > 110) code = "110";
  return code;
}

// The sire's money per start, log class: "0", "25".."46", or negative classes
// for a ratio below 1, which stay as computed.
std::string FactorCode20(FactorCoderContext& ctx) {
  std::string code = "0";
  if (auto sire = FindSire(ctx)) {
    const int t = TrackNum(ctx.Current());
    const bool flat = t >= 0 && t <= 29;
    const double n = sire->Num(flat ? 34 : 40);
    const double m = sire->Num(flat ? 46 : 55);
    if (n != 0) {
      const double r = m / n;
      if (r != 0) code = Text(LogClass(r));
    }
  }
  const double number = Num(code);
  if (number >= 1 && number <= 24) code = "25";
  else if (number > 46) code = "46";
  return code;
}

// Distance band and the sire's class in it; class 0 in any band gives "10",
// classes 10 to 30 of a band read as 9, higher classes stay.
std::string FactorCode23(FactorCoderContext& ctx) {
  std::string code = "10";
  if (auto sire = FindSire(ctx)) {
    const KakudaiKouzoutai& run = ctx.Current();
    const int t = TrackNum(run);
    const double k = Num(run, f::Kyori);
    const int band = k <= 1600 ? 0 : k <= 2200 ? 1 : 2;
    std::size_t field = 118;
    std::string digit = "1";
    if (t >= 0 && t <= 49) {
      field = (t <= 22 ? 196 : 214) + 6 * static_cast<std::size_t>(band);
      digit = Text(band + 1);
    }
    code = digit + Text(RateClass(sire->Num(field)));
  }
  const double n = Num(code);
  if (n == 0 || n == 10 || n == 20 || n == 30) code = "10";
  else if (n >= 110 && n <= 130) code = "19";
  else if (n >= 210 && n <= 230) code = "29";
  else if (n >= 310 && n <= 330) code = "39";
  return code;
}

// The horse's own money per start, log class, as its last two digits after
// adding 100. With no class, the record number up to 19 stands in.
std::string FactorCode30(FactorCoderContext& ctx) {
  std::string code = "10";
  const int t = TrackNum(ctx.Current());
  const bool flat = t >= 0 && t <= 49;
  if (auto horse = FindHorse(ctx)) {
    const double n = horse->Num(flat ? 22 : 28);
    const double m = horse->Num(flat ? 34 : 43);
    code = "00";
    if (n != 0) {
      const double r = m / n;
      if (r != 0) code = RightChars(Text(LogClass(r) + 100), 2);
    }
  }
  if (code == "00") code = ctx.record_no <= 19 ? Text(static_cast<long long>(ctx.record_no)) : "19";
  if (!flat) {
    const double number = Num(code);
    if (number < 3) code = "19";
    else if (number > 53) code = "53";
  }
  return code;
}

}  // namespace kov
