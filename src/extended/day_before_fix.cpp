#include "extended/day_before_fix.h"

#include <filesystem>
#include <unordered_map>

#include "common/files/app_folder.h"
#include "common/files/checked_records.h"
#include "common/files/system_reason.h"
#include "common/text/fixed_field.h"
#include "common/files/id_list_file.h"
#include "records/jv_fields.h"
#include "common/text/numbers.h"
#include "common/files/replaced_file.h"
#include "records/working_files.h"
#include "extended/package_file.h"

namespace kov {
namespace {

// SeRecord fields the fix reads and sets.
constexpr ByteField kFutanjuryou{288, 3};
constexpr ByteField kFutanjuryouBefore{291, 3};
constexpr ByteField kKishuCode{296, 5};
constexpr ByteField kKishuCodeBefore{301, 5};
constexpr ByteField kKishuName{306, 8};
constexpr ByteField kKishuNameBefore{314, 8};
constexpr ByteField kBataijuu{324, 3};
constexpr ByteField kTimeDiff{531, 4};
// RaRecord and HrRecord fields.
constexpr ByteField kDataKubun{2, 1};
constexpr ByteField kTenkoCD{887, 1};
constexpr ByteField kShibaBabaCD{888, 1};
constexpr ByteField kDirtBabaCD{889, 1};

// Year MonthDay JyoCD RaceNum: the same offsets in RA and HR.
std::string RaceKeyOf(std::string_view image) {
  std::string key(image.substr(11, 4));
  key.append(image.substr(15, 4)).append(image.substr(19, 2)).append(image.substr(25, 2));
  return key;
}

// A field read as a number: the value of its leading digits (blanks skipped).
bool NumberIsZero(std::string_view image, ByteField f) { return Val(FieldBytes(image, f)) == 0; }

// Whole file; false when it is missing.
bool ReadIfPresent(const std::string& path, std::string& bytes) {
  bytes.clear();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  if (!ReadWholeFile(path, bytes)) throw std::runtime_error(path + " を読めません。");
  return true;
}

void SetRaceCodes(std::string& bytes, std::size_t record_start) {
  for (ByteField f : {kTenkoCD, kShibaBabaCD, kDirtBabaCD}) bytes[record_start + f.offset] = '1';
}

}  // namespace

void FixZenjitsuEntry(std::string& entry, const std::string* previous) {
  if (!NumberIsZero(entry, kKishuCodeBefore)) {
    CopyFieldBytes(entry, kKishuCode, FieldBytes(entry, kKishuCodeBefore));
    CopyFieldBytes(entry, kKishuName, FieldBytes(entry, kKishuNameBefore));
  }
  if (!NumberIsZero(entry, kFutanjuryouBefore)) CopyFieldBytes(entry, kFutanjuryou, FieldBytes(entry, kFutanjuryouBefore));
  SetFieldText(entry, kTimeDiff, "0000");
  if (previous)
    CopyFieldBytes(entry, kBataijuu, FieldBytes(*previous, kBataijuu));
  else
    SetFieldText(entry, kBataijuu, "440");
}

FixUmagotoReport FixZenjitsuUmagoto() {
  FixUmagotoReport report;
  RemoveLeftoverTemps(AppFile(wf::kUmagotoFolder), AnyTarget);
  const std::string list = AppFile(wf::kHorseIds);
  std::vector<std::string> ids;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(list, ec)) {
    report.list_missing = true;
    report.problems.push_back(list + " がありません。馬ごとのファイルは前日固定しませんでした。");
    return report;
  }
  try {
    ids = IdListFile::Read(list, list, report.problems);
  } catch (const std::exception& e) {
    report.list_missing = true;
    report.problems.push_back(list + " を読めません。" + MessageOf(e));
    return report;
  }
  report.horses = ids.size();
  std::string bytes;
  for (const std::string& id : ids) {
    try {
      const std::string path = AppFile(UmagotoFile(id));
      if (!ReadIfPresent(path, bytes)) continue;
      const std::size_t n = bytes.size() / kSeRecordLength;  // whole entries; a cut tail stays as it is
      if (n == 0) continue;
      std::string entry = bytes.substr((n - 1) * kSeRecordLength, kSeRecordLength);
      std::string previous;
      if (n >= 2) previous = bytes.substr((n - 2) * kSeRecordLength, kSeRecordLength);
      FixZenjitsuEntry(entry, n >= 2 ? &previous : nullptr);
      bytes.replace((n - 1) * kSeRecordLength, kSeRecordLength, entry);
      ReplacedFile out(path);
      out.Write(bytes);
      out.Commit();
      ++report.files_fixed;
    } catch (const std::invalid_argument&) {
      report.problems.push_back("ファイル名にできない馬番号 \"" + id + "\" は飛ばしました。");
    } catch (const std::exception& e) {
      report.problems.push_back(id + ": " + MessageOf(e));
    }
  }
  return report;
}

FixRaceReport FixZenjitsuRace(const std::function<void(int)>& progress) {
  FixRaceReport report;
  const std::string race_path = AppFile(wf::kRaSorted);
  RemoveLeftoverTempsOf({race_path, AppFile(wf::kRaceKeyList)});
  std::string races;
  try {
    ReadIfPresent(race_path, races);
  } catch (const std::exception& e) {
    report.race_file_missing = true;
    report.problems.push_back(MessageOf(e));
    return report;
  }
  const std::size_t r = RecordCountOf(races.size(), kRaRecordLength);
  if (r == 0) {
    report.race_file_missing = true;
    report.problems.push_back(race_path + " がないか空です。レースは前日固定しませんでした。");
    return report;
  }
  // The count rounds to the nearest record: a tail shorter than half a record
  // is not counted and keeps its bytes; a longer one counts, read as if filled
  // with NUL bytes. Either way the file keeps its length.
  const std::size_t file_length = races.size();
  if (races.size() < r * kRaRecordLength) races.resize(r * kRaRecordLength, '\0');
  report.results_mode = races[(r - 1) * kRaRecordLength + kDataKubun.offset] == '7';

  auto each_race = [&](auto&& fix) {
    for (std::size_t i = 0; i < r; ++i) {
      fix(i * kRaRecordLength);
      if (progress) progress(static_cast<int>((i + 1) * 100 / r));
    }
  };
  try {
    if (report.results_mode) {
      // Only payout records with their kind and digit keys become race keys:
      // the list names the races the prediction and its viewers look up.
      CheckedRecords payouts = ReadCheckedRecords(AppFile(wf::kHrThisWeek), wf::kHrThisWeek, HrRecordForm());
      for (std::string& problem : payouts.problems) report.problems.push_back(std::move(problem));
      std::unordered_map<std::string, std::size_t> paid;  // key -> payout records
      ReplacedFile keys(AppFile(wf::kRaceKeyList));
      for (const std::string& payout : payouts.records) {
        std::string key = RaceKeyOf(payout);
        keys.Write(IdListLine(key));
        ++paid[key];
      }
      each_race([&](std::size_t at) {
        if (paid.count(RaceKeyOf(std::string_view(races).substr(at, kRaRecordLength)))) {
          SetRaceCodes(races, at);
          ++report.races_fixed;
        }
      });
      ReplacedFile out(race_path);
      out.Write(std::string_view(races).substr(0, file_length));
      CommitTogether({&out, &keys});
      report.race_keys = payouts.records.size();
    } else {
      each_race([&](std::size_t at) {
        if (races[at + kDataKubun.offset] == '1') {
          SetRaceCodes(races, at);
          ++report.races_fixed;
        }
      });
      ReplacedFile out(race_path);
      out.Write(std::string_view(races).substr(0, file_length));
      out.Commit();
    }
    report.ran = true;
  } catch (const std::exception& e) {
    report.problems.push_back(MessageOf(e));
    report.races_fixed = 0;
    report.race_keys = 0;
  }
  return report;
}

}  // namespace kov
