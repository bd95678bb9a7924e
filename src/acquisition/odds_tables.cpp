#include "acquisition/odds_tables.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include "acquisition/jv_parse.h"
#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "common/files/system_reason.h"
#include "common/files/jv_record_line_file.h"
#include "common/text/numbers.h"
#include "common/files/replaced_file.h"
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

namespace {

// How many lines of a list a message shows before it points to the details.
constexpr std::size_t kLinesShown = 5;

void AppendFirstLines(std::string& text, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size() && i < kLinesShown; ++i) text += "\n" + lines[i];
  if (lines.size() > kLinesShown)
    text += "\nほか " + IntText(static_cast<long long>(lines.size() - kLinesShown)) + " 件（すべて詳細に表示しています）";
}

}  // namespace

std::string OddsTablesFailedText(std::size_t failures) {
  return "オッズ表 " + IntText(static_cast<long long>(failures)) + " 件を作成できませんでした。";
}

std::string OddsTablesReport::NoticeText() const {
  std::string text = "オッズ表の作成で次の問題がありました。";
  if (!problems.empty()) {
    text += "\n\n" + IntText(static_cast<long long>(problems.size())) + " 件を作成できませんでした（前の内容のままです）。";
    AppendFirstLines(text, problems);
  }
  if (!skipped_lines.empty()) {
    text += "\n\n" + IntText(static_cast<long long>(skipped_lines.size())) +
            " 行はそのファイルの種類のレコードではないため読み飛ばしました。";
    AppendFirstLines(text, skipped_lines);
  }
  if (entries_skipped > 0)
    text += "\n\n馬番が18を超えるか、オッズが数値でない組み合わせ " + IntText(static_cast<long long>(entries_skipped)) +
            " 件は 0 のままにしました。";
  return text;
}

std::string OddsTablesReport::NoticeDetails() const {
  if (problems.size() <= kLinesShown && skipped_lines.size() <= kLinesShown) return {};
  std::string details;
  for (const std::string& line : problems) details += line + "\n";
  for (const std::string& line : skipped_lines) details += line + "\n";
  return details;
}

std::string OddsTablesReport::BoardText(const std::string& end_text) const {
  if (!problems.empty()) return OddsTablesFailedText(problems.size());
  if (NothingToRead()) return kOddsNothingToReadText;
  if (!skipped_lines.empty()) return kOddsSkippedLinesText;
  return end_text;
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

  template <std::size_t N>
  void Build(const RaceId16& race, const std::array<OddsEntry, N>& entries) {
    std::fill(values_.begin(), values_.end(), 0.0f);
    for (const OddsEntry& entry : entries) Store(entry);
    Write(race);
  }

 private:
  void Store(const OddsEntry& entry) {
    std::optional<std::size_t> first = HorseNumber(entry.Kumi, 0);
    std::optional<std::size_t> second = HorseNumber(entry.Kumi, 2);
    std::optional<std::size_t> third = trio_ ? HorseNumber(entry.Kumi, 4) : std::optional<std::size_t>(0);
    std::optional<float> value = OddsValue(entry.Odds);
    if (!first || !second || !third || !value) {
      ++report_.entries_skipped;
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
      name = KaimeOddsTable(CheckedIdPart(key, kRaceKeyWidth), type_);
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
      report_.problems.push_back((name.empty() ? "レース「" + DecodeCp932(key) + "」のオッズ表" : name) +
                                 " を作成できませんでした（" + ReasonOf(e) + "）");
    }
  }

  OddsBetType type_;
  bool trio_;
  OddsTablesReport& report_;
  std::vector<float> values_;
};

// Why a line is no record of the kind `kind` of `length` bytes (its line end
// not counted); empty when it is one.
std::string WhyNotARecord(std::string_view line, std::string_view kind, std::size_t length) {
  if (line.substr(0, 2) != kind)
    return "レコード種別が「" + DecodeCp932(line.substr(0, 2)) + "」で、" + std::string(kind) + " ではありません";
  if (line.size() != length)
    return "長さが " + IntText(static_cast<long long>(line.size())) + " バイトで、" + std::string(kind) + " のレコード（" +
           IntText(static_cast<long long>(length)) + " バイト）ではありません";
  return {};
}

// One pass: every line of the bet type's line file that holds a record of the
// file's kind, parsed into `form`, gives one table.
template <class Form, class Parse, class Entries>
void BuildPass(OddsBetType type, bool trio, std::string_view kind, std::size_t delivered_length,
               OddsSource source, Parse parse, Entries entries_of, OddsTablesReport& report) {
  const std::string_view name = OddsLineFile(type, source);
  const std::string path = AppFile(name);
  if (!std::filesystem::exists(path)) return;  // never fetched: no tables to build
  ++report.line_files_read;
  try {
    JvRecordLineReader lines(path);
    auto form = std::make_unique<Form>();  // the 3連単 form is large; one is reused
    TableBuilder builder(type, trio, report);
    std::string line;
    long long number = 0;
    while (lines.Next(line)) {
      ++number;
      if (line.empty()) continue;
      std::string why = WhyNotARecord(line, kind, delivered_length - 2);
      if (!why.empty()) {
        report.skipped_lines.push_back(std::string(name) + " の " + IntText(number) + " 行目: " + why + "。");
        continue;
      }
      parse(line, *form);
      builder.Build(form->RaceId16, entries_of(*form));
    }
  } catch (const std::exception& e) {
    report.problems.push_back(std::string(name) + " を読めませんでした（" + ReasonOf(e) + "）");
  }
}

}  // namespace

bool IsOddsTableName(std::string_view name) { return name.ends_with("ODDS.dat"); }

OddsTablesReport BuildOddsTables(OddsSource source) {
  OddsTablesReport report;
  std::error_code ignored;  // a folder that cannot be made shows as failures of the tables
  std::filesystem::create_directories(AppFile(wf::kKaimeFolder), ignored);
  RemoveLeftoverTemps(AppFile(wf::kKaimeFolder), IsOddsTableName);
  BuildPass<O6Fields>(OddsBetType::kSanrentan, true, "O6", kO6DeliveredLength, source, ParseO6,
                      [](const O6Fields& f) -> const auto& { return f.OddsSanrentan; }, report);
  BuildPass<O5Fields>(OddsBetType::kSanrenpuku, true, "O5", kO5DeliveredLength, source, ParseO5,
                      [](const O5Fields& f) -> const auto& { return f.OddsSanrenpuku; }, report);
  BuildPass<O4Fields>(OddsBetType::kUmatan, false, "O4", kO4DeliveredLength, source, ParseO4,
                      [](const O4Fields& f) -> const auto& { return f.OddsUmatan; }, report);
  BuildPass<O2Fields>(OddsBetType::kUmaren, false, "O2", kO2DeliveredLength, source, ParseO2,
                      [](const O2Fields& f) -> const auto& { return f.OddsUmaren; }, report);
  return report;
}

}  // namespace kov
