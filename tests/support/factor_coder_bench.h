#pragma once
// Hand-built extended records and a small coding bench for the factor coder
// tests: a horse's runs in memory, statistics tables written to a temporary
// package folder and loaded, and window models filled in memory.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extended/factor_coding.h"
#include "records/kakudai_kouzoutai.h"
#include "extended/statistics_tables.h"
#include "test_folder.h"

namespace kov::testing {

using RunFields = std::vector<std::pair<ByteField, std::string_view>>;  // values are literals

// A plain turf run at Niigata in 2020: every field a coder reads holds an
// ordinary value, so a test sets only the fields its case is about.
inline KakudaiKouzoutai MakeRun(RunFields fields = {}) {
  namespace f = kakudai;
  KakudaiKouzoutai run;
  const std::pair<ByteField, std::string_view> base[] = {
      {f::RecordHead, "SE720200724"}, {f::Year, "2020"},          {f::MonthDay, "0725"},
      {f::JyoCD, "05"},               {f::Kaiji, "02"},           {f::Nichiji, "03"},
      {f::RaceNum, "11"},             {f::Wakuban, "3"},          {f::Umaban, "05"},
      {f::KettoNum, "2016100001"},    {f::YobiCD, "1"},           {f::BirthDate, "20160401"},
      {f::Umakigo, "00"},             {f::SexCD, "1"},            {f::ChokyoCode, "01001"},
      {f::Futanjuryou, "550"},        {f::KishuCode, "05001"},    {f::KishuBirthDate, "19900101"},
      {f::MinaraiCD, "0"},            {f::Bataijuu, "480"},       {f::IjoKubun, "0"},
      {f::NyusenJuni, "03"},          {f::SohaTime, "1345"},      {f::ChakusaCD, "1  0  0  "},
      {f::TanshoOdds, "0035"},        {f::RunnerHonshokin, "00000000"}, {f::Kohan3F, "345"},
      {f::TimeDiff, "+003"},          {f::GradeCD, "C"},          {f::KigoCD, "A00"},
      {f::JokenCD, "000000000000701"}, {f::Kyori, "1600"},        {f::TrackCD, "11"},
      {f::TorokuTosu, "16"},          {f::ShibaBabaCD, "1"},      {f::DirtBabaCD, "0"},
  };
  for (const auto& [field, value] : base) run.Set(field, value);
  run.Set(kakudai::kPedigreeGroups[0].HanshokuNum(), "1110001234");
  for (const auto& [field, value] : fields) run.Set(field, value);
  return run;
}

// A fixed-length statistics record: key, then zero digits, CR LF; `fields`
// puts digit texts (right-aligned in their field's width) at their offsets.
inline std::string StatisticsRecordBytes(const RecordLayout& layout, std::string_view key,
                                         std::initializer_list<std::pair<std::size_t, long long>> fields = {}) {
  std::string r(layout.length - 2, '0');
  r.replace(0, key.size(), key);
  for (const auto& [offset, value] : fields) {
    const std::size_t width = layout.NumericWidthAt(offset);
    std::string digits = std::to_string(value);
    digits.insert(0, width - digits.size(), '0');
    r.replace(offset, width, digits);
  }
  return r + "\r\n";
}

// Everything a coder call needs, owned in one place.
struct CoderBench {
  explicit CoderBench(std::vector<KakudaiKouzoutai> runs = {}) : records(std::move(runs)) {}
  CoderBench(const CoderBench&) = delete;  // the statistics point into this bench
  CoderBench& operator=(const CoderBench&) = delete;

  // Writes the four tables the coders read (empty text: no file) and loads them.
  void Tables(const TempAppFolder& app, const std::string& kishu, const std::string& chokyo,
              const std::string& kyosoba, const std::string& stallion_bytes) {
    const std::pair<const char*, const std::string*> files[] = {{kKishuSeiseiFile, &kishu},
                                                                {kChokyoSeiseiFile, &chokyo},
                                                                {kKyosobaThisWeekFile, &kyosoba},
                                                                {kStallionFile, &stallion_bytes}};
    for (const auto& [name, bytes] : files)
      if (!bytes->empty()) app.Write(name, *bytes);
    kishu_seiseki.Load();
    chokyo_seiseki.Load();
    kyosoba_thisweek.Load();
    stallion.Load();
  }

  std::string Code(std::size_t item, std::size_t j) {
    FactorCoderContext ctx{records, j, statistics, model_sets, prev_run};
    return FactorCode(item, ctx);
  }
  // Code of the newest record.
  std::string Code(std::size_t item) { return Code(item, records.size()); }

  std::vector<KakudaiKouzoutai> records;
  StatisticsTable kishu_seiseki{kKishuSeiseiFile, SeisekiLayout()};
  StatisticsTable chokyo_seiseki{kChokyoSeiseiFile, SeisekiLayout()};
  StatisticsTable kyosoba_thisweek{kKyosobaThisWeekFile, KyosobaLayout()};
  StatisticsTable stallion{kStallionFile, BloodStatLayout()};
  CoderStatistics statistics{&kishu_seiseki, &chokyo_seiseki, &kyosoba_thisweek, &stallion};
  WindowModelSets model_sets;
  PrevRunLookups prev_run;
};

}  // namespace kov::testing
