#pragma once
// The two master tables the record assembly keeps in memory: breeding horses
// (OPTION1N/HNOPTION1NNEW.dat) and jockeys (this week's KSTHISWEEKN.dat followed
// by OPTION1N/KSOPTION1NNEW.dat). Both look a key up over every row, so the
// LAST row of a key is the one found.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "extended/load_status.h"

namespace kov {

inline constexpr const char* kHnMasterFile = "OPTION1N/HNOPTION1NNEW.dat";
inline constexpr const char* kKsMasterFile = "OPTION1N/KSOPTION1NNEW.dat";
inline constexpr const char* kKsThisWeekFile = "KSTHISWEEKN.dat";

// HnRecord: the data service's breeding-horse record, 251 bytes. Only these
// fields are read; fields are CP932 bytes as stored.
inline constexpr std::size_t kHnRecordLength = 251;
struct HnRow {
  std::string HanshokuNum;  // 11/10, compared with the UmRecord's (narrowed) pedigree numbers
  std::string BirthYear;    // 196/4
  std::string Sanchi;       // 209/20, place of production
};

class HnMasterTable {
 public:
  // Reads HNOPTION1NNEW.dat; a missing file is not created, gives no row and is
  // named in the result. Records that are not HN records ending in CR LF and a
  // cut tail are left out and told as damage.
  LoadStatus Load();
  const std::vector<HnRow>& rows() const { return rows_; }
  // The last row with this breeding number, nullptr when none.
  const HnRow* FindLast(std::string_view hanshoku_num) const;

 private:
  std::vector<HnRow> rows_;
  std::unordered_map<std::string, std::size_t> last_row_;
};

// The jockey fields of a KsRecord (4161 bytes), CP932 bytes as stored.
inline constexpr std::size_t kKsImageLength = 4161;
struct KsRow {
  std::string KishuCode;         // 11/5
  std::string KishuBirthDate;    // 33/8, year 4, month 2, day 2
  std::string KishuShotaiChiku;  // 231/20
  std::string KishuSexCD;        // 227/1
  std::string KishuShikakuCD;    // 228/1
};

class JockeyMasterTable {
 public:
  // Rows of KSTHISWEEKN.dat first (a missing week file is simply empty), then
  // those of KSOPTION1NNEW.dat (missing: not created, named in the result).
  // Records that are not KS records ending in CR LF and a cut tail are left
  // out and told as damage.
  LoadStatus Load();
  const std::vector<KsRow>& rows() const { return rows_; }
  std::size_t week_rows() const { return week_rows_; }
  // The last row with this jockey code, so a jockey in both files gets the
  // package's values; nullptr when none.
  const KsRow* FindLast(std::string_view kishu_code) const;

 private:
  std::vector<KsRow> rows_;
  std::size_t week_rows_ = 0;
  std::unordered_map<std::string, std::size_t> last_row_;
};

}  // namespace kov
