#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include "week/demo_build.h"
#include "week/demo_calendar.h"

namespace kov::demo {
namespace {

// One past run of one horse, before it is given a race.
struct PlannedRun {
  int horse;
  bool stopped;  // the run the horse did not finish (EdgeCases::stopped_past_race)
};

// Runs of the same weekend day, age group, class and surface share races.
using BucketKey = std::tuple<int /*date*/, int /*age group*/, int /*tier*/, int /*surface*/>;

// Horses that are not running this week fill the past races up; each runs at
// most every other week.
class FillerPool {
 public:
  FillerPool(HorseFactory& factory, DemoRandom& random) : factory_(factory), random_(random) {}

  int Take(int birth_year, int tier, int date) {
    std::vector<Entry>& pool = by_year_[birth_year];
    std::size_t start = pool.empty() ? 0 : static_cast<std::size_t>(random_.Uniform(0, static_cast<int>(pool.size()) - 1));
    for (std::size_t k = 0; k < pool.size(); ++k) {
      Entry& e = pool[(start + k) % pool.size()];
      if (DaysBetween(e.last_date, date) >= 14) {
        e.last_date = date;
        return e.horse;
      }
    }
    int horse = factory_.Make(birth_year, 0, 0.12 * tier + 0.9 * random_.Normal(), false);
    pool.push_back({horse, date});
    return horse;
  }

 private:
  struct Entry {
    int horse;
    int last_date;
  };
  HorseFactory& factory_;
  DemoRandom& random_;
  std::map<int, std::vector<Entry>> by_year_;
};

std::vector<int> DistancesFor(Surface surface, AgeGroup group) {
  switch (surface) {
    case Surface::kTurf:
      if (group == AgeGroup::k2yo) return {1200, 1400, 1600, 1800, 2000};
      return {1200, 1400, 1600, 1800, 2000, 2200, 2400};
    case Surface::kDirt: return {1000, 1200, 1400, 1600, 1800};
    case Surface::kHurdle: return {2750, 2860, 2880, 3000, 3110, 3200, 3300};
  }
  return {1600};
}

// One earlier meeting of a field: the runners of a race this week met
// before, in races of their kind on the same days.
struct Meeting {
  int date;
  int tier;
  Surface surface;
};

// Meetings of the field of `race`, newest first, back to `earliest`: classes
// falling the further back they lie, mostly on the race's own surface (hurdlers
// ran on the flat before they jumped).
std::vector<Meeting> FieldHistory(const Race& race, int saturday, int earliest, DemoRandom& random) {
  const bool young = race.cond.age_group == AgeGroup::k2yo;
  std::vector<Meeting> meetings;
  int tier = race.cond.tier;
  int weeks_back = random.Uniform(1, 4);
  const int hurdle_meetings = random.Uniform(2, 4);
  while (meetings.size() < 40) {
    int date = AddDays(saturday, -7 * weeks_back + (random.Chance(0.5) ? 1 : 0));
    if (date < earliest) break;
    Surface surface = race.surface;
    if (surface == Surface::kHurdle) {
      if (static_cast<int>(meetings.size()) >= hurdle_meetings) surface = random.Chance(0.5) ? Surface::kTurf : Surface::kDirt;
    } else if (random.Chance(0.2)) {
      surface = surface == Surface::kTurf ? Surface::kDirt : Surface::kTurf;
    }
    int meeting_tier = tier;
    if (race.surface == Surface::kHurdle) {
      // Hurdle races are maidens or open races; before them a middling flat class.
      meeting_tier = surface == Surface::kHurdle ? (tier == kOpenTier && meetings.empty() ? kOpenTier : 0) : std::min(tier, 2);
    }
    meetings.push_back({date, meeting_tier, surface});
    if (random.Chance(0.2)) tier = std::max(0, tier - 1);
    weeks_back += young ? random.Uniform(2, 3) : random.Uniform(2, 5);
  }
  return meetings;
}

// The meetings one runner took part in, oldest first: most of the field's,
// now and then a long rest, at least three.
std::vector<Meeting> RunnerHistory(const std::vector<Meeting>& field, int earliest, int wanted, DemoRandom& random) {
  std::vector<bool> taken(field.size(), false);
  int count = 0;
  for (std::size_t k = 0; k < field.size() && count < wanted; ++k) {
    if (field[k].date < earliest) break;
    if (random.Chance(0.05)) k += static_cast<std::size_t>(random.Uniform(4, 10));  // a long rest
    if (k < field.size() && field[k].date >= earliest && random.Chance(0.7)) {
      taken[k] = true;
      ++count;
    }
  }
  for (std::size_t k = 0; k < field.size() && count < 3; ++k)
    if (!taken[k] && field[k].date >= earliest) {
      taken[k] = true;
      ++count;
    }
  std::vector<Meeting> runs;
  for (std::size_t k = field.size(); k-- > 0;)
    if (taken[k]) runs.push_back(field[k]);
  return runs;
}

}  // namespace

void BuildPastRaces(DemoWeek& week, HorseFactory& factory, DemoRandom random, NameBook& names) {
  const bool test = week.options.scale == Scale::kTest;
  const int saturday = week.race_days.front();
  std::map<BucketKey, std::vector<PlannedRun>> buckets;

  // The runner whose second latest past run ends without a finish.
  int stopped_horse = -1;
  for (const Race& race : week.this_week)
    if (race.date == saturday && race.jyo_cd == week.this_week.front().jyo_cd && race.race_num == 1)
      stopped_horse = race.runners.at(1).horse;

  for (const Race& race : week.this_week) {
    // A horse may race from June of its 2-year-old season.
    auto earliest_of = [&](const Runner& r) {
      return (YearOf(week.horses[static_cast<std::size_t>(r.horse)].birth_date) + 2) * 10000 + 601;
    };
    int earliest = earliest_of(race.runners.front());
    for (const Runner& r : race.runners) earliest = std::min(earliest, earliest_of(r));
    std::vector<Meeting> field = FieldHistory(race, saturday, earliest, random);
    for (const Runner& runner : race.runners) {
      const int birth_year = YearOf(week.horses[static_cast<std::size_t>(runner.horse)].birth_date);
      int wanted = test ? random.Uniform(3, 6) : random.Uniform(4, 12);
      std::vector<Meeting> runs = RunnerHistory(field, earliest_of(runner), wanted, random);
      const int count = static_cast<int>(runs.size());
      for (int k = 0; k < count; ++k) {
        Meeting run = runs[static_cast<std::size_t>(k)];
        AgeGroup group = AgeGroupOn(birth_year, run.date);
        if (run.surface == Surface::kHurdle && group == AgeGroup::k3yo) run.surface = Surface::kTurf;
        // A horse's first race is a debut race while debut races are run.
        if (k == 0 && (group == AgeGroup::k2yo || group == AgeGroup::k3yo)) {
          run.tier = kDebutTier;
          if (run.surface == Surface::kHurdle) run.surface = Surface::kTurf;
        }
        bool stopped = runner.horse == stopped_horse && k == count - 2;
        buckets[{run.date, static_cast<int>(group), run.tier, static_cast<int>(run.surface)}].push_back({runner.horse, stopped});
      }
    }
  }

  // Races of one date, before they get a course and a number.
  FillerPool fillers(factory, random);
  std::map<int, std::vector<Race>> by_date;
  const int max_share = test ? 8 : 14;
  for (auto& [key, runs] : buckets) {
    auto [date, group_value, tier, surface_value] = key;
    AgeGroup group = static_cast<AgeGroup>(group_value);
    Surface surface = static_cast<Surface>(surface_value);
    random.Shuffle(runs);
    for (std::size_t first = 0; first < runs.size(); first += static_cast<std::size_t>(max_share)) {
      std::size_t last = std::min(runs.size(), first + static_cast<std::size_t>(max_share));
      int shared = static_cast<int>(last - first);
      int field = std::max(shared, test ? random.Uniform(5, 8) : random.Uniform(8, 14));
      if (surface == Surface::kHurdle) field = std::min(field, std::max(shared, test ? 8 : 14));
      Race race;
      race.date = date;
      race.surface = surface;
      race.distance = random.Pick(DistancesFor(surface, group));
      bool special = tier >= 2 && random.Chance(0.5);
      race.cond = MakeConditions(group, tier, surface, ' ', special ? names.SpecialRaceName() : std::string());
      std::vector<Runner> runners;
      for (std::size_t i = first; i < last; ++i) {
        Runner r;
        r.horse = runs[i].horse;
        if (runs[i].stopped) r.status = RunnerStatus::kStopped;
        runners.push_back(r);
      }
      const int year = YearOf(date);
      for (int k = shared; k < field; ++k) {
        int birth_year;
        switch (group) {
          case AgeGroup::k2yo: birth_year = year - 2; break;
          case AgeGroup::k3yo: birth_year = year - 3; break;
          case AgeGroup::k3up: birth_year = year - random.Uniform(3, 6); break;
          default: birth_year = year - random.Uniform(4, 7); break;
        }
        Runner r;
        r.horse = fillers.Take(birth_year, tier, date);
        runners.push_back(r);
      }
      random.Shuffle(runners);
      race.runners = std::move(runners);
      by_date[date].push_back(std::move(race));
    }
  }

  // Courses and race numbers: every date runs at the three courses of its
  // weekend, at most twelve races each.
  for (auto& [date, races] : by_date) {
    if (races.size() > 36) throw std::logic_error("more past races on one day than three courses hold");
    const int weeks_back = (DaysBetween(date, saturday) + 6) / 7;
    const std::vector<Course> courses = PastCourses(weeks_back);
    std::stable_sort(races.begin(), races.end(), [](const Race& a, const Race& b) {
      auto order = [](const Race& r) {
        return std::make_tuple(r.cond.age_group == AgeGroup::k2yo ? 0 : 1, r.surface == Surface::kHurdle ? 0 : 1,
                               r.cond.tier);
      };
      return order(a) < order(b);
    });
    std::vector<Race> going(courses.size());
    for (Race& g : going) SetGoing(g, random);
    for (std::size_t i = 0; i < races.size(); ++i) {
      Race& race = races[i];
      const std::size_t c = i % courses.size();
      race.jyo_cd = courses[c].jyo_cd;
      race.kaiji = courses[c].kaiji;
      const bool sunday = Weekday(date) == 0;
      race.nichiji = Digits((4 - (weeks_back - 1) % 4 - 1) * 2 + (sunday ? 2 : 1), 2);
      race.race_num = static_cast<int>(i / courses.size()) + 1;
      race.yobi_cd = sunday ? '2' : '1';
      race.weather = going[c].weather;
      race.turf_going = going[c].turf_going;
      race.dirt_going = going[c].dirt_going;
      int minutes = 10 * 60 + (race.race_num - 1) * 35 + static_cast<int>(c) * 10;
      race.post_time = minutes / 60 * 100 + minutes % 60;
      SetTrack(race, courses[c], race.surface, race.distance);

      std::vector<int> riders;
      for (std::size_t j = 0; j < week.jockeys.size(); ++j) {
        const Jockey& jockey = week.jockeys[j];
        if (race.surface == Surface::kHurdle ? jockey.RidesHurdles() : jockey.RidesFlat()) riders.push_back(static_cast<int>(j));
      }
      random.Shuffle(riders);
      std::vector<int> brackets = Brackets(static_cast<int>(race.runners.size()));
      for (std::size_t u = 0; u < race.runners.size(); ++u) {
        Runner& r = race.runners[u];
        const Horse& horse = week.horses[static_cast<std::size_t>(r.horse)];
        r.umaban = static_cast<int>(u) + 1;
        r.wakuban = brackets[u];
        r.jockey = riders[u];
        r.age = YearOf(date) - YearOf(horse.birth_date);
        r.weight_carried = WeightCarried(race.cond, race.surface, horse, r.age, week.jockeys[static_cast<std::size_t>(r.jockey)], random);
        r.blinker = random.Chance(0.1);
      }
      RunRace(race, week.horses, random);
    }
  }

  for (auto& [date, races] : by_date) {
    std::sort(races.begin(), races.end(), [](const Race& a, const Race& b) {
      return std::tie(a.jyo_cd, a.race_num) < std::tie(b.jyo_cd, b.race_num);
    });
    for (Race& race : races) {
      for (std::size_t i = 0; i < race.runners.size(); ++i) {
        if (race.runners[i].status == RunnerStatus::kStopped) {
          week.edge.stopped_past_race = static_cast<int>(week.past_races.size());
          week.edge.stopped_past_runner = static_cast<int>(i);
        }
      }
      week.past_races.push_back(std::move(race));
    }
  }
}

}  // namespace kov::demo
