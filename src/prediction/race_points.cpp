#include "prediction/race_points.h"

#include <utility>

#include "common/files/app_folder.h"
#include "common/files/replaced_file.h"
#include "records/working_files.h"
#include "prediction/kaime_csv.h"
#include "prediction/kaime_files.h"
#include "prediction/pair_trio_scoring.h"

namespace kov {
namespace {

class RaceFiles {
 public:
  RaceFiles(const RaceInHand& race, const PredictionState& state, const RacePartFailed& failed)
      : key_(race.key.Text()), codes_(state.Codes), failed_(failed) {}
  const std::string& Key() const { return key_; }

  // Replaces `relative` with `text`; a failure is reported and passed over.
  void Write(const std::string& relative, const std::string& text) const {
    try {
      ReplaceWhole(AppFile(relative), text);
    } catch (const std::exception& e) {
      failed_(relative, e);
    }
  }
  void WriteKaime(std::string_view suffix, const std::string& text) const {
    Write("KAIME/" + key_ + std::string(suffix), text);
  }
  void WritePointSort(PointSortKind kind, const std::vector<std::string>& codes, const std::vector<float>& scores,
                      int count) const {
    WriteKaime(PointSortSuffix(kind), PointSortText(kind, key_, codes, scores, count));
  }
  void WriteCsv(BetCsvKind kind, const std::vector<std::string>& points, int count) const {
    std::string relative;
    try {
      relative = BetCsvPath(RuleOf(kind).folder, key_, codes_);
    } catch (const std::exception& e) {
      failed_(std::string(RuleOf(kind).folder) + "/" + key_, e);
      return;
    }
    Write(relative, BetCsvText(kind, key_, points, count));
  }

 private:
  std::string key_;
  const CodeTable& codes_;
  const RacePartFailed& failed_;
};

SortFileHorse SortHorse(const PredictionState& s, int j) {
  auto at = [j](const std::vector<std::string>& v) -> const std::string& { return v.at(static_cast<std::size_t>(j)); };
  SortFileHorse h;
  h.number = j;
  h.wakuban = at(s.Wakuban);
  // The rank table holds horse numbers up to 18; a number beyond has no rank.
  h.yoso_juni = static_cast<std::size_t>(j) < s.YosoJuni.size() ? s.YosoJuni[static_cast<std::size_t>(j)] : "  ";
  h.sex_name = at(s.SexName);
  h.barei = at(s.Barei);
  h.bamei = at(s.Bamei);
  h.futan = at(s.Futan);
  for (std::size_t f = 0; f < h.shinraido.size(); ++f) h.shinraido[f] = at(s.Shinraido[f]);
  h.kishu_name = at(s.KishuName);
  h.chokyo_name = at(s.ChokyoName);
  h.suitei_time = at(s.SuiteiTime);
  h.suitei_agari = at(s.SuiteiAgari);
  h.suitei_jisoku = s.SuiteiJisoku.at(static_cast<std::size_t>(j));
  return h;
}

// Steps 1 and 2: one line per horse number, so the race display finds horse j
// on line j.
void WriteSortFiles(PredictionState& state, const RaceFiles& files) {
  std::string race_sort, lup_sort;
  for (int j = 1; j <= state.Tousu; ++j) {
    SortFileHorse horse = SortHorse(state, j);
    race_sort += RaceSortLine(horse);
    lup_sort += LupSortLine(horse);
  }
  files.WriteKaime("SORT.dat", race_sort);
  files.WriteKaime("LUPSORT.dat", lup_sort);
}

void AddRawLines(std::string& raw, const std::string& key, const ScoredPoints& points, bool trios) {
  for (int p = 1; p <= points.count; ++p) {
    std::size_t i = static_cast<std::size_t>(p);
    raw += trios ? RawTrioLine(key, points.codes[i], points.score[i], points.gousei_sum[i], points.zansa_sum[i])
                 : RawPairLine(key, points.codes[i], points.score[i], points.gousei_sum[i], points.zansa_sum[i]);
  }
}

void ScorePairs(PredictionState& state, const RaceFiles& files) {
  ScoredPoints pairs = GeneratePairs(state.Tousu, state.GouseiJisoku, state.ZansaHeikin);
  AddRawLines(state.KaimeRawLines, files.Key(), pairs, false);
  SortByScore(pairs);
  state.UmarenPointCount = pairs.count;
  state.UmatanPoints = std::move(pairs.codes);
  state.PairScore = std::move(pairs.score);
  state.UmarenPoints = state.UmatanPoints;
  const int n = state.UmarenPointCount;
  files.WritePointSort(PointSortKind::kUmaren, state.UmarenPoints, state.PairScore, n);
  files.WriteCsv(BetCsvKind::kUmaren, state.UmarenPoints, n);
  files.WriteCsv(BetCsvKind::kWide, state.UmarenPoints, n);
  OrderPairsBySpeed(state.UmatanPoints, n, state.SuiteiJisoku);
  files.WritePointSort(PointSortKind::kUmatan, state.UmatanPoints, state.PairScore, n);
  files.WriteCsv(BetCsvKind::kUmatan, state.UmatanPoints, n);
}

void ScoreTrios(PredictionState& state, const RaceFiles& files) {
  ScoredPoints trios = GenerateTrios(state.Tousu, state.GouseiJisoku, state.ZansaHeikin);
  AddRawLines(state.KaimeRawLines, files.Key(), trios, true);
  SortByScore(trios);
  state.SanpukuPointCount = trios.count;
  state.SantanPoints = std::move(trios.codes);
  state.TrioScore = std::move(trios.score);
  state.SanpukuPoints = state.SantanPoints;
  const int n = state.SanpukuPointCount;
  files.WritePointSort(PointSortKind::kSanrenpuku, state.SanpukuPoints, state.TrioScore, n);
  files.WriteCsv(BetCsvKind::kSanrenpuku, state.SanpukuPoints, n);
  for (int k = 1; k <= n; ++k) {
    std::string& point = state.SantanPoints[static_cast<std::size_t>(k)];
    const auto ordered = OrderTrioBySpeed(point, state.SuiteiJisoku);
    point = ordered[0] + ordered[1] + ordered[2];
  }
  files.WritePointSort(PointSortKind::kSanrentan, state.SantanPoints, state.TrioScore, n);
  files.WriteCsv(BetCsvKind::kSanrentan, state.SantanPoints, n);
}

}  // namespace

void ScoreRacePoints(const RaceInHand& race, PredictionState& state, const RacePartFailed& failed) {
  RaceFiles files(race, state, failed);
  WriteSortFiles(state, files);
  ScorePairs(state, files);
  ScoreTrios(state, files);
}

}  // namespace kov
