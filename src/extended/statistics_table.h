#pragma once
// One statistics table of the model package, read whole into memory with an
// index from key to the FIRST record of that key. A lookup therefore returns
// exactly the record that a scan from record 1 up to the first equal key
// would find, without rescanning the file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "extended/load_status.h"
#include "records/statistics_layouts.h"

namespace kov {

// A copy of one record.
class StatisticsRecord {
 public:
  StatisticsRecord(const RecordLayout& layout, std::string_view bytes, std::size_t number)
      : layout_(&layout), bytes_(bytes), number_(number) {}

  std::size_t number() const { return number_; }  // from 1
  const std::string& bytes() const { return bytes_; }
  std::string_view Key() const { return std::string_view(bytes_).substr(0, layout_->key_width); }
  // The numeric field that starts at `offset`, read as Num reads digit text:
  // leading blanks skipped, a blank field is 0.
  double Num(std::size_t offset) const;

 private:
  const RecordLayout* layout_;
  std::string bytes_;
  std::size_t number_;
};

class StatisticsTable {
 public:
  StatisticsTable(std::string relative_name, const RecordLayout& layout)
      : relative_(std::move(relative_name)), layout_(&layout) {}

  // (Re)reads the file under AppFolder. A missing file is not created: the table
  // is then empty and the result names the file. Only whole records that end
  // in CR LF and whose numeric fields hold digits are kept; a cut tail and
  // records that fail are left out and told as damage.
  LoadStatus Load();

  const std::string& relative_name() const { return relative_; }
  const RecordLayout& layout() const { return *layout_; }
  bool missing() const { return missing_; }
  std::size_t RecordCount() const { return count_; }
  // Records 1..RecordCount().
  std::string_view RecordBytes(std::size_t number) const;
  StatisticsRecord Record(std::size_t number) const;

  // Number of the first record whose key field (all its characters, trailing
  // blanks included) equals `key`; 0 when none does. A key of another width
  // never matches.
  std::size_t FindFirst(std::string_view key) const;
  std::optional<StatisticsRecord> Lookup(std::string_view key) const;

 private:
  std::string relative_;
  const RecordLayout* layout_;
  std::string bytes_;
  std::size_t count_ = 0;
  bool missing_ = true;
  std::unordered_map<std::string, std::size_t> first_record_;
};

}  // namespace kov
