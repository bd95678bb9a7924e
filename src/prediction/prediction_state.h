#pragma once
// The prediction window's state: everything the week's prediction run keeps
// for the race it is on, and that the race display and the per-race writers
// read. One object lives from the window's opening to its closing; a fresh
// object is the fresh window (texts empty, numbers 0).
//
// Representation of texts, relied on by every writer:
//  - Every text member holds CP932 bytes, exactly as they go into the output
//    files (records, code-table names and helper results alike). Decode with
//    DecodeCp932 only where a text is shown on screen.
//  - A fixed-width record field is held with exactly its width, blanks and
//    leading zeros kept, nothing trimmed ("0512", "  ", a 36-byte Bamei).
//  - A field that nothing ever wrote (NUL bytes in the runner record, as for a
//    runner without extended records) is held as blanks of its width, never
//    as NUL bytes, so no file or cell ever receives a NUL.
//  - "Empty" means the empty string; "blank" means blanks of the field's width.
//
// Indexes: per-horse vectors are indexed by horse number (element 0 unused);
// per-race tables by race position 1..RaceCount (element 0 unused); point
// lists by point position 1..count (element 0 unused). Every per-race table is
// sized by the week's race count, so a week of any size fits.
#include <array>
#include <filesystem>
#include <set>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/jv_parse.h"
#include "extended/code_table.h"

namespace kov {

// ---------------------------------------------------------------- tiers

// The cut of a sorted point list into the three bet tiers.
enum class KaimeTier {
  kHonsen,     // 本線: pairs 1-6, trios 1-7
  kJunHonsen,  // 準本線: pairs 7-12, trios 8-14
  kFukuhei,    // 伏兵: pairs 13-18, trios 15-21
  kNone,       // beyond pair 18 or trio 21
};

struct KaimeTierPlace {
  KaimeTier tier = KaimeTier::kNone;
  int number = 0;  // 1-based number within the tier; 0 outside every tier
};

// Tier of the point at 1-based position k of a pair list (UmarenPoints, UmatanPoints).
KaimeTierPlace PairTier(int k);
// Tier of the point at 1-based position k of a trio list (SanpukuPoints, SantanPoints).
KaimeTierPlace TrioTier(int k);
// "本線", "準本線", "伏兵" (UTF-8), "" for kNone.
std::string_view KaimeTierName(KaimeTier tier);

// Bets of one tier: 6 pairs or 7 trios of 100 yen.
inline constexpr int kPairTierSize = 6;
inline constexpr int kTrioTierSize = 7;

// ---------------------------------------------------------------- totals of results mode

// The race's hit summary of the main bets, one record per bet type, in the
// order of TekichuSummaryRow.
enum TekichuSummaryRow : std::size_t {
  kSummaryUmaren, kSummaryWide1, kSummaryWide2, kSummaryWide3, kSummaryUmatan, kSummarySanpuku, kSummarySantan,
  kSummaryRowCount
};
struct TekichuSummaryRecord {
  std::string Tekichu = std::string(10, ' ');  // 的中: tier label, number and suffix; ten blanks when reset
  std::string Atarime;                         // 当目: the paid combination
  std::string Haito;                           // 配当: the payout as FormatPay gives it
  std::string Yonin;                           // 予人: point rank, " ", popularity
};

// Course-day hit counts and payout sums of the main bets, one group per bet
// type in the order of TekichuTotalsGroup; reset at each race numbered "01".
enum TekichuTotalsGroup : std::size_t {
  kTotalsUmaren, kTotalsWide, kTotalsUmatanOmote, kTotalsUmatanUra, kTotalsSanpuku, kTotalsSantan,
  kTotalsGroupCount
};
struct TekichuTotalsGroupCounts {
  std::array<int32_t, 3> TierHits{};     // 本線, 準本線, 伏兵
  int32_t AllTierHits = 0;               // hits inside or outside the tiers
  std::array<int64_t, 3> TierPaySums{};  // yen per 100-yen stake, summed over the tier's hits
};

// The second bet scheme's eleven course-day tallies, in their stored order.
enum PcBetSlotIndex : std::size_t {
  kPcTansho1, kPcTansho2, kPcFukusho1, kPcFukusho2, kPcUmarenF, kPcUmarenB, kPcUmatanF, kPcSanpukuB,
  kPcSantan12, kPcSantan23, kPcSantan13,
  kPcBetSlotCount
};
struct PcBetSlot {
  std::string HitKumi;              // winning combination of the race last settled, else ""
  std::string Payout;               // its payout in yen without leading zeros, else ""
  int32_t HitCount = 0;             // races of the course-day in which the bet hit
  int32_t PaySum = 0;               // yen, summed over those hits
  std::optional<double> HitRate;    // percent, one decimal; empty until first computed
  std::optional<double> ReturnRate; // percent, one decimal; empty until first computed
  int16_t Points = 0;               // 馬連F..3連単13: tickets bought in the race last settled
  int16_t PointSum = 0;             // 馬連F..3連単13: tickets summed over the course-day
};

// Rates of the day file of the main bets: per bet type (TekichuTotalsGroup
// order) and tier, a hit rate and a return rate; empty until first computed.
struct KaitekiRate {
  std::optional<double> HitRate;
  std::optional<double> ReturnRate;
};
using KaitekiRateTable = std::array<std::array<KaitekiRate, 3>, kTotalsGroupCount>;

// ---------------------------------------------------------------- the state

inline constexpr int kFixedHorseSlots = 19;  // fixed per-horse arrays: horse numbers 0..18
inline constexpr int kRaceSyosaiColumns = 13;
inline constexpr int kShinraidoGrades = 5;   // 0 jockey, 1 trainer, 2 sire, 3 dam-sire, 4 breeder

struct PredictionState {
  // ---- records and counts
  HrRecord HrRec = std::string(kHrRecordLength, '\0'); // payout record number RaceIndex of HRTHISWEEKN.dat
  // Every whole record of HRTHISWEEKN.dat in file order, read once when the
  // run starts (nothing writes the file during a run); the pick writers look
  // the payouts of their picks up here.
  std::vector<HrRecord> WeekPayouts;
  int32_t Tousu = 0;            // records of the current race's runner file = highest horse number
  int32_t RaceCount = 0;        // races of the week; RaceKeys 1..RaceCount
  int32_t RaceIndex = 0;        // current race, 1..RaceCount
  int16_t ResultsConfirmed = 0; // 1 when the week's results are in (results mode)
  // RaceKey (12 characters) of race 1..RaceCount in race-list order; [0] unused.
  std::vector<std::string> RaceKeys;
  // Race details: row r = race r (row 0 unused), columns 0..11 = the cells of
  // the race's line of RACETHISWEEKNSYOSAI.dat; column 10 becomes the race's
  // spread once predicted, column 11 the weather and going of the runners;
  // column 12 is never filled.
  std::vector<std::array<std::string, kRaceSyosaiColumns>> RaceSyosai;
  int32_t UmarenPointCount = 0; // pairs of the current race
  int32_t SanpukuPointCount = 0;// trios of the current race
  float RaceSD = 0.0f;          // the current race's spread, metres per minute (whole number)

  // ---- per-horse arrays of the current race, 0..Tousu, made anew per race
  std::vector<std::string> Wakuban;     // slot-0 Wakuban (1)
  std::vector<std::string> Bamei;       // Bamei (36)
  std::vector<std::string> Futan;       // weight carried in kg, "56.0"
  std::vector<std::string> KishuName;   // slot-0 KishuName (8)
  std::vector<std::string> ChokyoName;  // slot-0 ChokyoName (8)
  std::vector<std::string> SexName;     // first character of the sex name
  std::vector<std::string> Barei;       // age, two digits
  std::vector<float> GouseiJisoku;      // composite estimated speed, km/h (slot-0 X6)
  std::vector<float> ZansaHeikin;       // mean residual, always 0.0
  std::vector<float> SuiteiJisoku;      // estimated speed, km/h: the ranking key
  std::vector<float> JitsuJisoku;       // actual speed of this race, km/h (slot-0 X2)
  std::vector<std::string> SuiteiTime;  // estimated time m.ss.hh ("" when it cannot be formed)
  std::vector<std::string> SuiteiAgari; // estimated last 3F (flat) or mean 1F (hurdle), ss.hh
  std::vector<std::string> JitsuTime;   // actual time "m.ss.t " or four blanks
  std::vector<std::string> JitsuAgari;  // actual last 3F "ss.t ", empty without a time
  // Shinraido[f][j]: reliability grade f (0..4) of horse j.
  std::array<std::vector<std::string>, kShinraidoGrades> Shinraido;
  // The sort pair: after the ranking, element k holds the k-th highest
  // SuiteiJisoku and the horse number (two digits, "05") that has it.
  std::vector<float> SortSpeed;
  std::vector<std::string> SortUmaban;

  // ---- fixed per-horse arrays 0..18; they keep earlier races' values above Tousu
  std::array<std::string, kFixedHorseSlots> YosoJuni;     // predicted rank, " 3", "12"
  std::array<std::string, kFixedHorseSlots> NyusenJuni;   // arrival order, " 0" before the race
  std::array<std::string, kFixedHorseSlots> TanshoNinki;  // win popularity, like NyusenJuni
  std::array<std::string, kFixedHorseSlots> KakuteiJuni;  // official position "01".."05", else "**"

  // ---- point lists of the current race, made anew per race; 1..count used
  std::vector<std::string> UmarenPoints;   // pair codes "0105", smaller number first, by score
  std::vector<std::string> UmatanPoints;   // the same pairs, faster horse first
  std::vector<std::string> SanpukuPoints;  // trio codes "010507", ascending, by score
  std::vector<std::string> SantanPoints;   // the same trios, fastest horse first
  std::vector<float> PairScore;            // sorted with the pair lists
  std::vector<float> TrioScore;            // sorted with the trio lists
  // Lines of the race's raw score file KAIME/<RaceKey>.dat built so far: one
  // per horse, then one per pair and per trio. The run writes the file whole
  // when the race's stages have run.
  std::string KaimeRawLines;

  // ---- totals of results mode (reset at each race numbered "01")
  std::array<TekichuSummaryRecord, kSummaryRowCount> TekichuSummary;
  // False until the run's first hit evaluation: the hit table's rows of the
  // races before it carry empty texts and no 予人 cells, as nothing was set yet.
  bool TekichuSummaryEverSet = false;
  std::array<TekichuTotalsGroupCounts, kTotalsGroupCount> TekichuTotals;
  std::array<PcBetSlot, kPcBetSlotCount> PcBetSlots;
  float YosoRaceCount = 0.0f;   // 予想R数: the current race number, as the day's race count
  KaitekiRateTable KaitekiRates;

  // ---- what the writers keep from race to race
  // Per-day files this run has created; later races of the same day append,
  // whatever order they come in.
  std::set<std::filesystem::path> CreatedDayFiles;
  // The race key of the 単勝 bet list and of the HTML page written last ("" at
  // opening): the same race written again right after writes neither again.
  std::string TanshoFileKey;
  std::string YosouPageKey;

  // The window's own code table, loaded when the window opens.
  CodeTable Codes;
};

// ---------------------------------------------------------------- helpers

// LookupCodeTable on the state's code table, as CP932 bytes.
std::string LookupCode(const PredictionState& state, std::string_view table_number, std::string_view code,
                       int column);

// The course-day reset before a race whose payout record has race number
// "01": hit counts, payout sums and point sums of PcBetSlots and every field of
// TekichuTotals go to 0; rates and the last race's hits stay.
void ResetCourseDayTotals(PredictionState& state);

// A record field as the state holds it: the bytes unchanged, except that a
// field nothing wrote (any NUL byte) becomes blanks of its width.
std::string StateField(std::string_view bytes);

}  // namespace kov
