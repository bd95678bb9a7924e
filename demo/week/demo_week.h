#pragma once
// The demo race week: a seeded, deterministic JRA week with its horses,
// people, past races and this week's races with their results, from which the
// record writers compose the JV-Data records that the data-service stand-in
// replays. Everything is decided here, once, before any record is written, so
// the entries and the results phase of one seed show the same week.
//
// Edge cases built in on purpose (they do not depend on the seed; `EdgeCases`
// names them, and `kovalta-demo --help` lists them):
//  - a race delivered with data kind "1" (出走馬名表, horse numbers "00") before
//    its data kind "2" records: first day, first course, race 11;
//  - a cancelled race: data kind "9" RA and SE records in the real-time
//    results of its date and, in the results phase, in the race data; it has
//    no results and no payouts: first day, second course, race 12;
//  - a race delivered twice with data kind "2" and different creation dates,
//    the later one with a changed jockey (KishuCodeBefore holds the first):
//    second day, first course, race 10;
//  - a horse scratched before betting (出走取消, IjoKubun "1"): its odds are
//    "----" in every kind: second day, second course, race 7, horse 3;
//  - a horse excluded at the start after betting opened (発走除外, IjoKubun
//    "2"): its odds are "****" in every kind: first day, first course, race 5,
//    horse 2;
//  - odds of combinations nobody bet on ("0000000" 3連単, "000000" 3連複):
//    second day, first course, race 11; odds entries past the runners blank;
//  - a runner of this week with no UM record (the first horse of the second
//    day's second course, race 1);
//  - a UM record of data kind "9" (a struck-off horse that the fetch drops);
//  - a UM record delivered twice (the later with a changed owner): the first
//    horse of the first day's first course, race 1;
//  - a past run stopped in the race (競走中止, IjoKubun "4", no time): the
//    second latest past run of horse 2 of the first day's first course, race 1;
//  - hurdle races (track codes 51-59; Kohan3F holds the last-furlong time,
//    as the hurdle speed of the extended build reads it over 200 m): first
//    day first course race 4, second day second course race 4;
//  - among the runners of the first day's first course, race 1, from horse 3
//    on, three horses with different latest past races: the first one's
//    latest past run names a jockey in no jockey record (kUnknownJockeyCode);
//    the second one's latest past race has no RA record; the third one's
//    latest past run is delivered with the late entries' creation date, later
//    than its entry of this week (entries phase). Where race 1's horses share
//    their latest past races, the later races of that course-day without a
//    case of their own give the rest; BuildDemoWeek throws for a week where
//    they cannot.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kov::demo {

enum class Scale { kTest, kWeek };

struct DemoOptions {
  std::uint64_t seed = 1;
  Scale scale = Scale::kWeek;
  // 0: the demo week itself; k > 0: the race week k weeks before it, with its
  // own runners and results, on the courses and meeting days its past races
  // are run on (the demo history).
  int weeks_before = 0;
};

enum class Surface { kTurf, kDirt, kHurdle };

// Race conditions by age: 2歳, 3歳 (January-May), 3歳以上 (June on), 4歳以上 (January-May).
enum class AgeGroup { k2yo, k3yo, k3up, k4up };

// Class of a race: -1 新馬, 0 未勝利, 1 1勝, 2 2勝, 3 3勝, 4 オープン.
inline constexpr int kDebutTier = -1;
inline constexpr int kOpenTier = 4;

struct Jockey {
  std::string code;        // 5 digits
  std::string short_name;  // UTF-8, at most 4 characters
  std::string full_name;
  int birth_date = 0;      // YYYYMMDD
  char sex_cd = '1';       // 1 male, 2 female
  char shikaku_cd = '2';   // 1 flat and hurdle, 2 flat, 3 hurdle
  char minarai_cd = '0';   // 0 none, 1-3 apprentice allowance
  char tozai_cd = '1';     // 1 美浦, 2 栗東
  int trainer = 0;         // stable the jockey belongs to
  bool rides_this_week = false;
  bool RidesFlat() const { return shikaku_cd != '3'; }
  bool RidesHurdles() const { return shikaku_cd != '2'; }
};

struct Trainer {
  std::string code;  // 5 digits
  std::string short_name, full_name;
  char tozai_cd = '1';
};

struct Owner {
  std::string code;  // 6 digits
  std::string name, colours;
};

struct Breeder {
  std::string code;  // 8 digits
  std::string name, sanchi;
};

// A pedigree entry: ten-digit breeding number and name.
struct Ancestor {
  std::string id, name;
};

struct Horse {
  std::string ketto_num;  // 10 digits: birth year, "1", serial
  std::string name;       // katakana
  int birth_date = 0;
  char sex_cd = '1';      // 1 牡, 2 牝, 3 セン
  std::string keiro_cd;   // coat colour
  // Ketto3 order: sire, dam, sire's sire, sire's dam, dam's sire, dam's dam,
  // then the eight great-grandparents (sire's side first).
  std::array<Ancestor, 14> ketto3;
  int trainer = 0, owner = 0, breeder = 0;
  double ability = 0;     // strength; the results and the market both follow it
  double style = 0.5;     // 0 runs in front .. 1 comes from behind
  int base_weight = 470;  // body weight in kg
  bool runs_this_week = false;
  bool has_master = false;  // a UM record is delivered
};

enum class RunnerStatus {
  kRuns,
  kScratched,  // 出走取消 before betting opened
  kExcluded,   // 発走除外 after betting opened
  kStopped,    // 競走中止: started, did not finish
};

struct Runner {
  int horse = 0;
  int umaban = 0, wakuban = 0;
  int jockey = 0;
  int jockey_before = -1;    // the jockey first named, when changed
  int weight_carried = 0;    // tenths of a kilogram
  bool blinker = false;
  int age = 0;
  RunnerStatus status = RunnerStatus::kRuns;
  double win_probability = 0;  // the market's view
  // Results (filled for every race; written only in results records).
  int body_weight = 0;       // kg, 0 = not weighed
  int weight_change = 0;
  bool first_weighing = false;
  int finish = 0;            // 1.., 0 = did not finish
  int time = 0;              // tenths of a second
  int last3f = 0, last4f = 0;
  std::array<int, 4> corner{};  // position at corners 1-4, 0 = not passed
  std::string margin;        // ChakusaCD
  int time_diff = 0;         // tenths; the winner's is minus the margin to the second
  int odds = 0;              // win odds in tenths (special values: see RaceOdds)
  int ninki = 0;
  int prize = 0;             // 百円
  int opponent = -1;         // runner index of AiteUma: the second for the winner, else the winner
};

struct RaceConditions {
  AgeGroup age_group = AgeGroup::k3up;
  int tier = 1;
  std::string syubetu_cd;               // 11..14, 18, 19
  std::array<std::string, 5> joken_cd;  // 2歳, 3歳, 4歳, 5歳以上, 最若年
  std::string kigo_cd = "000";
  char juryo_cd = '4';                  // 1 ハンデ, 2 別定, 3 馬齢, 4 定量
  char grade_cd = ' ';
  std::string hondai;                   // race name, empty for ordinary races
  std::string joken_name;
  int first_prize = 0;                  // 百円
};

// One combination of a bet kind with its odds and popularity.
struct OddsLine {
  std::array<int, 3> horses{};  // horse (or bracket) numbers, unused ones 0
  int odds = 0;                 // tenths, or one of the special values below
  int ninki = 0;
};

// The market of one race: every bet kind derived from the runners' win
// probabilities (Harville's rule), so the kinds agree with one another.
struct RaceOdds {
  static constexpr int kNoVotes = 0;     // "0000000": nobody bet on it
  static constexpr int kScratched = -1;  // "-------": horse scratched before betting
  static constexpr int kVoided = -2;     // "*******": horse excluded after betting opened
  static constexpr int kBlank = -3;      // blanks: not on sale
  std::vector<OddsLine> win, place_low, place_high;  // per horse number 1..n
  std::vector<OddsLine> bracket;                      // 36 bracket pairs 1-1 .. 8-8
  bool bracket_sold = false;
  std::vector<OddsLine> quinella, wide, exacta, trio, trifecta;
  int places_paid = 3;
};

struct Race {
  int date = 0;
  std::string jyo_cd, kaiji, nichiji;
  int race_num = 0;
  char yobi_cd = '1';
  Surface surface = Surface::kTurf;
  std::string track_cd, course_kubun;
  int distance = 0;
  int post_time = 0;  // hhmm
  RaceConditions cond;
  char weather = '1', turf_going = '1', dirt_going = '1';
  std::vector<Runner> runners;
  bool this_week = false;
  // Results of the race as a whole.
  std::vector<int> laps;            // tenths, per furlong of the leader (flat races)
  int mile_time = 0;                // hurdle races
  std::vector<int> corner_numbers;  // corners passed, in order
  std::shared_ptr<RaceOdds> odds;   // this week's races
  std::string RaceId16() const;
  int Starters() const;
  int Finishers() const;
};

// Where the deliberate edge cases sit: indexes into DemoWeek::this_week,
// DemoWeek::past_races, DemoWeek::horses and Race::runners.
struct EdgeCases {
  int kind1_race = -1;
  int cancelled_race = -1;
  int corrected_race = -1, corrected_runner = -1;
  int scratched_race = -1, scratched_runner = -1;
  int excluded_race = -1, excluded_runner = -1;
  int no_votes_race = -1;
  int horse_without_master = -1;
  int struck_off_horse = -1;
  int remastered_horse = -1;
  int stopped_past_race = -1, stopped_past_runner = -1;
  std::vector<int> hurdle_races;
  int unknown_jockey_past_race = -1, unknown_jockey_past_runner = -1;
  int raceless_past_race = -1;
  int late_past_race = -1, late_past_runner = -1;
};

// The jockey code of EdgeCases::unknown_jockey_past_race: no KS record has it.
inline constexpr const char* kUnknownJockeyCode = "99999";

// Creation dates of the week's deliveries.
struct DeliveryDates {
  int masters = 0;               // UM and KS (Thursday)
  int names = 0;                 // data kind "1" (Thursday)
  int entries = 0;               // data kind "2" of Saturday's and Sunday's races (Friday)
  int late_entries = 0;          // data kind "2" of Monday's races, the corrected race (Saturday)
  int results = 0;               // data kind "7" and payouts (the day after the last race day)
};

struct DemoWeek {
  DemoOptions options;
  std::vector<int> race_days;  // this week's race days, ascending
  DeliveryDates dates;
  std::vector<Jockey> jockeys;
  std::vector<Trainer> trainers;
  std::vector<Owner> owners;
  std::vector<Breeder> breeders;
  std::vector<Horse> horses;
  std::vector<Race> past_races;  // ascending by date, course, race number
  std::vector<Race> this_week;   // ascending by date, course, race number
  EdgeCases edge;
  // The owner the re-delivered UM record names (EdgeCases::remastered_horse).
  int remastered_owner = 0;
};

DemoWeek BuildDemoWeek(const DemoOptions& options);

// The ids this week's records refer to, for data keyed to the week (the model
// package's tables). Breeding numbers come in both forms: as delivered (ten
// digits) and as the fetch stores them in UMTHISWEEKN.dat (digits 1-3 and
// 6-10, then two blanks), which is the form the week's dam list and the
// extended records carry. Every list is ascending and without repeats.
struct DemoWeekKeys {
  std::vector<std::string> horse_ids;       // KettoNum of every runner of this week
  std::string horse_without_master;         // the runner that has no UM record
  std::vector<std::string> dam_ids, dam_ids_stored;
  std::vector<std::string> sire_ids, sire_ids_stored;
  std::vector<std::string> ancestor_ids_stored;  // all 14 Ketto3 entries of every runner with a UM record
  std::vector<std::string> jockey_codes;    // every jockey of this week's runners
  std::vector<std::string> trainer_codes;   // every trainer of this week's runners
  std::vector<std::string> race_ids;        // RaceId16 of every race of this week
  // Dam (stored form) and foal KettoNum of every runner with a UM record, by dam then foal.
  std::vector<std::pair<std::string, std::string>> dam_foals;
};

DemoWeekKeys WeekKeys(const DemoWeek& week);

}  // namespace kov::demo
