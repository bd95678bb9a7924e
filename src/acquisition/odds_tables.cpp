#include "acquisition/odds_tables.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include "acquisition/jv_parse.h"
#include "acquisition/realtime_record_check.h"
#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "common/files/system_reason.h"
#include "common/files/jv_record_line_file.h"
#include "common/text/numbers.h"
#include "common/files/regular_file.h"
#include "common/files/replaced_file.h"
#include "records/race_keys.h"
#include "records/working_files.h"

namespace kov {

std::string KaimeOddsTable(std::string_view race_key, OddsBetType type) {
  std::string_view kind;
  switch (type) {
    case OddsBetType::kSanrentan: kind = "SANRENTANODDS.dat"; break;
    case OddsBetType::kSanrenpuku: kind = "SANRENODDS.dat"; break;
    case OddsBetType::kUmatan: kind = "UMATANODDS.dat"; break;
    case OddsBetType::kUmaren: kind = "UMARENODDS.dat"; break;
  }
  return std::string(wf::kKaimeFolder) + "/" + std::string(race_key) + std::string(kind);
}

std::string_view OddsLineFile(OddsBetType type, OddsSource source) {
  const bool real_time = source == OddsSource::kRealTime;
  switch (type) {
    case OddsBetType::kSanrentan: return real_time ? wf::kO6RealTime : wf::kO6ThisWeek;
    case OddsBetType::kSanrenpuku: return real_time ? wf::kO5RealTime : wf::kO5ThisWeek;
    case OddsBetType::kUmatan: return real_time ? wf::kO4RealTime : wf::kO4ThisWeek;
    case OddsBetType::kUmaren: return real_time ? wf::kO2RealTime : wf::kO2ThisWeek;
  }
  return {};
}

std::optional<float> OddsValue(std::string_view odds) {
  const bool one_repeated_mark =
      !odds.empty() && odds.find_first_not_of(odds.front()) == std::string_view::npos &&
      (odds.front() == '-' || odds.front() == '*' || odds.front() == ' ');
  if (one_repeated_mark) return 0.0f;
  if (!IsNumeric(odds)) return std::nullopt;
  const double number = Val(odds);
  if (number < 0) return std::nullopt;
  return static_cast<float>(number / 10.0);
}

std::string OddsTablesReport::NoticeText() const {
  if (notes.HasFailures() && tables_written == 0)
    return notes.OutcomeMessage("オッズ表は一つも作成できませんでした（前の内容のまま）。");
  if (notes.HasFailures())
    return notes.OutcomeMessage("オッズ表の一部を作成できませんでした（前の内容のまま）。ほかの" +
                                std::to_string(tables_written) + "個は作り直しました。");
  return notes.OutcomeMessage("オッズ表はすべて作り直しましたが、使わなかった行や0のままの組合せがあります。");
}

std::string OddsTablesReport::NoticeDetails() const { return notes.Details(); }

std::string OddsTablesReport::BoardText(const std::string& end_text) const {
  if (!notes.Failures().empty())
    return notes.EndText(end_text, kOddsFailureLead) + ": " + notes.Failures().front();
  if (NothingToRead()) return kOddsNothingToReadText;
  return notes.EndText(end_text, kOddsFailureLead);
}

namespace {

// The horse number in two characters of a combination: blanks or other text
// read as 0, as the combination's own number rule has it; nothing beyond 0..18.
std::optional<std::size_t> HorseNumber(std::string_view kumi, std::size_t offset) {
  std::string_view part = offset < kumi.size() ? kumi.substr(offset, 2) : std::string_view();
  const double number = RoundHalfEven(Val(part));
  if (number < 0 || number >= static_cast<double>(kHorseNumberCount)) return std::nullopt;
  return static_cast<std::size_t>(number);
}

// Fills a zeroed table from a record's combinations and writes it as the race's file.
class TableBuilder {
 public:
  TableBuilder(OddsBetType type, bool trio, OddsTablesReport& report)
      : type_(type), trio_(trio), report_(report), values_(trio ? kTrioTableLines : kPairTableLines) {}

  // The combinations of one record that were left at 0, for its notice.
  struct LeftAtZero {
    std::size_t beyond_18 = 0, no_number = 0;
    std::string first_example;  // UTF-8: the first combination left, with its odds
  };

  template <std::size_t N>
  LeftAtZero Build(const RaceId16& race, const std::array<OddsEntry, N>& entries) {
    std::fill(values_.begin(), values_.end(), 0.0f);
    LeftAtZero left;
    for (const OddsEntry& entry : entries) Store(entry, left);
    report_.entries_skipped += left.beyond_18 + left.no_number;
    Write(race);
    return left;
  }

 private:
  void Store(const OddsEntry& entry, LeftAtZero& left) {
    std::optional<std::size_t> first = HorseNumber(entry.Kumi, 0);
    std::optional<std::size_t> second = HorseNumber(entry.Kumi, 2);
    std::optional<std::size_t> third = trio_ ? HorseNumber(entry.Kumi, 4) : std::optional<std::size_t>(0);
    std::optional<float> value = OddsValue(entry.Odds);
    if (!first || !second || !third || !value) {
      ++(!first || !second || !third ? left.beyond_18 : left.no_number);
      if (left.first_example.empty())
        left.first_example = "組み合わせ「" + DecodeCp932(entry.Kumi) + "」オッズ「" + DecodeCp932(entry.Odds) + "」";
      return;
    }
    const std::size_t line = trio_ ? (*first * kHorseNumberCount + *second) * kHorseNumberCount + *third
                                   : *first * kHorseNumberCount + *second;
    values_[line] = *value;
  }

  void Write(const RaceId16& race) {
    const std::string key = RaceKey(race);
    std::string name;
    try {
      name = KaimeOddsTable(keys::RaceKey::Checked(key).Text(), type_);
      std::string text;
      text.reserve(values_.size() * 6);
      for (float value : values_) {
        text += SingleText(value);
        text += "\r\n";
      }
      ReplacedFile file(AppFile(name));
      file.Write(text);
      file.Commit();
      ++report_.tables_written;
    } catch (const std::exception& e) {
      report_.notes.Failure((name.empty() ? "レース「" + DecodeCp932(key) + "」のオッズ表" : name) +
                            " を作成できませんでした（" + ReasonOf(e) + "）");
    }
  }

  OddsBetType type_;
  bool trio_;
  OddsTablesReport& report_;
  std::vector<float> values_;
};

// "馬番が18を超える組み合わせ 1 件、オッズが数値でない組み合わせ 2 件".
std::string LeftAtZeroText(std::size_t beyond_18, std::size_t no_number) {
  std::string text;
  if (beyond_18 > 0) text += "馬番が18を超える組み合わせ " + IntText(static_cast<long long>(beyond_18)) + " 件";
  if (beyond_18 > 0 && no_number > 0) text += "、";
  if (no_number > 0) text += "オッズが数値でない組み合わせ " + IntText(static_cast<long long>(no_number)) + " 件";
  return text;
}

// One pass: every line of the bet type's line file that holds a record of the
// file's kind, parsed into `form`, gives one table.
template <class Form, class Parse, class Entries>
void BuildPass(OddsBetType type, bool trio, const RecordForm& delivered, OddsSource source, Parse parse,
               Entries entries_of, OddsTablesReport& report) {
  const std::string_view name = OddsLineFile(type, source);
  const std::string path = AppFile(name);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec) return;  // never fetched: no tables to build
  ++report.line_files_read;
  if (const std::string why = WhyNotARegularFile(path); !why.empty()) {
    report.notes.Failure(std::string(name) + " を読めませんでした（" + why + "）");
    return;
  }
  try {
    const RecordForm line_form = LineRecordForm(delivered);
    JvRecordLineReader lines(path);
    auto form = std::make_unique<Form>();  // the 3連単 form is large; one is reused
    TableBuilder builder(type, trio, report);
    std::string line;
    long long number = 0;
    while (lines.Next(line)) {
      ++number;
      if (line.empty()) continue;
      const std::string why = WhyNotAWholeRecord(line, line_form);
      if (!why.empty()) {
        report.notes.Notice(std::string(name) + " の " + IntText(number) + " 行目: " + why + "。読み飛ばしました。");
        continue;
      }
      parse(line, *form);
      const auto left = builder.Build(form->RaceId16, entries_of(*form));
      if (left.beyond_18 + left.no_number > 0)
        report.notes.Notice(RecordRaceNote(form->RaceId16, std::string(name) + " の " + IntText(number) + " 行目", "",
                                           LeftAtZeroText(left.beyond_18, left.no_number) + "（最初は" +
                                               left.first_example + "）を 0 のままにしました。"));
    }
  } catch (const std::exception& e) {
    report.notes.Failure(std::string(name) + " を読めませんでした（" + ReasonOf(e) + "）");
  }
}

}  // namespace

bool IsOddsTableName(std::string_view name) { return name.ends_with("ODDS.dat"); }

OddsTablesReport BuildOddsTables(OddsSource source) {
  OddsTablesReport report;
  std::error_code ignored;  // a folder that cannot be made shows as failures of the tables
  std::filesystem::create_directories(AppFile(wf::kKaimeFolder), ignored);
  RemoveLeftoverTemps(AppFile(wf::kKaimeFolder), IsOddsTableName);
  BuildPass<O6Fields>(OddsBetType::kSanrentan, true, O6DeliveredForm(), source, ParseO6,
                      [](const O6Fields& f) -> const auto& { return f.OddsSanrentan; }, report);
  BuildPass<O5Fields>(OddsBetType::kSanrenpuku, true, O5DeliveredForm(), source, ParseO5,
                      [](const O5Fields& f) -> const auto& { return f.OddsSanrenpuku; }, report);
  BuildPass<O4Fields>(OddsBetType::kUmatan, false, O4DeliveredForm(), source, ParseO4,
                      [](const O4Fields& f) -> const auto& { return f.OddsUmatan; }, report);
  BuildPass<O2Fields>(OddsBetType::kUmaren, false, O2DeliveredForm(), source, ParseO2,
                      [](const O2Fields& f) -> const auto& { return f.OddsUmaren; }, report);
  return report;
}

}  // namespace kov
