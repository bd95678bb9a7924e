// The demo model: for each surface and factor the codes the factor coders can
// produce, with counts and weights in km/h (factor 1 carries the surface's base
// speed, the others small corrections around 0).
#include <algorithm>
#include <set>

#include "common/text/numbers.h"
#include "package/model_package_io.h"
#include "extended/factor_items.h"
#include "extended/factor_weight_files.h"
#include "extended/factor_weight_set.h"
#include "records/kakudai_kouzoutai.h"
#include "package/model_package_parts.h"

namespace kov::demo::pkg {
namespace {

std::string Two(int n) { return Digits(n, 2); }

std::vector<std::string> Range(int from, int to, int step = 1, std::size_t width = 0) {
  std::vector<std::string> codes;
  for (int n = from; n <= to; n += step) codes.push_back(width ? Digits(n, width) : std::to_string(n));
  return codes;
}

void Add(std::vector<std::string>& codes, const std::vector<std::string>& more) {
  codes.insert(codes.end(), more.begin(), more.end());
}

const std::vector<std::string> kCourseLetters = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A"};
const std::vector<std::string> kGrades = {" ", "A", "B", "C", "D", "E", "F", "G", "H", "L"};

std::vector<std::string> KijunSpeedCodes(TrackSurface surface) {
  std::vector<std::string> codes;
  for (const std::string& l : kCourseLetters)
    for (const char* d : {"1", "2"}) {
      const std::string ld = l + d;
      if (surface == TrackSurface::Siba) {
        for (int u = 1; u <= 18; ++u) codes.push_back(ld + Two(u) + "10");
        for (const char* t : {"11", "12", "17", "18"})
          for (int w = 1; w <= 8; ++w) codes.push_back(ld + std::to_string(w) + t);
        for (const char* t : {"17", "18"})  // track codes 21 and 22
          for (int w = 1; w <= 8; ++w) codes.push_back(ld + std::to_string(w) + t);
        for (int t : {13, 14, 15, 16, 19, 20}) codes.push_back(l + std::to_string(t) + d);
      } else if (surface == TrackSurface::Dirt) {
        for (int w = 1; w <= 8; ++w) codes.push_back(ld + std::to_string(w));
      } else {
        for (int t = 51; t <= 59; ++t) codes.push_back(l + std::to_string(t) + d);
      }
    }
  return codes;
}

std::vector<std::string> PrevRunClassCodes() {
  std::vector<std::string> codes;
  for (const char* joken : {"000", "005", "010", "016", "701", "702", "703", "999"})
    for (const char* g : {"1", "2"}) codes.push_back(std::string(joken) + "0" + g);
  for (const std::string& a : kGrades)
    for (const char* s : {"1", "2", "3", "A", "B"})
      for (const char* x : {"D", "1", "2"}) codes.push_back(a + s + x);
  return codes;
}

// Male codes first, female codes from position 34 on, each in ascending age:
// the age charts take the categories by position. The hurdle model has ages
// 40 to 59 only, so 13 gelding codes fill positions 21 to 33.
std::vector<std::string> BareiCodes(TrackSurface surface) {
  std::vector<std::string> codes;
  const int lowest = surface == TrackSurface::Shog ? 40 : 27;
  std::vector<std::string> geldings;
  for (int m = std::max(lowest, 34); m <= 59; ++m) geldings.push_back("3" + Two(m));  // 327..333 read 334
  for (int m = lowest; m <= 59; ++m) codes.push_back("1" + Two(m));
  auto gelding = geldings.begin();
  while (codes.size() < 33 && gelding != geldings.end()) codes.push_back(*gelding++);
  for (int m = lowest; m <= 59; ++m) codes.push_back("2" + Two(m));
  codes.insert(codes.end(), gelding, geldings.end());
  return codes;
}

std::vector<std::string> RaceKankakuCodes() {
  std::vector<std::string> codes;
  for (const char* c : {"1", "2"}) {
    codes.push_back(std::string(c) + "1020");
    for (int e = 1; e <= 39; ++e) codes.push_back(c + std::to_string(1000 + 10 * e));
    codes.push_back(std::string(c) + "1520");
    codes.push_back(std::string(c) + "1780");
  }
  return codes;
}

std::vector<std::string> RaceNoCodes(TrackSurface surface) {
  std::vector<std::string> codes;
  if (surface != TrackSurface::Shog)
    for (int r = 1; r <= 12; ++r)
      for (const std::string& g : kGrades) codes.push_back(Two(r) + g);
  if (surface != TrackSurface::Siba) Add(codes, kGrades);  // dirt codes 25..29 and hurdle: the grade alone
  return codes;
}

std::vector<std::string> TimeDiffCodes() {
  std::vector<std::string> codes = {"0099"};
  Add(codes, Range(1, 57, 1, 4));
  for (const char* margin : {"D", "H", "A", "K", "Z", "1", "112", "114", "134", "2", "212", "3", "5"})
    codes.push_back(std::string("+") + margin);
  return codes;
}

std::vector<std::string> Unique(std::vector<std::string> codes) {
  std::set<std::string> seen;
  std::vector<std::string> unique;
  for (std::string& c : codes)
    if (seen.insert(c).second) unique.push_back(std::move(c));
  return unique;
}

// Base speeds per surface in km/h: last 3F, pace, running.
struct BaseSpeeds { float agari, pace, soha; };
BaseSpeeds BaseOf(TrackSurface surface) {
  switch (surface) {
    case TrackSurface::Siba: return {62.4f, 58.6f, 59.8f};
    case TrackSurface::Dirt: return {57.6f, 56.2f, 57.0f};
    case TrackSurface::Shog: return {54.0f, 54.0f, 54.0f};
  }
  return {60.0f, 60.0f, 60.0f};
}

// Weights kept to 0.001 km/h so the files read like a delivered package.
float Rounded(double v) { return static_cast<float>(RoundHalfEven(v * 1000.0) / 1000.0); }

std::string Line(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& c : cells) line += (line.empty() ? "" : ",") + c;
  return line + "\r\n";
}

}  // namespace

std::vector<std::string> DemoCategoryCodes(int factor, TrackSurface surface) {
  const bool hurdle = surface == TrackSurface::Shog;
  std::vector<std::string> codes;
  switch (factor) {
    case FactorYear: codes = Range(2011, 2030); break;
    case FactorKijunSpeed: codes = KijunSpeedCodes(surface); break;
    case FactorZensoKyoriCorner: codes = PrevRunClassCodes(); break;
    case FactorFutanjuryou: codes = Range(400, 650, 5, 3); break;
    case FactorRuikeiHonshokin: codes = {"00"}; Add(codes, Range(1, 66)); break;
    case FactorKyosokigo:
      for (char a : std::string("0ABCDEFGHIJKLMN"))
        for (char b = '0'; b <= '9'; ++b) codes.push_back(std::string{a, b});
      break;
    case FactorKishuFukusho: codes = Range(10, 19); break;
    case FactorKyosobaFukushoritu: codes = Range(0, 40); break;
    case FactorRaceSuu: codes = Range(1, 60, 1, 3); break;
    case FactorFutanJuuryoritu: codes = Range(96, 114, 2, 3); Add(codes, Range(296, 314, 2, 3)); break;
    case FactorBataijuu: codes = {"50"}; Add(codes, Range(52, 70)); break;
    case FactorBarei: codes = BareiCodes(surface); break;
    case FactorKishuArning: codes = {"00"}; Add(codes, Range(0, 90)); break;
    case FactorRaceKankaku: codes = RaceKankakuCodes(); break;
    case FactorZenzenOzz: codes = Range(10, 39); break;
    case FactorTenkoBaba:
      for (int going = 1; going <= 4; ++going)
        for (int c = 0; c <= 10; ++c) codes.push_back(std::to_string(going) + std::to_string(c));
      break;
    case FactorChoArning: codes = Range(0, 15); break;
    case FactorKishuNenrei:
      for (const char* band : {"20", "23", "28", "33", "38", "43"})
        for (const char* minarai : {"0", "1", "2", "3"}) codes.push_back(std::string("0") + band + minarai);
      break;
    case FactorTrainer: codes = Range(10, 19); codes.push_back("110"); break;
    case FactorFatherArning: codes = {"0"}; Add(codes, Range(25, 46)); Add(codes, Range(-20, -1)); break;
    case FactorRaceNo: codes = RaceNoCodes(surface); break;
    case FactorZenzensoChakusa: codes = hurdle ? std::vector<std::string>{"2800", "2900", "3500", "4000"}
                                               : Range(1000, 3600, 50, 4); break;
    case FactorFatherFukushoritu: codes = {"10"}; Add(codes, Range(11, 19)); Add(codes, Range(21, 29));
      Add(codes, Range(31, 39)); break;
    case FactorUmaban:
      if (!hurdle)
        for (int u = 1; u <= 18; ++u) codes.push_back(Two(u) + "1");
      if (surface != TrackSurface::Siba) Add(codes, Range(0, 14, 1, 2));
      break;
    case FactorUmakigoTuki: codes = Range(1, 30, 1, 2);
      for (int m = 1; m <= 12; ++m) codes.push_back(Two(m) + "1");
      break;
    case FactorZensoTimediff: codes = TimeDiffCodes(); break;
    case FactorNichiji: break;  // on purpose: a factor without categories
    case FactorShussoTosu: codes = Range(8, hurdle ? 14 : 18, 1, 2); break;
    case FactorLap: codes = Range(0, 15); break;
    case FactorBanusiArning: codes = Range(1, 19); Add(codes, Range(0, 99, 1, 2)); break;
    default: break;
  }
  return Unique(std::move(codes));
}

void WriteDemoModelFiles(const std::filesystem::path& option1n_dir, DemoRandom& random) {
  for (TrackSurface surface : kTrackSurfaces) {
    const BaseSpeeds base = BaseOf(surface);
    std::vector<std::string> totals;
    std::string codes_text, counts_text, agari_text, pace_text, soha_text;
    for (int k = 1; k <= kFactorCount; ++k) {
      std::vector<std::string> codes = DemoCategoryCodes(k, surface), quoted, counts, agari, pace, soha;
      totals.push_back(std::to_string(codes.size()));
      for (std::size_t i = 0; i < codes.size(); ++i) {
        quoted.push_back("\"" + Padded(codes[i], kakudai::kFactorCodeWidths[static_cast<std::size_t>(k) - 1]) + "\"");
        long long count = k == FactorYear ? random.Between(3000, 20000) : random.Between(20, 5000);
        float a, p, s;
        if (k == FactorYear) {
          const double drift = random.Uniform(-0.8, 0.8);
          a = Rounded(base.agari + drift + random.Uniform(-0.2, 0.2));
          p = Rounded(base.pace + drift + random.Uniform(-0.2, 0.2));
          s = Rounded(base.soha + drift + random.Uniform(-0.2, 0.2));
          if (codes[i] == "2012") count = 0;  // on purpose: scored with the weights of category 1
        } else if (k == FactorRuikeiHonshokin && codes[i] == "66") {
          a = 25.5f, p = 21.0f, s = 24.0f;  // on purpose: beyond 20 km/h, left out of the sums
        } else {
          a = Rounded(random.Uniform(-1.2, 1.2));
          p = Rounded(random.Uniform(-1.2, 1.2));
          s = Rounded(random.Uniform(-1.2, 1.2));
        }
        counts.push_back(std::to_string(count));
        agari.push_back(SingleText(a));
        pace.push_back(SingleText(p));
        soha.push_back(SingleText(s));
      }
      codes_text += Line(quoted);
      counts_text += Line(counts);
      agari_text += Line(agari);
      pace_text += Line(pace);
      soha_text += Line(soha);
    }
    const FactorWeightFiles files = FactorWeightFilesOf(surface);
    auto out = [&](const std::string& relative) { return option1n_dir / std::filesystem::path(relative).filename(); };
    std::string totals_text;
    for (const std::string& t : totals) totals_text += t + "\r\n";
    WriteFileBytes(out(files.total_data), totals_text);
    WriteFileBytes(out(files.item_category), codes_text);
    WriteFileBytes(out(files.item_category_count), counts_text);
    WriteFileBytes(out(files.soha_weight), soha_text);
    // A delivered package carries all six files for every surface. The hurdle
    // model's own weights are its running-speed ones; its last-3F and pace
    // files are left over from an older fit and hold other values, which the
    // program must never read.
    const std::string word(SurfaceWord(surface));
    WriteFileBytes(option1n_dir / ("QA1" + word + "AgariWeightData201401N2018.dat"), agari_text);
    WriteFileBytes(option1n_dir / ("QA1" + word + "PaceWeightData201401N2018.dat"), pace_text);
  }
}

}  // namespace kov::demo::pkg
