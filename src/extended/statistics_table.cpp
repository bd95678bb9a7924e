#include "extended/statistics_table.h"

#include <algorithm>
#include <stdexcept>

#include "common/files/checked_records.h"

#include "common/files/app_folder.h"
#include "common/files/staged_outputs.h"
#include "common/text/numbers.h"
#include "extended/package_file.h"

namespace kov {
namespace {

// A numeric field as the package writes it: digits, blank-padded on the left,
// or all blank (read as 0).
bool IsNumberField(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  return first == std::string_view::npos || AllDigits(field.substr(first));
}

}  // namespace

double StatisticsRecord::Num(std::size_t offset) const {
  std::size_t width = layout_->NumericWidthAt(offset);
  return Val(std::string_view(bytes_).substr(std::min(offset, bytes_.size()), width));
}

LoadStatus StatisticsTable::Load() {
  LoadStatus status;
  bytes_.clear();
  first_record_.clear();
  count_ = 0;
  missing_ = true;
  std::optional<std::filesystem::path> path = FindPackageFile(relative_);
  // A table the running step has just written (this week's subsets) is read
  // as written, before it replaces the previous one.
  if (const StagedOutputs* staging = StagedOutputs::Active())
    if (std::optional<std::filesystem::path> staged = staging->StagedVersion(AppFile(relative_))) path = staged;
  if (!path) {
    status.Add(AppFile(relative_) + " がありません。このテーブルは空として扱います。");
    return status;
  }
  // There but unreadable: damage, so that no step writes from an empty table in its place.
  if (const std::string why = ReadWholeFileOrReason(*path, bytes_); !why.empty()) {
    bytes_.clear();
    status.AddDamage(UnreadableText(AppFile(relative_), why) + "。");
    return status;
  }
  missing_ = false;
  const std::size_t length = layout_->length;
  // A file that is cut, padded or garbled is not the table it is named for (a
  // failed copy, a file of another layout): the records that fail are left
  // out, and the damage is told.
  if (bytes_.empty()) status.Add(AppFile(relative_) + " は空です。このテーブルは空として扱います。");
  CheckedRecords checked = CheckRecords(bytes_, AppFile(relative_), RecordForm{length, "", true, {}});
  std::size_t not_numeric = 0, first_not_numeric = 0;
  std::string kept;
  kept.reserve(checked.records.size() * length);
  for (std::size_t k = 0; k < checked.records.size(); ++k) {
    const std::string& record = checked.records[k];
    const bool numeric = std::all_of(layout_->numeric.begin(), layout_->numeric.end(), [&](const auto& field) {
      return IsNumberField(std::string_view(record).substr(field.first, field.second));
    });
    if (!numeric) {
      if (not_numeric++ == 0) first_not_numeric = k + 1;
      continue;
    }
    kept += record;
  }
  for (std::string& problem : checked.problems) status.AddDamage(std::move(problem));
  if (not_numeric > 0)
    status.AddDamage(AppFile(relative_) + " のレコード " + IntText(static_cast<long long>(not_numeric)) +
                     " 件は数値の欄に数字でない文字があり、壊れています（最初は形の正しいレコードの " +
                     IntText(static_cast<long long>(first_not_numeric)) + " 件目）。使いませんでした。");
  bytes_ = std::move(kept);
  count_ = bytes_.size() / length;
  first_record_.reserve(count_);
  for (std::size_t n = 1; n <= count_; ++n)
    first_record_.emplace(std::string(RecordBytes(n).substr(0, layout_->key_width)), n);  // keeps the first
  return status;
}

std::string_view StatisticsTable::RecordBytes(std::size_t number) const {
  if (number < 1 || number > count_) throw std::out_of_range(relative_ + ": no record " + std::to_string(number));
  return std::string_view(bytes_).substr((number - 1) * layout_->length, layout_->length);
}

StatisticsRecord StatisticsTable::Record(std::size_t number) const {
  return StatisticsRecord(*layout_, RecordBytes(number), number);
}

std::size_t StatisticsTable::FindFirst(std::string_view key) const {
  if (key.size() != layout_->key_width) return 0;
  auto it = first_record_.find(std::string(key));
  return it == first_record_.end() ? 0 : it->second;
}

std::optional<StatisticsRecord> StatisticsTable::Lookup(std::string_view key) const {
  std::size_t n = FindFirst(key);
  if (n == 0) return std::nullopt;
  return Record(n);
}

}  // namespace kov
