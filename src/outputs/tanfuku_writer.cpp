#include "outputs/tanfuku_writer.h"


#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "outputs/day_file.h"
#include "outputs/pick_search.h"
#include "prediction/kaime_files.h"
#include "records/race_keys.h"
#include "records/working_files.h"

namespace kov {
namespace {

struct PickFile {
  int rank;
  const char* folder;
  const char* plain_base;
  const char* results_base;
  const char* title_prefix;  // UTF-8
};

const PickFile kFirstPick{1, "TANFUKU", "tnfk.csv", "tnfkRCM.csv", "単勝・複勝 数量化1位 "};
const PickFile kSecondPick{2, "TANFUKU2", "tnfk2.csv", "tnfkRCM2.csv", "単勝・複勝 数量化2位 "};

// "<prefix>2023年07月16日 第2回 中京 第6日": month and day keep their zeros,
// the meeting number and day do not.
RecordCodeLine TitleLine(const PickFile& pick, const PredictionState& s, const keys::DayKey& day_key) {
  const std::string course = LookupCode(s, "2001", day_key.JyoCD(), 4);
  const keys::RaceDate date = day_key.Date();
  std::string title = EncodeCp932(pick.title_prefix);
  title.append(date.Year()).append(EncodeCp932("年"));
  title.append(date.Month()).append(EncodeCp932("月"));
  title.append(date.Day()).append(EncodeCp932("日 第"));
  title.append(IntText(StoredWholeNumber(day_key.Kaiji(), "開催回"))).append(EncodeCp932("回 "));
  title.append(course).append(EncodeCp932(" 第"));
  title.append(IntText(StoredWholeNumber(day_key.Nichiji(), "開催日目"))).append(EncodeCp932("日"));
  RecordCodeLine line;
  line.Text(title);
  return line;
}

RecordCodeLine HeadingLine(bool results) {
  RecordCodeLine line;
  line.Word("発走時刻").Word("R番号").Word("枠番").Word("馬番");
  if (results) line.Word("人気").Word("入線");
  line.Word("馬名").Word("単勝配当").Word("複勝配当").Word("騎手名").Word("調教師名");
  return line;
}

RecordCodeLine RaceLine(const PredictionState& s, bool results, int k, const PickPayouts& pay) {
  const auto& row = s.RaceSyosai.at(static_cast<std::size_t>(s.RaceIndex));
  const auto j = static_cast<std::size_t>(k);
  auto at = [&](const std::vector<std::string>& v) { return v.at(j); };
  RecordCodeLine line;
  line.Text(row[2]).Text(EncodeCp932("第") + row[3] + "R").Text(at(s.Wakuban)).Text(RightAligned2(k));
  if (results) line.Text(s.TanshoNinki.at(j)).Text(s.NyusenJuni.at(j));
  line.Text(Cp932LeftChars(at(s.Bamei), 9))
      .Text(pay.tansho)
      .Text(pay.fukusho)
      .Text(Cp932LeftChars(at(s.KishuName), 4))
      .Text(Cp932LeftChars(at(s.ChokyoName), results ? 4 : 3))
      .Text(at(s.SexName))
      .Text(AgeCell(at(s.Barei)) + EncodeCp932("歳"));
  for (std::size_t c = 4; c <= 8; ++c) line.Text(row[c]);
  line.Text(row[9] + EncodeCp932("ｍ"));
  return line;
}

void WritePickFile(const PickFile& pick, const RaceInHand& race, PredictionState& s) {
  const bool results = race.results;
  const std::string& day_key = race.day_key;
  DayFile file(pick.folder, pick.plain_base, pick.results_base, s.CreatedDayFiles);
  if (file.Begin(day_key, results))
    file.Start(TitleLine(pick, s, keys::DayKey::Checked(day_key)).Bytes() + HeadingLine(results).Bytes());
  for (int k : HorsesOfRank(s, pick.rank)) {
    PickPayouts pay;
    if (results) pay = LookUpPickPayouts(s.WeekPayouts, race.key, k, s.NyusenJuni.at(static_cast<std::size_t>(k)));
    file.Add(RaceLine(s, results, k, pay));
  }
  file.Commit();
}

}  // namespace

PickPayouts LookUpPickPayouts(const std::vector<HrRecord>& payouts, std::string_view race_key, int horse,
                              std::string_view arrival) {
  PickPayouts pay;
  const std::string place = RightChars(IntText(StoredWholeNumber(arrival, "入線順位") + 100), 2);
  if (place != "01" && place != "02" && place != "03") return pay;
  const HrRecord* own = nullptr;
  for (const HrRecord& record : payouts) {
    if (record.size() < kHrRecordLength) continue;
    // The race key: the meeting is not compared.
    if (RaceKey(RaceIdOfRecord(record)) == race_key) own = &record;
  }
  if (!own) return pay;
  HrFields hr;
  ParseHR(*own, hr);
  const std::string code = TwoDigitCode(horse);
  auto paid = [&](const auto& entries) {
    for (const PayEntry& e : entries)
      if (e.Kumi == code) return e.Pay;
    return std::string();
  };
  if (place == "01") pay.tansho = paid(hr.PayTansyo);
  pay.fukusho = paid(hr.PayFukusyo);
  return pay;
}

void WriteTanfuku1(const RaceInHand& race, PredictionState& state) { WritePickFile(kFirstPick, race, state); }
void WriteTanfuku2(const RaceInHand& race, PredictionState& state) { WritePickFile(kSecondPick, race, state); }

}  // namespace kov
