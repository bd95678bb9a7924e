#include "extended/speed_figures.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "common/files/system_reason.h"
#include "common/text/numbers.h"
#include "extended/factor_coding.h"
#include "extended/factor_scoring.h"
#include "records/kakudai_kouzoutai.h"
#include "extended/speed_texts.h"
#include "records/statistics_layouts.h"
#include "extended/statistics_tables.h"

namespace kov {
namespace {

namespace kk = kakudai;

constexpr double kFirstComputedDate = 20110101;

// The coders' statistics tables, read once for the whole run.
struct LoadedStatistics {
  StatisticsTable kishu{kKishuSeiseiFile, SeisekiLayout()};
  StatisticsTable chokyo{kChokyoSeiseiFile, SeisekiLayout()};
  StatisticsTable kyosoba{kKyosobaThisWeekFile, KyosobaLayout()};
  StatisticsTable stallion{kStallionFile, BloodStatLayout()};

  LoadedStatistics() = default;
  explicit LoadedStatistics(CoderPackageTables&& package)
      : kishu(std::move(package.kishu.table)), chokyo(std::move(package.chokyo.table)),
        stallion(std::move(package.stallion.table)),
        handed_over(std::array<LoadStatus, 3>{std::move(package.kishu.status), std::move(package.chokyo.status),
                                              std::move(package.stallion.status)}) {}

  // Each table's status in the order above; only the week's subset is read when the others were handed over.
  LoadStatus Load() {
    LoadStatus status;
    if (handed_over) {
      status.Append((*handed_over)[0]);
      status.Append((*handed_over)[1]);
      status.Append(kyosoba.Load());
      status.Append((*handed_over)[2]);
      return status;
    }
    for (StatisticsTable* table : {&kishu, &chokyo, &kyosoba, &stallion}) status.Append(table->Load());
    return status;
  }
  CoderStatistics View() const { return {&kishu, &chokyo, &kyosoba, &stallion}; }

  std::optional<std::array<LoadStatus, 3>> handed_over;  // kishu, chokyo, stallion as read by the caller
};

// The scoring copies of the three surface models, made once for the whole run.
struct ScoringModels {
  RecordModelSet siba, dirt, shog;
  explicit ScoringModels(const WindowModelSets& sets) : siba(sets.Siba), dirt(sets.Dirt), shog(sets.Shog) {}
  const RecordModelSet& operator[](TrackSurface s) const {
    return s == TrackSurface::Siba ? siba : s == TrackSurface::Dirt ? dirt : shog;
  }
};

// Ids come from a list file; only a plain KettoNum may become part of a path.
bool IsPlainId(std::string_view id) {
  auto plain = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  return !id.empty() && id.size() <= 16 && std::all_of(id.begin(), id.end(), plain);
}

bool DateIsComputed(const KakudaiKouzoutai& r) { return Val(r.Get(kk::RaceDate)) >= kFirstComputedDate; }

bool CourseAndTrackAreComputed(const KakudaiKouzoutai& r) {
  return TextInRange(r.Get(kk::JyoCD), "01", "10") && TextInRange(r.Get(kk::TrackCD), "10", "59");
}

std::string CouldNotCompute(const std::string& id, const std::exception& e) {
  return id + "EX.dat を計算できませんでした: " + MessageOf(e);
}

void BlankSpeedsAndCodes(KakudaiKouzoutai& r) {
  for (std::size_t figure = 0; figure < 3; ++figure) r.SetSpeedFigure(figure, "");
  for (std::size_t k = 1; k <= 30; ++k) r.SetFactorCode(k, "");
}

class SpeedPass {
 public:
  SpeedPass(const WindowModelSets& window_sets, const ScoringModels& scoring, const CoderStatistics& statistics,
            std::shared_ptr<const SurfaceCategoryIndex> index, const SpeedFigureProgress& progress,
            SpeedFiguresReport& report)
      : window_sets_(window_sets), scoring_(scoring), statistics_(statistics), progress_(progress), report_(report) {
    prev_run_.index = std::move(index);
    prev_run_.indexed_sets = &window_sets;
  }

  void ComputeHorse(std::vector<KakudaiKouzoutai>& records) {
    const std::size_t n = records.size();
    const std::size_t start = n <= 3 ? 1 : n - 3;
    for (std::size_t j = start; j <= n; ++j) ComputeNewest(records, j);
    ProcessEvents();
    // The categories are stored as text and scored as the numbers that text reads as.
    categories_.resize(records.size());
    for (std::size_t n = 0; n < records.size(); ++n) categories_[n] = Categorize(records[n]);
    ProcessEvents();
    for (std::size_t n = 0; n < records.size(); ++n) Score(records[n], categories_[n]);
  }

 private:
  void ComputeNewest(std::vector<KakudaiKouzoutai>& records, std::size_t j) {
    KakudaiKouzoutai& r = records[j - 1];
    const bool date_met = DateIsComputed(r);
    if (date_met && CourseAndTrackAreComputed(r)) {
      if (PaceHasNoTime(r)) ++report_.pace_without_time;
      r.SetSpeedFigure(0, AgariSpeed(r));
      r.SetSpeedFigure(1, PaceSpeed(r));
      r.SetSpeedFigure(2, SohaSpeed(r));
      // Each code is stored before the next coder runs: coders read the file as it stands.
      for (std::size_t k = 1; k <= 30; ++k) {
        FactorCoderContext ctx{records, j, statistics_, window_sets_, prev_run_};
        std::string code = FactorCode(k, ctx);
        records[j - 1].SetFactorCode(k, code);
      }
    } else {
      BlankSpeedsAndCodes(r);
    }
    if (date_met && progress_.records) progress_.records(static_cast<int>(j * 100 / records.size()));
  }

  using Categories = std::optional<std::array<int, kFactorCount + 1>>;

  Categories Categorize(KakudaiKouzoutai& r) const {
    Categories categories;
    if (std::optional<TrackSurface> surface = ModelSurfaceOf(r)) categories = CategorizeFactors(scoring_[*surface], r);
    StoreCategoryIndexes(r, categories);
    return categories;
  }

  void Score(KakudaiKouzoutai& r, const Categories& categories) const {
    std::optional<TrackSurface> surface = ModelSurfaceOf(r);
    if (surface)
      ScoreFactorWeights(scoring_[*surface], r, *categories);
    else
      ClearScoreOutsideModel(r);
  }

  void ProcessEvents() const {
    if (progress_.process_events) progress_.process_events();
  }

  const WindowModelSets& window_sets_;
  const ScoringModels& scoring_;
  const CoderStatistics& statistics_;
  const SpeedFigureProgress& progress_;
  SpeedFiguresReport& report_;
  PrevRunLookups prev_run_;  // the coders' working values, kept from record to record as the window keeps them
  std::vector<Categories> categories_;  // of the horse being computed
};

}  // namespace

struct SpeedFigureModels {
  const ScoringModels scoring;
  const std::shared_ptr<const SurfaceCategoryIndex> index;
  explicit SpeedFigureModels(const WindowModelSets& sets)
      : scoring(sets), index(std::make_shared<const SurfaceCategoryIndex>(sets)) {}
};

std::shared_ptr<const SpeedFigureModels> PrepareSpeedFigureModels(const WindowModelSets& window_sets) {
  return std::make_shared<const SpeedFigureModels>(window_sets);
}

// What every horse's computation reads and none changes, read once per run.
struct SpeedFigureCalculator::Tables {
  const WindowModelSets& window_sets;
  LoadedStatistics statistics;
  const CoderStatistics view;
  const std::shared_ptr<const SpeedFigureModels> models;
  LoadStatus load;

  explicit Tables(const WindowModelSets& sets)
      : window_sets(sets), view(statistics.View()), models(PrepareSpeedFigureModels(sets)), load(statistics.Load()) {}
  Tables(const WindowModelSets& sets, CoderPackageTables&& package)
      : window_sets(sets), statistics(std::move(package)), view(statistics.View()),
        models(package.models ? package.models : PrepareSpeedFigureModels(sets)), load(statistics.Load()) {}
};

struct SpeedFigureCalculator::State {
  const std::shared_ptr<const Tables> tables;
  SpeedFiguresReport report;
  const SpeedFigureProgress progress;
  SpeedPass pass;

  State(std::shared_ptr<const Tables> t, const SpeedFigureProgress& p)
      : tables(std::move(t)), progress(p),
        pass(tables->window_sets, tables->models->scoring, tables->view, tables->models->index, progress, report) {}
};

SpeedFigureCalculator::SpeedFigureCalculator(const WindowModelSets& window_sets, const SpeedFigureProgress& progress)
    : SpeedFigureCalculator(std::make_shared<const Tables>(window_sets), progress) {
  state_->report.notes.AddFailures(state_->tables->load.problems);
}

SpeedFigureCalculator::SpeedFigureCalculator(const WindowModelSets& window_sets, CoderPackageTables package,
                                             const SpeedFigureProgress& progress)
    : SpeedFigureCalculator(std::make_shared<const Tables>(window_sets, std::move(package)), progress) {
  state_->report.notes.AddFailures(state_->tables->load.problems);
}

SpeedFigureCalculator::SpeedFigureCalculator(std::shared_ptr<const Tables> tables, const SpeedFigureProgress& progress)
    : state_(std::make_unique<State>(std::move(tables), progress)) {}

std::unique_ptr<SpeedFigureCalculator> SpeedFigureCalculator::ForAnotherThread(
    const SpeedFigureProgress& progress) const {
  return std::unique_ptr<SpeedFigureCalculator>(new SpeedFigureCalculator(state_->tables, progress));
}

SpeedFigureCalculator::~SpeedFigureCalculator() = default;

bool SpeedFigureCalculator::ComputeHorse(const std::string& id, std::vector<KakudaiKouzoutai>& records) {
  if (!IsPlainId(id)) {
    state_->report.notes.Failure("番号 \"" + id + "\" は血統登録番号ではないため計算しませんでした。");
    return false;
  }
  if (records.empty()) return false;
  try {
    // Computed on a copy: a horse that fails keeps its records as assembled.
    std::vector<KakudaiKouzoutai> computed = records;
    state_->pass.ComputeHorse(computed);
    records.swap(computed);
    return true;
  } catch (const std::exception& e) {
    state_->report.notes.Failure(CouldNotCompute(id, e));
    return false;
  }
}

SpeedFiguresReport& SpeedFigureCalculator::Report() { return state_->report; }

SpeedFiguresReport BuildSpeedFigures(const std::vector<std::string>& week_ids, const WindowModelSets& window_sets,
                                     const SpeedFigureProgress& progress) {
  SpeedFigureCalculator calculator(window_sets, progress);
  SpeedFiguresReport& report = calculator.Report();

  const std::size_t count = week_ids.size();
  for (std::size_t h = 1; h <= count; ++h) {
    const std::string& id = week_ids[h - 1];
    try {
      std::vector<KakudaiKouzoutai> records;
      if (IsPlainId(id)) records = ReadKakudaiKouzoutaiFile(KakudaiKouzoutaiFilePath(id));
      if (calculator.ComputeHorse(id, records)) {
        WriteKakudaiKouzoutaiFile(KakudaiKouzoutaiFilePath(id), records);
        ++report.horses;
        report.records += records.size();
      }
    } catch (const std::exception& e) {
      report.notes.Failure(CouldNotCompute(id, e));
    }
    if (progress.process_events) progress.process_events();
    if (progress.horses) progress.horses(static_cast<int>(h * 100 / count));
  }
  return std::move(report);
}

}  // namespace kov
