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

// The race's files as PreparePoints forms them, in writing order.
class RaceFiles {
 public:
  RaceFiles(const RaceInHand& race, const PredictionState& state, std::vector<PreparedPoints::File>& files)
      : key_(race.key.Text()), codes_(state.Codes), files_(files) {}
  const std::string& Key() const { return key_; }

  void Write(std::string relative, std::string text) const {
    files_.push_back({std::move(relative), std::move(text), nullptr});
  }
  void WriteKaime(std::string_view suffix, std::string text) const {
    Write("KAIME/" + key_ + std::string(suffix), std::move(text));
  }
  void WritePointSort(PointSortKind kind, const std::vector<std::string>& codes, const std::vector<float>& scores,
                      int count) const {
    WriteKaime(PointSortSuffix(kind), PointSortText(kind, key_, codes, scores, count));
  }
  // A path that cannot be formed is the file's failure, told in its place.
  void WriteCsv(BetCsvKind kind, const std::vector<std::string>& points, int count) const {
    std::string relative;
    try {
      relative = BetCsvPath(RuleOf(kind).folder, key_, codes_);
    } catch (const std::exception&) {
      files_.push_back({std::string(RuleOf(kind).folder) + "/" + key_, "", std::current_exception()});
      return;
    }
    Write(std::move(relative), BetCsvText(kind, key_, points, count));
  }

 private:
  std::string key_;
  const CodeTable& codes_;
  std::vector<PreparedPoints::File>& files_;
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
void WriteSortFiles(const PredictionState& state, const RaceFiles& files) {
  std::string race_sort, lup_sort;
  for (int j = 1; j <= state.Tousu; ++j) {
    SortFileHorse horse = SortHorse(state, j);
    race_sort += RaceSortLine(horse);
    lup_sort += LupSortLine(horse);
  }
  files.WriteKaime("SORT.dat", std::move(race_sort));
  files.WriteKaime("LUPSORT.dat", std::move(lup_sort));
}

void AddRawLines(std::string& raw, const std::string& key, const ScoredPoints& points, bool trios) {
  for (int p = 1; p <= points.count; ++p) {
    std::size_t i = static_cast<std::size_t>(p);
    raw += trios ? RawTrioLine(key, points.codes[i], points.score[i], points.gousei_sum[i], points.zansa_sum[i])
                 : RawPairLine(key, points.codes[i], points.score[i], points.gousei_sum[i], points.zansa_sum[i]);
  }
}

void ScorePairs(const PredictionState& state, PreparedPoints& out, const RaceFiles& files) {
  ScoredPoints pairs = GeneratePairs(state.Tousu, state.GouseiJisoku, state.ZansaHeikin);
  AddRawLines(out.raw_lines, files.Key(), pairs, false);
  SortByScore(pairs);
  out.pair_count = pairs.count;
  out.umatan = std::move(pairs.codes);
  out.pair_score = std::move(pairs.score);
  out.umaren = out.umatan;
  const int n = out.pair_count;
  files.WritePointSort(PointSortKind::kUmaren, out.umaren, out.pair_score, n);
  files.WriteCsv(BetCsvKind::kUmaren, out.umaren, n);
  files.WriteCsv(BetCsvKind::kWide, out.umaren, n);
  OrderPairsBySpeed(out.umatan, n, state.SuiteiJisoku);
  files.WritePointSort(PointSortKind::kUmatan, out.umatan, out.pair_score, n);
  files.WriteCsv(BetCsvKind::kUmatan, out.umatan, n);
}

void ScoreTrios(const PredictionState& state, PreparedPoints& out, const RaceFiles& files) {
  ScoredPoints trios = GenerateTrios(state.Tousu, state.GouseiJisoku, state.ZansaHeikin);
  AddRawLines(out.raw_lines, files.Key(), trios, true);
  SortByScore(trios);
  out.trio_count = trios.count;
  out.santan = std::move(trios.codes);
  out.trio_score = std::move(trios.score);
  out.sanpuku = out.santan;
  const int n = out.trio_count;
  files.WritePointSort(PointSortKind::kSanrenpuku, out.sanpuku, out.trio_score, n);
  files.WriteCsv(BetCsvKind::kSanrenpuku, out.sanpuku, n);
  for (int k = 1; k <= n; ++k) {
    std::string& point = out.santan[static_cast<std::size_t>(k)];
    const auto ordered = OrderTrioBySpeed(point, state.SuiteiJisoku);
    point = ordered[0] + ordered[1] + ordered[2];
  }
  files.WritePointSort(PointSortKind::kSanrentan, out.santan, out.trio_score, n);
  files.WriteCsv(BetCsvKind::kSanrentan, out.santan, n);
}

}  // namespace

PreparedPoints PreparePoints(const RaceInHand& race, const PredictionState& state) {
  PreparedPoints out;
  RaceFiles files(race, state, out.files);
  WriteSortFiles(state, files);
  ScorePairs(state, out, files);
  ScoreTrios(state, out, files);
  return out;
}

namespace {

// Each point list of `points` with the state's list it becomes, and the counts set.
template <class Points, class Op>
void EachPointList(Points& points, PredictionState& state, Op op) {
  state.UmarenPointCount = points.pair_count;
  state.SanpukuPointCount = points.trio_count;
  op(points.umaren, state.UmarenPoints);
  op(points.umatan, state.UmatanPoints);
  op(points.pair_score, state.PairScore);
  op(points.sanpuku, state.SanpukuPoints);
  op(points.santan, state.SantanPoints);
  op(points.trio_score, state.TrioScore);
}

}  // namespace

void SetPointLists(const PreparedPoints& points, PredictionState& state) {
  EachPointList(points, state, [](const auto& list, auto& to) { to = list; });
}

void PutPoints(PreparedPoints& points, PredictionState& state, const RacePartFailed& failed) {
  state.KaimeRawLines += points.raw_lines;
  // The state's earlier lists go to `points`, freed with it (on another thread, when it was prepared ahead).
  EachPointList(points, state, [](auto& list, auto& to) { std::swap(list, to); });
  for (PreparedPoints::File& file : points.files) {
    try {
      if (file.failure) std::rethrow_exception(file.failure);
      ReplaceWhole(AppFile(file.relative), std::move(file.bytes));
    } catch (const std::exception& e) {
      failed(file.relative, e);
    }
  }
}

void ScoreRacePoints(const RaceInHand& race, PredictionState& state, const RacePartFailed& failed) {
  PreparedPoints points = PreparePoints(race, state);
  PutPoints(points, state, failed);
}

}  // namespace kov
