#include "week/demo_week.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "acquisition/jv_parse.h"
#include "week/demo_build.h"
#include "week/demo_calendar.h"
#include "week/demo_records.h"

namespace kov::demo {
namespace {

// The demo week: Saturday 2 and Sunday 3 November 2024, and at full scale the
// holiday Monday 4 November too.
constexpr int kSaturday = 20241102;

void SetDates(DemoWeek& week) {
  int days = week.options.scale == Scale::kTest ? 2 : 3;
  const int saturday = AddDays(kSaturday, -7 * week.options.weeks_before);
  for (int d = 0; d < days; ++d) week.race_days.push_back(AddDays(saturday, d));
  DeliveryDates& dates = week.dates;
  dates.masters = AddDays(saturday, -2);
  dates.names = AddDays(saturday, -2);
  dates.entries = AddDays(saturday, -1);
  dates.late_entries = saturday;
  dates.results = AddDays(week.race_days.back(), 1);
}

// The latest past run of `horse`: (past race, runner), or (-1, -1) for a horse
// without one.
std::pair<int, int> LatestPastRun(const DemoWeek& week, int horse) {
  std::pair<int, int> latest{-1, -1};
  for (std::size_t i = 0; i < week.past_races.size(); ++i)
    for (std::size_t k = 0; k < week.past_races[i].runners.size(); ++k)
      if (week.past_races[i].runners[k].horse == horse) latest = {static_cast<int>(i), static_cast<int>(k)};
  return latest;
}

// Whether race `index` of this week carries one of the other deliberate cases.
bool CarriesACase(const EdgeCases& e, int index) {
  for (int race : {e.kind1_race, e.cancelled_race, e.corrected_race, e.scratched_race, e.excluded_race, e.no_votes_race})
    if (race == index) return true;
  return std::find(e.hurdle_races.begin(), e.hurdle_races.end(), index) != e.hurdle_races.end();
}

// The latest past runs (past race, runner) of the horses of `races`, from horse
// `first_runner` of the first race on, each in a past race of its own and of
// none in `races_taken`; at most three.
std::vector<std::pair<int, int>> DistinctLatestRuns(const DemoWeek& week, const std::vector<int>& races,
                                                    std::size_t first_runner, std::set<int> races_taken) {
  std::vector<std::pair<int, int>> picked;
  for (std::size_t r = 0; r < races.size() && picked.size() < 3; ++r) {
    const Race& race = week.this_week[static_cast<std::size_t>(races[r])];
    for (std::size_t u = r == 0 ? first_runner : 0; u < race.runners.size() && picked.size() < 3; ++u) {
      const std::pair<int, int> latest = LatestPastRun(week, race.runners[u].horse);
      if (latest.first >= 0 && races_taken.insert(latest.first).second) picked.push_back(latest);
    }
  }
  return picked;
}

// The past-run edge cases: the latest past runs of three horses of this week,
// each in a past race of its own. Race 1 of the first course-day carries them
// from horse 3 on (horses 1 and 2 carry cases of their own). Where its horses
// share their latest past races, the later races of that course-day that carry
// no other case give the rest: their entries are made before the late
// entries, as the late past run needs; and then no case takes the past race
// of the run that ended without a finish, which so keeps its race record.
// Picked from the week as built, drawing no random number, so that everything
// else keeps its bytes.
void SetPastRunEdgeCases(DemoWeek& week) {
  EdgeCases& e = week.edge;
  std::vector<std::pair<int, int>> picked = DistinctLatestRuns(week, {0}, 2, {});
  if (picked.size() < 3) {
    std::vector<int> races{0};
    const Race& first = week.this_week.front();
    for (std::size_t i = 1; i < week.this_week.size(); ++i) {
      const Race& race = week.this_week[i];
      if (race.date == first.date && race.jyo_cd == first.jyo_cd && !CarriesACase(e, static_cast<int>(i)))
        races.push_back(static_cast<int>(i));
    }
    picked = DistinctLatestRuns(week, races, 2, {e.stopped_past_race});
  }
  if (picked.size() < 3)
    throw std::runtime_error("the week (seed " + std::to_string(week.options.seed) +
                             ") has no three horses on its first course-day with different latest past races, "
                             "which the past-run edge cases need");
  e.unknown_jockey_past_race = picked[0].first;
  e.unknown_jockey_past_runner = picked[0].second;
  e.raceless_past_race = picked[1].first;
  e.late_past_race = picked[2].first;
  e.late_past_runner = picked[2].second;
}

}  // namespace

void SetBodyWeights(DemoWeek& week, DemoRandom random) {
  std::map<int, int> last_weight;  // by horse
  auto weigh = [&](Race& race) {
    for (Runner& r : race.runners) {
      if (r.status == RunnerStatus::kScratched) continue;
      const Horse& horse = week.horses[static_cast<std::size_t>(r.horse)];
      auto last = last_weight.find(r.horse);
      if (last == last_weight.end()) {
        r.body_weight = horse.base_weight + 2 * random.Uniform(-3, 3);
        r.first_weighing = true;
      } else {
        r.weight_change = 2 * random.Uniform(-4, 4);
        r.body_weight = std::clamp(last->second + r.weight_change, horse.base_weight - 30, horse.base_weight + 30);
        r.weight_change = r.body_weight - last->second;
      }
      last_weight[r.horse] = r.body_weight;
    }
  };
  for (Race& race : week.past_races) weigh(race);
  for (Race& race : week.this_week) weigh(race);
}

DemoWeek BuildDemoWeek(const DemoOptions& options) {
  DemoWeek week;
  week.options = options;
  SetDates(week);
  // An earlier week draws other horses and results; the demo week keeps its bytes.
  DemoRandom root(options.seed ^ 0x4B4F56414C5441ull ^
                  (static_cast<std::uint64_t>(options.weeks_before) * 0x9E3779B97F4A7C15ull));
  NameBook names(root.Fork(1));
  const bool test = options.scale == Scale::kTest;
  JockeyGroups groups = BuildPeople(week, test ? 2 : 3, root.Fork(2), names);
  HorseFactory factory(week, root.Fork(3), names, test ? 20 : 40);
  BuildThisWeek(week, groups, factory, root.Fork(4), names);
  BuildPastRaces(week, factory, root.Fork(5), names);
  SetBodyWeights(week, root.Fork(6));
  SetPastRunEdgeCases(week);

  // A horse struck off the register: its UM record comes with data kind "9".
  DemoRandom extra = root.Fork(7);
  week.edge.struck_off_horse = factory.Make(YearOf(week.race_days.front()) - 8, '3', 0, true);
  week.horses[static_cast<std::size_t>(week.edge.struck_off_horse)].has_master = true;
  const Horse& remastered = week.horses[static_cast<std::size_t>(week.edge.remastered_horse)];
  week.remastered_owner = (remastered.owner + 1 + extra.Uniform(0, 3)) % static_cast<int>(week.owners.size());

  for (Jockey& j : week.jockeys) j.rides_this_week = false;
  for (const Race& race : week.this_week)
    for (const Runner& r : race.runners) {
      week.jockeys[static_cast<std::size_t>(r.jockey)].rides_this_week = true;
      if (r.jockey_before >= 0) week.jockeys[static_cast<std::size_t>(r.jockey_before)].rides_this_week = true;
    }
  return week;
}

DemoWeekKeys WeekKeys(const DemoWeek& week) {
  std::set<std::string> horses, dams, dams_stored, sires, sires_stored, ancestors, jockeys, trainers;
  std::set<std::pair<std::string, std::string>> foals;
  std::vector<std::string> races;
  for (const Race& race : week.this_week) {
    races.push_back(race.RaceId16());
    for (const Runner& r : race.runners) {
      const Horse& horse = week.horses[static_cast<std::size_t>(r.horse)];
      horses.insert(horse.ketto_num);
      jockeys.insert(week.jockeys[static_cast<std::size_t>(r.jockey)].code);
      if (r.jockey_before >= 0) jockeys.insert(week.jockeys[static_cast<std::size_t>(r.jockey_before)].code);
      trainers.insert(week.trainers[static_cast<std::size_t>(horse.trainer)].code);
      if (!horse.has_master) continue;
      // The stored form is what PackUmRecord makes of the delivered numbers.
      UmRecord stored = PackUmRecord(UmFieldsOf(week, horse, '1', week.dates.masters, horse.owner));
      auto stored_entry = [&](std::size_t k) { return stored.substr(204 + 46 * k, 10); };
      sires.insert(horse.ketto3[0].id);
      dams.insert(horse.ketto3[1].id);
      sires_stored.insert(stored_entry(0));
      dams_stored.insert(stored_entry(1));
      for (std::size_t k = 0; k < horse.ketto3.size(); ++k) ancestors.insert(stored_entry(k));
      foals.insert({stored_entry(1), horse.ketto_num});
    }
  }
  DemoWeekKeys keys;
  auto list = [](const std::set<std::string>& s) { return std::vector<std::string>(s.begin(), s.end()); };
  keys.horse_ids = list(horses);
  if (week.edge.horse_without_master >= 0)
    keys.horse_without_master = week.horses[static_cast<std::size_t>(week.edge.horse_without_master)].ketto_num;
  keys.dam_ids = list(dams);
  keys.dam_ids_stored = list(dams_stored);
  keys.sire_ids = list(sires);
  keys.sire_ids_stored = list(sires_stored);
  keys.ancestor_ids_stored = list(ancestors);
  keys.jockey_codes = list(jockeys);
  keys.trainer_codes = list(trainers);
  std::sort(races.begin(), races.end());
  keys.race_ids = races;
  keys.dam_foals.assign(foals.begin(), foals.end());
  return keys;
}

}  // namespace kov::demo
