#include "week/demo_records.h"

#include <algorithm>
#include <cstdlib>

#include "acquisition/jv_parse.h"
#include "common/text/cp932.h"
#include "week/demo_calendar.h"

namespace kov::demo {
namespace {

std::string Sjis(const std::string& utf8) { return EncodeCp932(utf8); }

// A full-width (Japanese text) field as the data service delivers it: the
// text, then full-width blanks (U+3000, CP932 81 40) to the field's width; a
// byte left over after a half-width character gets an ASCII blank. An empty
// field is all full-width blanks, as the service sends it.
std::string FullWidth(const std::string& utf8, std::size_t width) {
  std::string field = FitField(Sjis(utf8), width);
  std::size_t end = field.find_last_not_of(' ') + 1;  // 0 when all blanks
  field.resize(end);
  while (field.size() + 2 <= width) field += "\x81\x40";
  field.resize(width, ' ');
  return field;
}

template <class Form> void SetHead(Form& form, const char* kind, char data_kind, int make_date) {
  form.RecordSpec = kind;
  form.DataKubun = std::string(1, data_kind);
  form.MakeDate = JvDate{YearText(make_date), Digits(MonthOf(make_date), 2), Digits(make_date % 100, 2)};
  form.CrLf = "\r\n";
}

kov::RaceId16 IdOf(const Race& race) {
  return {YearText(race.date), MonthDayText(race.date), race.jyo_cd, race.kaiji, race.nichiji, Digits(race.race_num, 2)};
}

// Minutes 1, seconds 2, tenths 1.
std::string TimeText(int tenths) { return Digits(tenths / 600, 1) + Digits(tenths % 600 / 10, 2) + Digits(tenths % 10, 1); }

// An odds figure, or the service's marks for lines without one.
std::string OddsText(int value, std::size_t width) {
  switch (value) {
    case RaceOdds::kNoVotes: return std::string(width, '0');
    case RaceOdds::kScratched: return std::string(width, '-');
    case RaceOdds::kVoided: return std::string(width, '*');
    case RaceOdds::kBlank: return std::string(width, ' ');
    default: return Digits(value, static_cast<int>(width));
  }
}

std::string NinkiText(const OddsLine& line, std::size_t width) {
  if (line.odds > 0) return Digits(line.ninki, static_cast<int>(width));
  return OddsText(line.odds, width);
}

std::string Kumi(const OddsLine& line, int count, int digits) {
  std::string kumi;
  for (int k = 0; k < count; ++k) kumi += Digits(line.horses[static_cast<std::size_t>(k)], digits);
  return kumi;
}

bool WithResults(char data_kind) { return data_kind == '7'; }

const Runner* RunnerAt(const Race& race, int finish) {
  for (const Runner& r : race.runners)
    if (r.finish == finish) return &r;
  return nullptr;
}

// Horse numbers in the order they passed a corner, with "-" where the field
// strings out ("3,5,1-2,4,8-6").
std::string PassingOrder(const Race& race, int corner) {
  std::vector<std::pair<int, int>> order;  // position, horse number
  for (const Runner& r : race.runners) {
    int position = r.corner[static_cast<std::size_t>(corner - 1)];
    if (position > 0) order.push_back({position, r.umaban});
  }
  std::sort(order.begin(), order.end());
  std::string text;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k > 0) text += k % 3 == 0 ? "-" : ",";
    text += std::to_string(order[k].second);
  }
  return text;
}

int Sum(const std::vector<int>& laps, std::size_t first, std::size_t count) {
  int sum = 0;
  for (std::size_t i = first; i < first + count && i < laps.size(); ++i) sum += laps[i];
  return sum;
}

}  // namespace

std::string RaRecordText(const Race& race, char data_kind, int make_date) {
  RaFields ra{};
  SetHead(ra, "RA", data_kind, make_date);
  ra.RaceId16 = IdOf(race);
  ra.YobiCD = std::string(1, race.yobi_cd);
  ra.Reserved28 = "0000";
  ra.Hondai = FullWidth(race.cond.hondai, 60);
  ra.GradeCD = std::string(1, race.cond.grade_cd);
  ra.GradeCDBefore = " ";
  ra.SyubetuCD = race.cond.syubetu_cd;
  ra.KigoCD = race.cond.kigo_cd;
  ra.JuryoCD = std::string(1, race.cond.juryo_cd);
  for (std::size_t i = 0; i < 5; ++i) ra.JokenCD[i] = race.cond.joken_cd[i];
  ra.JokenName = FullWidth(race.cond.joken_name, 60);
  ra.Kyori = Digits(race.distance, 4);
  ra.KyoriBefore = "0000";
  ra.TrackCD = race.track_cd;
  ra.TrackCDBefore = "00";
  ra.CourseKubun = race.course_kubun;
  ra.CourseKubunBefore = "  ";
  static const int kShare[] = {100, 40, 25, 15, 10};
  for (std::size_t i = 0; i < 7; ++i) ra.Honshokin[i] = Digits(i < 5 ? race.cond.first_prize * kShare[i] / 100 : 0, 8);
  for (std::string& f : ra.HonshokinBefore) f = "00000000";
  for (std::string& f : ra.Fukashokin) f = "00000000";
  for (std::string& f : ra.FukashokinBefore) f = "00000000";
  ra.HassoTime = Digits(race.post_time, 4);
  ra.HassoTimeBefore = "0000";
  const int registered = static_cast<int>(race.runners.size());
  ra.TorokuTosu = Digits(registered, 2);
  const bool results = WithResults(data_kind);
  ra.ShussoTosu = Digits(results ? race.Starters() : registered, 2);
  ra.NyusenTosu = Digits(results ? race.Finishers() : 0, 2);
  ra.TenkoCD = results ? std::string(1, race.weather) : "0";
  ra.ShibaBabaCD = results ? std::string(1, race.turf_going) : "0";
  ra.DirtBabaCD = results ? std::string(1, race.dirt_going) : "0";
  for (std::size_t i = 0; i < ra.LapTime.size(); ++i)
    ra.LapTime[i] = Digits(results && i < race.laps.size() ? race.laps[i] : 0, 3);
  ra.ShogaiMileTime = results && race.surface == Surface::kHurdle ? TimeText(race.mile_time) : "0000";
  const std::size_t f = race.laps.size();
  const bool laps = results && f >= 4;
  ra.HalfTime[kZenhan3F] = Digits(laps ? Sum(race.laps, 0, 3) : 0, 3);
  ra.HalfTime[kZenhan4F] = Digits(laps ? Sum(race.laps, 0, 4) : 0, 3);
  ra.HalfTime[kKohan3F] = Digits(laps ? Sum(race.laps, f - 3, 3) : 0, 3);
  ra.HalfTime[kKohan4F] = Digits(laps ? Sum(race.laps, f - 4, 4) : 0, 3);
  if (results) {
    for (std::size_t i = 0; i < race.corner_numbers.size() && i < ra.Corner.size(); ++i) {
      int corner = race.corner_numbers[i];
      ra.Corner[i] = {Digits(corner, 1), "1", PassingOrder(race, corner)};
    }
  }
  ra.RecordUpKubun = "0";
  return ComposeDelivered(ra);
}

std::string SeRecordText(const DemoWeek& week, const Race& race, const Runner& runner, char data_kind, int make_date) {
  const Horse& horse = week.horses[static_cast<std::size_t>(runner.horse)];
  const Trainer& trainer = week.trainers[static_cast<std::size_t>(horse.trainer)];
  const Owner& owner = week.owners[static_cast<std::size_t>(horse.owner)];
  const Jockey& jockey = week.jockeys[static_cast<std::size_t>(runner.jockey)];
  SeFields se{};
  SetHead(se, "SE", data_kind, make_date);
  se.RaceId16 = IdOf(race);
  // The draw comes after the list of names: data kind "1" has no numbers yet.
  se.Wakuban = data_kind == '1' ? "0" : Digits(runner.wakuban, 1);
  se.Umaban = data_kind == '1' ? "00" : Digits(runner.umaban, 2);
  se.KettoNum = horse.ketto_num;
  se.Bamei = FullWidth(horse.name, 36);
  se.Umakigo = "00";
  se.SexCD = std::string(1, horse.sex_cd);
  se.HinshuCD = "1";
  se.KeiroCD = horse.keiro_cd;
  se.Barei = Digits(runner.age, 2);
  se.TozaiCD = std::string(1, trainer.tozai_cd);
  se.ChokyoCode = trainer.code;
  se.ChokyoName = FullWidth(trainer.short_name, 8);
  se.BanusiCode = owner.code;
  se.BanusiName = FullWidth(owner.name, 64);
  se.Fukushoku = FullWidth(owner.colours, 60);
  se.Futanjuryou = Digits(runner.weight_carried, 3);
  se.FutanjuryouBefore = "000";
  se.Blinker = runner.blinker ? "1" : "0";
  se.KishuCode = jockey.code;
  se.KishuName = FullWidth(jockey.short_name, 8);
  se.MinaraiCD = std::string(1, jockey.minarai_cd);
  if (runner.jockey_before >= 0) {
    const Jockey& before = week.jockeys[static_cast<std::size_t>(runner.jockey_before)];
    se.KishuCodeBefore = before.code;
    se.KishuNameBefore = FullWidth(before.short_name, 8);
    se.MinaraiCDBefore = std::string(1, before.minarai_cd);
  } else {
    se.KishuCodeBefore = "00000";
    se.KishuNameBefore = FullWidth("", 8);
    se.MinaraiCDBefore = "0";
  }
  se.IjoKubun = "0";
  se.NyusenJuni = se.KakuteiJuni = "00";
  se.DochakuKubun = se.DochakuTosu = "0";
  se.SohaTime = "0000";
  for (std::string& c : se.CornerJuni) c = "00";
  se.TanshoOdds = "0000";
  se.TanshoNinki = "00";
  se.Honshokin = se.Fukashokin = "00000000";
  se.Reserved381 = se.Reserved384 = "000";
  se.Kohan4F = se.Kohan3F = "000";

  // A horse taken out before the start never reaches the scales.
  const bool weighed = WithResults(data_kind) && runner.status != RunnerStatus::kScratched;
  if (weighed) {
    se.Bataijuu = Digits(runner.body_weight, 3);
    se.ZogenFugo = runner.first_weighing || runner.weight_change == 0 ? " " : runner.weight_change > 0 ? "+" : "-";
    se.ZogenSa = runner.first_weighing ? "   " : Digits(std::abs(runner.weight_change), 3);
  }
  if (WithResults(data_kind)) {
    switch (runner.status) {
      case RunnerStatus::kScratched: se.IjoKubun = "1"; break;
      case RunnerStatus::kExcluded: se.IjoKubun = "2"; break;
      case RunnerStatus::kStopped: se.IjoKubun = "4"; break;
      case RunnerStatus::kRuns: break;
    }
    for (std::size_t i = 0; i < 4; ++i) se.CornerJuni[i] = Digits(runner.corner[i], 2);
    if (runner.status != RunnerStatus::kScratched && runner.status != RunnerStatus::kExcluded) {
      se.TanshoOdds = Digits(runner.odds, 4);
      se.TanshoNinki = Digits(runner.ninki, 2);
    }
    if (runner.status == RunnerStatus::kRuns) {
      se.NyusenJuni = se.KakuteiJuni = Digits(runner.finish, 2);
      se.SohaTime = TimeText(runner.time);
      se.ChakusaCD[0] = runner.margin;
      se.Honshokin = Digits(runner.prize, 8);
      se.Kohan4F = Digits(runner.last4f, 3);
      se.Kohan3F = Digits(runner.last3f, 3);
      se.TimeDiff = (runner.time_diff < 0 ? "-" : "+") + Digits(std::min(999, std::abs(runner.time_diff)), 3);
      if (runner.opponent >= 0) {
        const Horse& other = week.horses[static_cast<std::size_t>(race.runners[static_cast<std::size_t>(runner.opponent)].horse)];
        se.AiteUma[0] = {other.ketto_num, FullWidth(other.name, 36)};
      }
    }
  }
  return ComposeDelivered(se);
}

std::string HrRecordText(const Race& race, char data_kind, int make_date) {
  const RaceOdds& odds = *race.odds;
  HrFields hr{};
  SetHead(hr, "HR", data_kind, make_date);
  hr.RaceId16 = IdOf(race);
  hr.TorokuTosu = Digits(static_cast<int>(race.runners.size()), 2);
  hr.ShussoTosu = Digits(race.Starters(), 2);
  // Flags: 9 不成立, 9 特払, 9 返還, then 28 returned horse numbers, 8 brackets, 8 same brackets.
  hr.Reserved31 = std::string(71, '0');
  for (const Runner& r : race.runners)
    if (r.status == RunnerStatus::kScratched || r.status == RunnerStatus::kExcluded) hr.Reserved31[27 + static_cast<std::size_t>(r.umaban - 1)] = '1';

  const Runner* first = RunnerAt(race, 1);
  const Runner* second = RunnerAt(race, 2);
  const Runner* third = RunnerAt(race, 3);
  auto pay = [](const OddsLine& line) { return Digits(static_cast<long long>(line.odds) * 10, 9); };
  auto find = [](const std::vector<OddsLine>& lines, std::array<int, 3> horses) -> const OddsLine& {
    for (const OddsLine& line : lines)
      if (line.horses == horses) return line;
    return lines.front();
  };
  if (first && second && third) {
    int a = first->umaban, b = second->umaban, c = third->umaban;
    const OddsLine& win = odds.win[static_cast<std::size_t>(a - 1)];
    hr.PayTansyo[0] = {Digits(a, 2), pay(win), Digits(win.ninki, 2)};
    std::vector<int> placed = {a, b};
    if (odds.places_paid == 3) placed.push_back(c);
    for (std::size_t k = 0; k < placed.size(); ++k) {
      const OddsLine& place = odds.place_low[static_cast<std::size_t>(placed[k] - 1)];
      hr.PayFukusyo[k] = {Digits(placed[k], 2), pay(place), Digits(place.ninki, 2)};
    }
    if (odds.bracket_sold) {
      int wa = std::min(first->wakuban, second->wakuban), wb = std::max(first->wakuban, second->wakuban);
      const OddsLine& bracket = find(odds.bracket, {wa, wb, 0});
      hr.PayWakuren[0] = {Digits(wa, 1) + Digits(wb, 1), pay(bracket), Digits(bracket.ninki, 2)};
    }
    const OddsLine& quinella = find(odds.quinella, {std::min(a, b), std::max(a, b), 0});
    hr.PayUmaren[0] = {Kumi(quinella, 2, 2), pay(quinella), Digits(quinella.ninki, 3)};
    std::vector<std::array<int, 3>> wide_pairs = {{std::min(a, b), std::max(a, b), 0}};
    if (odds.places_paid == 3) {
      wide_pairs.push_back({std::min(a, c), std::max(a, c), 0});
      wide_pairs.push_back({std::min(b, c), std::max(b, c), 0});
    }
    for (std::size_t k = 0; k < wide_pairs.size(); ++k) {
      const OddsLine& wide = find(odds.wide, wide_pairs[k]);
      hr.PayWide[k] = {Kumi(wide, 2, 2), pay(wide), Digits(wide.ninki, 3)};
    }
    const OddsLine& exacta = find(odds.exacta, {a, b, 0});
    hr.PayUmatan[0] = {Kumi(exacta, 2, 2), pay(exacta), Digits(exacta.ninki, 3)};
    std::array<int, 3> trio{a, b, c};
    std::sort(trio.begin(), trio.end());
    const OddsLine& trio_line = find(odds.trio, trio);
    hr.PaySanrenpuku[0] = {Kumi(trio_line, 3, 2), pay(trio_line), Digits(trio_line.ninki, 3)};
    const OddsLine& trifecta = find(odds.trifecta, {a, b, c});
    hr.PaySanrentan[0] = {Kumi(trifecta, 3, 2), pay(trifecta), Digits(trifecta.ninki, 4)};
  }
  return ComposeDelivered(hr);
}

UmFields UmFieldsOf(const DemoWeek& week, const Horse& horse, char data_kind, int make_date, int owner_index) {
  const Trainer& trainer = week.trainers[static_cast<std::size_t>(horse.trainer)];
  const Owner& owner = week.owners[static_cast<std::size_t>(owner_index)];
  const Breeder& breeder = week.breeders[static_cast<std::size_t>(horse.breeder)];
  UmFields um{};
  SetHead(um, "UM", data_kind, make_date);
  um.KettoNum = horse.ketto_num;
  // 抹消フラグ, 登録年月日 (spring of the 2-year-old season), 抹消年月日.
  um.Reserved21 = std::string(data_kind == '9' ? "1" : "0") + Digits(YearOf(horse.birth_date) + 2, 4) + "0415" +
                  (data_kind == '9' ? DateText(make_date) : "00000000");
  um.BirthDate = JvDate{YearText(horse.birth_date), Digits(MonthOf(horse.birth_date), 2), Digits(horse.birth_date % 100, 2)};
  um.Bamei = FullWidth(horse.name, 36);
  um.Umakigo = "00";
  um.SexCD = std::string(1, horse.sex_cd);
  um.HinshuCD = "1";
  um.KeiroCD = horse.keiro_cd;
  for (std::size_t k = 0; k < um.Ketto3.size(); ++k) um.Ketto3[k] = {horse.ketto3[k].id, FullWidth(horse.ketto3[k].name, 36)};
  um.TozaiCD = std::string(1, trainer.tozai_cd);
  um.ChokyoCode = trainer.code;
  um.ChokyoName = FullWidth(trainer.short_name, 8);
  um.ShotaiChiku = FullWidth("", 20);
  um.BreederCode = breeder.code;
  um.BreederName = FullWidth(breeder.name, 72);
  um.Sanchi = FullWidth(breeder.sanchi, 20);
  um.BanusiCode = owner.code;
  um.BanusiName = FullWidth(owner.name, 64);
  um.Reserved1052 = std::string(555, '0');
  return um;
}

std::string UmRecordText(const DemoWeek& week, const Horse& horse, char data_kind, int make_date, int owner) {
  return ComposeDelivered(UmFieldsOf(week, horse, data_kind, make_date, owner));
}

std::string KsRecordText(const DemoWeek& week, const Jockey& jockey, int make_date) {
  const Trainer& stable = week.trainers[static_cast<std::size_t>(jockey.trainer)];
  KsFields ks{};
  SetHead(ks, "KS", '1', make_date);
  ks.KishuCode = jockey.code;
  // 抹消区分, 免許交付年月日 (at 20), 免許抹消年月日.
  ks.Reserved16 = "0" + Digits(YearOf(jockey.birth_date) + 20, 4) + "0301" + "00000000";
  ks.KishuBirthDate = JvDate{YearText(jockey.birth_date), Digits(MonthOf(jockey.birth_date), 2), Digits(jockey.birth_date % 100, 2)};
  ks.Reserved41 = FullWidth(jockey.full_name, 34);
  ks.KishuSexCD = std::string(1, jockey.sex_cd);
  ks.KishuShikakuCD = std::string(1, jockey.shikaku_cd);
  ks.Reserved229 = std::string(1, jockey.minarai_cd) + jockey.tozai_cd;
  ks.KishuShotaiChiku = FullWidth("", 20);
  ks.Reserved251 = stable.code + FullWidth(stable.short_name, 8);
  // Year groups: this year, last year and the career totals; figures made up
  // from the jockey's code so that they differ from jockey to jockey.
  const long long seed = std::atoll(jockey.code.c_str());
  static const char* const kYears[] = {"2024", "2023", "0000"};
  for (std::size_t g = 0; g < ks.YearGroup.size(); ++g) {
    KsYearGroup& group = ks.YearGroup[g];
    group.Year = kYears[g];
    for (std::size_t p = 0; p < group.PrizeTotal.size(); ++p)
      group.PrizeTotal[p] = Digits((seed * 7919 + static_cast<long long>(g * 4 + p) * 104729) % 1000000000LL * 10, 10);
    group.Counts.clear();
    for (int c = 0; c < 168; ++c) group.Counts += Digits((seed * 31 + c * 17 + static_cast<long long>(g) * 101) % 200, 6);
  }
  return ComposeDelivered(ks);
}

std::string TkRecordText(const Race& race, int make_date) {
  std::string record = "TK1" + DateText(make_date) + race.RaceId16() + std::string(1, race.yobi_cd) + "0000" +
                       FullWidth(race.cond.hondai, 60);
  record.resize(kTkDeliveredLength - 2, ' ');
  return record + "\r\n";
}

OddsRecordComposer::OddsRecordComposer() : o6_(std::make_unique<O6Fields>()) {}
OddsRecordComposer::~OddsRecordComposer() = default;

std::array<std::string, 5> OddsRecordComposer::Compose(const Race& race, char data_kind, int make_date,
                                                       const std::string& announced) {
  const RaceOdds& odds = *race.odds;
  int on_sale = 0;
  for (const Runner& r : race.runners) on_sale += r.status != RunnerStatus::kScratched;
  auto head = [&](auto& form, const char* kind) {
    SetHead(form, kind, data_kind, make_date);
    form.RaceId16 = IdOf(race);
    for (std::size_t i = 0; i < 4; ++i) form.Reserved27[i] = announced.substr(2 * i, 2);
    form.Reserved35 = Digits(static_cast<int>(race.runners.size()), 2);
    form.Reserved37 = Digits(on_sale, 2);
  };
  // Pool totals (票数合計) in units of 100 yen.
  const long long pool = 100000LL + static_cast<long long>(race.race_num) * 37111 + static_cast<long long>(race.runners.size()) * 5237;
  auto fill = [](auto& entries, const std::vector<OddsLine>& lines, int kumi_count, std::size_t odds_width,
                 std::size_t ninki_width) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      OddsEntry& e = entries[i];
      if (i < lines.size()) {
        e = {Kumi(lines[i], kumi_count, 2), OddsText(lines[i].odds, odds_width), NinkiText(lines[i], ninki_width)};
      } else {
        // Past the race's combinations the entries are blank.
        e = {std::string(), std::string(), std::string()};
      }
    }
  };

  std::array<std::string, 5> records;
  {
    auto o1 = std::make_unique<O1Fields>();
    head(*o1, "O1");
    o1->Reserved39 = {"7", "7", odds.bracket_sold ? "7" : "0", Digits(odds.places_paid, 1)};
    for (std::size_t i = 0; i < o1->OddsTansyo.size(); ++i) {
      if (i < odds.win.size()) {
        const OddsLine& w = odds.win[i];
        o1->OddsTansyo[i] = {Digits(w.horses[0], 2), OddsText(w.odds, 4), NinkiText(w, 2)};
        const OddsLine& lo = odds.place_low[i];
        const OddsLine& hi = odds.place_high[i];
        o1->OddsFukusyo[i] = {Digits(lo.horses[0], 2), OddsText(lo.odds, 4), OddsText(hi.odds, 4), NinkiText(lo, 2)};
      }
    }
    for (std::size_t i = 0; i < o1->OddsWakuren.size() && i < odds.bracket.size(); ++i) {
      const OddsLine& b = odds.bracket[i];
      o1->OddsWakuren[i] = {Kumi(b, 2, 1), OddsText(b.odds, 5), NinkiText(b, 2)};
    }
    o1->ReservedTail = {Digits(pool * 3, 11), Digits(pool * 2, 11), Digits(odds.bracket_sold ? pool : 0, 11)};
    records[0] = ComposeDelivered(*o1);
  }
  {
    auto o2 = std::make_unique<O2Fields>();
    head(*o2, "O2");
    o2->Reserved39 = "7";
    fill(o2->OddsUmaren, odds.quinella, 2, 6, 3);
    o2->ReservedTail = Digits(pool * 4, 11);
    records[1] = ComposeDelivered(*o2);
  }
  {
    auto o4 = std::make_unique<O4Fields>();
    head(*o4, "O4");
    o4->Reserved39 = "7";
    fill(o4->OddsUmatan, odds.exacta, 2, 6, 3);
    o4->ReservedTail = Digits(pool * 3, 11);
    records[2] = ComposeDelivered(*o4);
  }
  {
    auto o5 = std::make_unique<O5Fields>();
    head(*o5, "O5");
    o5->Reserved39 = "7";
    fill(o5->OddsSanrenpuku, odds.trio, 3, 6, 3);
    o5->ReservedTail = Digits(pool * 5, 11);
    records[3] = ComposeDelivered(*o5);
  }
  {
    O6Fields& o6 = *o6_;
    head(o6, "O6");
    o6.Reserved39 = "7";
    fill(o6.OddsSanrentan, odds.trifecta, 3, 7, 4);
    o6.ReservedTail = Digits(pool * 9, 11);
    records[4] = ComposeDelivered(o6);
  }
  return records;
}

}  // namespace kov::demo
