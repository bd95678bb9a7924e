// The factor coders that also read the horse's earlier runs: the run before
// (passing over one abnormal run), the prize money of all earlier runs, the
// gaps between runs, and the previous run's speeds against the model.
#include <cmath>
#include <cstdint>
#include <string>

#include "common/text/numbers.h"
#include "extended/factor_coder_rules.h"
#include "extended/speed_texts.h"

namespace kov {

using namespace coder;
namespace f = kakudai;

namespace {

const KakudaiKouzoutai& PrevRun(const FactorCoderContext& ctx) {
  return ctx.Record(PrevRunNumber(ctx.records, ctx.record_no));
}

// Whole tenths of a point of log10, as the log classes are cut.


// How far the previous run's actual speed (its first two characters, whole
// km/h; a blank text reads as 0) stood above the model's sum for that run, as
// found in the window's model of its surface, offset by 10.
template <class SumWeights, class Speed>
std::string PrevRunAgainstModel(FactorCoderContext& ctx, SumWeights sum_weights, Speed speed,
                                const std::array<float, 3>& sums) {
  if (ctx.record_no <= 1) return "10";
  const KakudaiKouzoutai& prev = PrevRun(ctx);
  ctx.prev_run.PrevRunCategoryIndex.fill(0);
  PrevRunCategories(ctx.model_sets, prev, ctx.prev_run);
  sum_weights(ctx.model_sets, prev, ctx.prev_run);
  const int t = TrackNum(prev);
  const float s = t >= 0 && t <= 22 ? sums[0] : t >= 23 && t <= 49 ? sums[1] : sums[2];
  const std::string text = speed(prev);
  const long long v =
      static_cast<long long>(Num(text.substr(0, 2))) - static_cast<long long>(std::floor(s)) + 10;
  return v >= 0 && v <= 15 ? Text(v) : "10";
}

}  // namespace

// Previous run's grade, surface (or data kind "A"/"B") and the change in
// distance; a debut gives the youngest-age condition and the distance group.
std::string FactorCode03(FactorCoderContext& ctx) {
  const KakudaiKouzoutai& run = ctx.Current();
  if (ctx.record_no <= 1) {
    const std::string youngest = Field(run, f::JokenCD).substr(12, 3);
    return youngest + "0" + (Num(run, f::Kyori) > 5000 ? "2" : "1");
  }
  const KakudaiKouzoutai& prev = PrevRun(ctx);
  const std::string grade = Field(prev, f::GradeCD);
  const std::string_view track = prev.Get(f::TrackCD);
  std::string surface = TextInRange(track, "00", "22") ? "1" : (track == "23" || track == "24") ? "2" : "3";
  const std::string kind = Field(prev, f::DataKubun);
  if (kind == "A" || kind == "B") surface = kind;
  std::string change;
  if (run.Get(f::Kyori) == prev.Get(f::Kyori)) change = "D";
  else change = Num(run, f::Kyori) > Num(prev, f::Kyori) ? "2" : "1";
  return grade + surface + change;
}

// Prize money of all earlier runs, log class 0..66. The sum is kept in 64 bits:
// a long career passes what 32 bits hold.
std::string FactorCode05(FactorCoderContext& ctx) {
  if (ctx.record_no <= 1) return "00";
  std::int64_t s = 0;
  for (std::size_t n = 1; n < ctx.record_no; ++n)
    s += static_cast<std::int64_t>(Num(ctx.Record(n), f::RunnerHonshokin));
  const long long b = s <= 0 ? 0 : LogClass(static_cast<double>(s));
  if (b == 0) return "00";
  if (b >= 1 && b <= 66) return Text(b);
  return "66";
}

// Same or other course as the previous run, and the weeks since it, refined by
// a long break before it (d) or before the run ahead of that (c).
std::string FactorCode14(FactorCoderContext& ctx) {
  const std::size_t j = ctx.record_no;
  long long e = 0, d = 0, c = 0;
  std::string course = "2";
  if (j == 2) {
    e = WeekGap(ctx.Record(1), ctx.Record(2));
  } else if (j == 3) {
    e = WeekGap(ctx.Record(2), ctx.Record(3));
    d = WeekGap(ctx.Record(1), ctx.Record(2));
  } else if (j >= 4) {
    const std::size_t p = PrevRunNumber(ctx.records, j);
    e = WeekGap(ctx.Record(p), ctx.Record(j));
    d = p == j - 2 ? 0 : WeekGap(ctx.Record(j - 2), ctx.Record(p));
    c = WeekGap(ctx.Record(j - 3), ctx.Record(j - 2));
    if (ctx.Record(p).Get(f::JyoCD) == ctx.Record(j).Get(f::JyoCD)) course = "1";
  }
  long long cls = e;
  if (e >= 79) cls = 78;
  else if (e >= 52) cls = 52;
  else if (e >= 27) cls = 27;
  if (cls >= 1 && cls <= 3) {
    const long long before = cls;
    if (d != 0) {
      if (d >= 27 && d <= 51) cls = 26 + 2 * before;
      else if (d >= 52) cls = 27 + 2 * before;
    }
    // A short gap d leaves the class as it was, and then the earlier gap c may
    // refine it instead.
    if (cls == before && c != 0) {
      if (c >= 27 && c <= 51) cls = 32 + 2 * before;
      else if (c >= 52) cls = 33 + 2 * before;
    }
  }
  if (cls == 0) return course + "1020";
  return course + RightChars(Text(1000 + 10 * cls), 4);
}

// Previous run's win odds, log class. Odds that are no positive number (no
// odds, "----", "****", zero) give "10" like a debut.
std::string FactorCode15(FactorCoderContext& ctx) {
  if (ctx.record_no <= 1) return "10";
  std::string_view odds = PrevRun(ctx).Get(f::TanshoOdds);
  while (!odds.empty() && odds.front() == ' ') odds.remove_prefix(1);
  while (!odds.empty() && odds.back() == ' ') odds.remove_suffix(1);
  if (!AllDigits(odds)) return "10";
  const double o = Num(odds);
  if (o <= 0) return "10";
  return Text(LogClass(o));
}

// Previous run's pace speed against the model.
std::string FactorCode17(FactorCoderContext& ctx) {
  return PrevRunAgainstModel(ctx, PrevRunPaceSum, [](const KakudaiKouzoutai& run) { return PaceSpeed(run); },
                             ctx.prev_run.PrevRunPaceSums);
}

// Previous run's time difference to the winner, in classes; a runner-up in the
// winner's time is told by its margin code instead.
std::string FactorCode26(FactorCoderContext& ctx) {
  if (ctx.record_no <= 1) return "0099";
  const KakudaiKouzoutai& prev = PrevRun(ctx);
  const std::string t = Field(prev, f::TimeDiff);
  std::string cls = "99";
  if (t == "0000" || t == "    " || t == "+999" || t == "-999" || t == "9999") cls = "99";
  else if (t == "-000") cls = "01";
  else if (t == "-001") cls = "02";
  else if (t == "-002") cls = "03";
  else if (t == "-003" || t == "-004") cls = "04";
  else if (TextInRange(t, "-005", "-009")) cls = "05";
  else if (TextInRange(t, "-010", "-998")) cls = "06";
  else if (t == "+000") {
    if (prev.Get(f::NyusenJuni) == "02") return "+" + Field(prev, f::ChakusaCD).substr(0, 3);
    cls = "07";
  } else if (TextInRange(t, "+001", "+050")) {
    cls = RightChars(Text(static_cast<long long>(Num(t.substr(2, 2))) + 107), 2);
  }
  return "00" + cls;
}

// Previous run's last-3F speed against the model.
std::string FactorCode29(FactorCoderContext& ctx) {
  return PrevRunAgainstModel(ctx, PrevRunAgariSum, [](const KakudaiKouzoutai& run) { return AgariSpeed(run); },
                             ctx.prev_run.PrevRunAgariSums);
}

}  // namespace kov
