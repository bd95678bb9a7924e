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
#include "records/jv_fields.h"

namespace kov {

inline constexpr const char* kHnMasterFile = "OPTION1N/HNOPTION1NNEW.dat";
inline constexpr const char* kKsMasterFile = "OPTION1N/KSOPTION1NNEW.dat";
inline constexpr const char* kKsThisWeekFile = "KSTHISWEEKN.dat";

// The fields read from an HnRecord (records/jv_fields.h, hn_at), CP932 bytes
// as stored.
struct HnRow {
  std::string HanshokuNum;  // compared with the UmRecord's (narrowed) pedigree numbers
  std::string BirthYear;
  std::string Sanchi;       // place of production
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

// The jockey fields of a stored KsRecord (records/jv_fields.h, ks_at), CP932
// bytes as stored.
struct KsRow {
  std::string KishuCode;
  std::string KishuBirthDate;    // year 4, month 2, day 2
  std::string KishuShotaiChiku;
  std::string KishuSexCD;
  std::string KishuShikakuCD;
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
