#include "prediction/runner_file_build.h"

#include <algorithm>
#include <stdexcept>

#include "common/text/calendar_date.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "records/working_files.h"
#include "prediction/prediction_state.h"

namespace kov {
namespace {

// Slot fields copied from every extended record used: runner field, extended offset.
struct SlotCopy {
  runner::SlotField field;
  std::size_t from;
};
const SlotCopy kSlotCopies[] = {
    {runner::RaceId16, 11},     {runner::Wakuban, 27},     {runner::Umaban, 28},
    {runner::KettoNum, 30},     {runner::KishuName, 1023}, {runner::ChokyoName, 837},
    {runner::Kyori, 1137},      {runner::TrackCD, 1145},   {runner::TorokuTosu, 1321},
    {runner::NyusenJuni, 1049}, {runner::KakuteiJuni, 1051}, {runner::SohaTime, 1055},
    {runner::TanshoOdds, 1076}, {runner::TanshoNinki, 1080}, {runner::Kohan3F, 1107},
    {runner::Going, 1327},
};

// Fields kept once, from the last extended record: runner field, extended offset.
struct OnceCopy {
  ByteField field;
  std::size_t from;
};
const OnceCopy kOnceCopies[] = {
    {runner::SireName, 344},    {runner::BreederName, 242}, {runner::SexCD, 827},
    {runner::HassoTime, 1313},  {runner::Futanjuryou, 975}, {runner::Bataijuu, 1041},
    {runner::ZogenFugo, 1044},  {runner::ZogenSa, 1045},    {runner::IjoKubun, 1048},
};

// Numeric tables copied whole from every extended record used: the runner
// table (offset, stride per slot), its items, and the extended offset.
struct TableCopy {
  std::size_t offset;
  std::size_t stride;
  std::size_t items;
  std::size_t from;
};
const TableCopy kTableCopies[] = {
    {runner::kAgariFWOffset, 4 * runner::kFWItemCount, runner::kFWItemCount, kakudai::kAgariFWOffset},
    {runner::kPaceFWOffset, 4 * runner::kFWItemCount, runner::kFWItemCount, kakudai::kPaceFWOffset},
    {runner::kSpeedSinglesOffset, 4 * runner::kSpeedSingleCount, runner::kSpeedSingleCount,
     kakudai::kSpeedSinglesOffset},
};

// Sample counts 1..5 are the speed figures 6, 8, 9, 10 and 7.
constexpr std::size_t kSampleCountFigures[5] = {6, 8, 9, 10, 7};

void Copy(RaceHorseRecord& runner, ByteField dest, const KakudaiKouzoutai& ex, std::size_t from) {
  CopyFieldBytes(runner.MutableImage(), dest, std::string_view(ex.Image()).substr(from, dest.width));
}

}  // namespace

std::map<std::string, RaceEntryImages> GatherEntryImages(const std::vector<SeRecord>& se_records,
                                                         const std::vector<std::string>& race_keys,
                                                         std::vector<RunnerBuildNote>& notes) {
  std::map<std::string, RaceEntryImages> races;
  for (const std::string& key : race_keys) races.emplace(key, RaceEntryImages{});
  // The week's file holds earlier races' entries too: a record's race is
  // told from its race id's bytes, and only a record of a race of the list
  // is parsed, one set of fields keeping its room.
  SeFields se;
  std::string key;
  for (const SeRecord& image : se_records) {
    const std::string_view id = std::string_view(image).substr(0, kRaceIdInRecord.offset + kRaceIdInRecord.width)
                                    .substr(std::min(image.size(), kRaceIdInRecord.offset));
    // Year and MonthDay, JyoCD, RaceNum: the race key (RaceKey).
    key.assign(id.substr(0, 10)).append(id.substr(std::min<std::size_t>(id.size(), 14)));
    auto race = races.find(key);
    if (race == races.end()) continue;
    ParseSeHead(image, se);
    const bool numeric = IsNumeric(se.Umaban);
    const double number = numeric ? Val(se.Umaban) : 0;
    if (!numeric || number < 1 || number > kHighestHorseNumber || number != static_cast<int>(number)) {
      notes.push_back({race->first, "馬番 \"" + DecodeCp932(se.Umaban) + "\" の出走馬 " + DecodeCp932(se.KettoNum) +
                                        " を飛ばしました"});
      continue;
    }
    RaceEntryImages& images = race->second;
    const auto j = static_cast<std::size_t>(number);
    if (images.size() < j) images.resize(j, nullptr);
    images[j - 1] = &image;
  }
  return races;
}

RaceRunners EntryRecords(const RaceEntryImages& images) {
  RaceRunners runners(images.size());
  SeFields se;
  for (std::size_t j = 1; j <= images.size(); ++j) {
    if (!images[j - 1]) continue;
    const SeRecord& image = *images[j - 1];
    ParseSeHead(image, se);
    RaceHorseRecord& record = runners[j - 1];
    // The entry's own race in slot 0 even when no extended record follows, so
    // that every runner record tells which race it belongs to.
    record.Set(runner::RaceId16, 0, se.RaceId16.Text());
    record.Set(runner::Wakuban, 0, se.Wakuban);
    record.Set(runner::Umaban, 0, se.Umaban);
    record.Set(runner::KettoNum, 0, se.KettoNum);
    record.Set(runner::Bamei, image.size() > se_at::Bamei.offset ? FieldBytes(image, se_at::Bamei) : "");
    record.Set(runner::CrLf, "\r\n");
  }
  return runners;
}

std::map<std::string, RaceRunners> GatherEntries(const std::vector<SeRecord>& se_records,
                                                 const std::vector<std::string>& race_keys,
                                                 std::vector<RunnerBuildNote>& notes) {
  std::map<std::string, RaceRunners> races;
  for (const auto& [key, images] : GatherEntryImages(se_records, race_keys, notes))
    races.emplace(key, EntryRecords(images));
  return races;
}

void FoldExtendedRecords(RaceHorseRecord& runner, const std::vector<KakudaiKouzoutai>& extended) {
  const std::size_t n = extended.size();
  for (std::size_t k = n; k >= 1 && n - k < kUsedExtendedRecords; --k) {
    const KakudaiKouzoutai& ex = extended[k - 1];
    const std::size_t slot = n - k;
    for (const SlotCopy& c : kSlotCopies) Copy(runner, c.field.At(slot), ex, c.from);
    // The singles go over as their bytes: the first 24 weights of each kind
    // and the 20 speed singles, each table's items side by side in both.
    for (const TableCopy& t : kTableCopies)
      Copy(runner, {t.offset + t.stride * slot, 4 * t.items}, ex, t.from);
    if (k == n) {
      for (const OnceCopy& c : kOnceCopies) Copy(runner, c.field, ex, c.from);
      for (std::size_t c = 0; c < 5; ++c)
        Copy(runner, runner::SampleCount(c + 1), ex, kakudai::SpeedFigure(kSampleCountFigures[c]).offset);
      // Age in the race's year; without a birth year the age stays unwritten.
      const std::string_view race_year = ex.Get(kakudai::Year);
      const std::string_view birth_year = FieldBytes(ex.Get(kakudai::BirthDate), date_part::Year);
      if (IsNumeric(race_year) && IsNumeric(birth_year)) {
        const long long age = WholePart(Val(race_year)) + 100 - WholePart(Val(birth_year));
        runner.Set(runner::Barei, RightChars(IntText(age), 2));
      }
    }
  }
  SetSingleAt(runner.MutableImage(), runner::kZansaMeanOffset, 0.0f);
}

CheckedKakudaiFile ReadRunnerExtendedFile(const RaceHorseRecord& runner) {
  const std::string_view id = runner.Get(runner::KettoNum, 0);
  if (id.find('\0') != std::string_view::npos || id.find_first_not_of(' ') == std::string_view::npos)
    throw std::invalid_argument("血統登録番号がありません");
  const std::string name = std::string(wf::kUmagotoExFolder) + "/" + std::string(id) + "EX.dat";
  return ReadCheckedKakudaiFile(KakudaiKouzoutaiFilePath(CheckedIdPart(id, kKettoNumWidth)), name);
}

std::string RunnerWeatherGoing(const CodeTable& codes, const RaceHorseRecord& runner) {
  const std::string going = StateField(runner.Get(runner::Going, 0));
  const std::string track = StateField(runner.Get(runner::TrackCD, 0));
  const bool dirt = track >= "23" && track <= "49";
  return EncodeCp932(LookupCodeTable(codes, "2011", going.substr(0, 1), 2)) +
         EncodeCp932(LookupCodeTable(codes, "2010", going.substr(dirt ? 2 : 1, 1), 2));
}


}  // namespace kov
