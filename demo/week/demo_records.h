#pragma once
// The JV-Data records of the demo week, composed as the data service delivers
// them (CP932 bytes of the kind's exact length, ending in CR LF).
//
// Data kinds as the service uses them: RA/SE "1" 出走馬名表 (no horse numbers
// yet), "2" 出馬表, "7" 成績, "9" レース中止; HR "1" 速報, "2" 成績; UM and KS
// "1" new, "2" updated, "9" struck off; odds "1" 中間, "4" 確定, "5" 確定(月曜).
// Records without results carry zeros in their figures and blanks in codes
// and body weights, which are known only on race day.
#include <array>
#include <memory>
#include <string>

#include "records/jv_fields.h"
#include "week/demo_week.h"

namespace kov::demo {

std::string RaRecordText(const Race& race, char data_kind, int make_date);
std::string SeRecordText(const DemoWeek& week, const Race& race, const Runner& runner, char data_kind, int make_date);
std::string HrRecordText(const Race& race, char data_kind, int make_date);
UmFields UmFieldsOf(const DemoWeek& week, const Horse& horse, char data_kind, int make_date, int owner);
std::string UmRecordText(const DemoWeek& week, const Horse& horse, char data_kind, int make_date, int owner);
std::string KsRecordText(const DemoWeek& week, const Jockey& jockey, int make_date);

// A special registration (特別登録, "TK"): a kind the fetches skip. Its length is
// the service's; only its head and race are filled.
inline constexpr std::size_t kTkDeliveredLength = 21657;
std::string TkRecordText(const Race& race, int make_date);

// O1, O2, O4, O5 and O6 of one race. Keeps one O6 form (470 KB) for all races.
class OddsRecordComposer {
 public:
  OddsRecordComposer();
  ~OddsRecordComposer();
  // `announced` is the time of the odds, MMDDhhmm.
  std::array<std::string, 5> Compose(const Race& race, char data_kind, int make_date, const std::string& announced);

 private:
  std::unique_ptr<O6Fields> o6_;
};

}  // namespace kov::demo
