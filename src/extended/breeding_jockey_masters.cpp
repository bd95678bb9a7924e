#include "extended/breeding_jockey_masters.h"

#include <filesystem>
#include <functional>
#include <optional>

#include "common/files/app_folder.h"
#include "common/files/checked_records.h"
#include "extended/package_file.h"

namespace kov {
namespace {

// Calls `row` with each record of a fixed-length file that has the record
// kind `kind` and ends in CR LF; false when the file is missing. Records that
// fail, a cut tail and a file that cannot be read are told in `status` as damage.
bool ForEachRecord(std::string_view relative, std::size_t length, std::string_view kind, LoadStatus& status,
                   const std::function<void(std::string_view)>& row) {
  std::string bytes;
  std::optional<std::filesystem::path> path = FindPackageFile(relative);
  if (!path) return false;
  // There but unreadable: damage, never a missing file that the step may do without.
  if (const std::string why = ReadWholeFileOrReason(*path, bytes); !why.empty()) {
    status.AddDamage(UnreadableText(AppFile(relative), why) + "。");
    return true;
  }
  CheckedRecords checked = CheckRecords(bytes, AppFile(relative), RecordForm{length, kind, true, {}});
  for (std::string& problem : checked.problems) status.AddDamage(std::move(problem));
  for (const std::string& record : checked.records) row(record);
  return true;
}

std::string Field(std::string_view record, ByteField field) { return std::string(FieldBytes(record, field)); }

}  // namespace

LoadStatus HnMasterTable::Load() {
  LoadStatus status;
  rows_.clear();
  last_row_.clear();
  bool found = ForEachRecord(kHnMasterFile, kHnRecordLength, "HN", status, [&](std::string_view r) {
    rows_.push_back(HnRow{Field(r, hn_at::HanshokuNum), Field(r, hn_at::BirthYear), Field(r, hn_at::Sanchi)});
    last_row_[rows_.back().HanshokuNum] = rows_.size() - 1;
  });
  if (!found) status.Add(AppFile(kHnMasterFile) + " がありません。繁殖馬の情報は「不明」になります。");
  return status;
}

const HnRow* HnMasterTable::FindLast(std::string_view hanshoku_num) const {
  auto it = last_row_.find(std::string(hanshoku_num));
  return it == last_row_.end() ? nullptr : &rows_[it->second];
}

LoadStatus JockeyMasterTable::Load() {
  LoadStatus status;
  rows_.clear();
  last_row_.clear();
  auto add = [&](std::string_view r) {
    rows_.push_back(KsRow{Field(r, ks_at::KishuCode), Field(r, ks_at::KishuBirthDate), Field(r, ks_at::KishuShotaiChiku),
                          Field(r, ks_at::KishuSexCD), Field(r, ks_at::KishuShikakuCD)});
    last_row_[rows_.back().KishuCode] = rows_.size() - 1;
  };
  ForEachRecord(kKsThisWeekFile, kKsRecordLength, "KS", status, add);  // missing: no jockey of this week
  week_rows_ = rows_.size();
  if (!ForEachRecord(kKsMasterFile, kKsRecordLength, "KS", status, add))
    status.Add(AppFile(kKsMasterFile) + " がありません。今週の騎手ファイルにない騎手の情報は空白になります。");
  return status;
}

const KsRow* JockeyMasterTable::FindLast(std::string_view kishu_code) const {
  auto it = last_row_.find(std::string(kishu_code));
  return it == last_row_.end() ? nullptr : &rows_[it->second];
}

}  // namespace kov
