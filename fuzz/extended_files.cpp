// The extended records of one runner over any file content, and what reads
// them: the speed pass of ⑤, the prediction's runner-file build (⑥) and the
// past-runs viewer. The input is cut into the extended file of the horse
// 2016100024 and the statistics tables the speed pass reads (this week's horse
// and dam subsets, sires, jockeys, trainers, dams and foals).
//
// The checked read keeps records only from a whole, clean file; records that
// pass it and go through the speed pass come out as records the checked read
// still takes (same count, finite figures, the run's identity unchanged), so
// that ⑤ never writes a file ⑥ refuses.
#include <cstdint>
#include <string>
#include <vector>

#include "extended/speed_figures.h"
#include "extended/statistics_tables.h"
#include "extended/window_model_sets.h"
#include "prediction/runner_file_build.h"
#include "records/kakudai_kouzoutai.h"
#include "records/race_horse_record.h"
#include "records/working_files.h"
#include "support/fuzz_folder.h"
#include "viewers/kakoso_content.h"

namespace {

constexpr const char* kId = "2016100024";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kov;
  using fuzz::Require;
  fuzz::FreshAppFolder();
  const auto parts = fuzz::Parts(fuzz::AsText(data, size), 7);
  const std::string ex_file = std::string(wf::kUmagotoExFolder) + "/" + kId + "EX.dat";
  const char* const tables[] = {kKyosobaThisWeekFile, kStallionFile,     kHahaumaThisWeekFile,
                                kKishuSeiseiFile,     kChokyoSeiseiFile, kHnskFile};
  fuzz::WriteAppFile(ex_file, parts[0]);
  for (std::size_t i = 1; i < parts.size(); ++i) fuzz::WriteAppFile(tables[i - 1], parts[i]);
  const std::string before(parts[0]);

  // The models stay empty: every category reads as none, weights as 0.
  static const WindowModelSets models;
  const CheckedKakudaiFile checked = ReadCheckedKakudaiFile(KakudaiKouzoutaiFilePath(kId), ex_file);
  if (checked.problems.empty())
    Require(before.size() % kKakudaiLength == 0 && checked.records.size() == before.size() / kKakudaiLength,
            "a clean extended file read as other records");
  else
    Require(checked.records.empty(), "records kept from a damaged extended file");

  if (!checked.records.empty()) {
    SpeedFigureCalculator speed(models, {});
    std::vector<KakudaiKouzoutai> records = checked.records;
    if (speed.ComputeHorse(kId, records)) {
      Require(records.size() == checked.records.size(), "the speed pass changed the number of records");
      for (std::size_t k = 0; k < records.size(); ++k)
        Require(records[k].Get(kakudai::RecordHead) == checked.records[k].Get(kakudai::RecordHead) &&
                    records[k].Get(kakudai::RaceId16) == checked.records[k].Get(kakudai::RaceId16) &&
                    records[k].Get(kakudai::KettoNum) == checked.records[k].Get(kakudai::KettoNum),
                "the speed pass changed a run's identity");
      WriteKakudaiKouzoutaiFile(KakudaiKouzoutaiFilePath(kId), records);
      const CheckedKakudaiFile again = ReadCheckedKakudaiFile(KakudaiKouzoutaiFilePath(kId), ex_file);
      if (!again.problems.empty()) fuzz::Fail("the speed pass made records the prediction refuses: " + again.problems.front());
    }
  }

  // The runner-file build folds the records into this week's runner record.
  RaceHorseRecord runner;
  runner.Set(runner::KettoNum, 0, kId);
  runner.Set(runner::Umaban, 0, "01");
  const CheckedKakudaiFile read = ReadRunnerExtendedFile(runner);
  if (!read.records.empty()) {
    FoldExtendedRecords(runner, read.records);
    Require(runner.Image().size() == kRaceHorseLength, "a folded runner record changed its length");
    static CodeTable codes;
    RunnerWeatherGoing(codes, runner);
  }

  // The past-runs viewer shows whatever it can read, one column per run.
  const KakosoContent shown = BuildKakosoContent(std::string("馬名") + kId + "EX.dat");
  Require(shown.cells.Rows() == kKakosoRows, "the past-runs grid changed its rows");
  BuildSpeedFigures({kId}, models, {});
  fuzz::CheckFolderAfterStep();
  return 0;
}
