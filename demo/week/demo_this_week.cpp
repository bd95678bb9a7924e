#include <algorithm>

#include "week/demo_build.h"
#include "week/demo_calendar.h"

namespace kov::demo {
namespace {

struct RaceTemplate {
  AgeGroup group;
  int tier;
  Surface surface;
  std::vector<int> distances;
  bool special;  // a named race (特別)
};

// A JRA card of twelve races: 2-year-old maidens in the morning, classes
// rising to the main race (11R).
RaceTemplate TemplateFor(int race_num) {
  switch (race_num) {
    case 1: return {AgeGroup::k2yo, 0, Surface::kDirt, {1200, 1400, 1600}, false};
    case 2: return {AgeGroup::k2yo, 0, Surface::kTurf, {1400, 1600, 1800}, false};
    case 3: return {AgeGroup::k3up, 1, Surface::kDirt, {1200, 1400, 1800}, false};
    case 4: return {AgeGroup::k2yo, 0, Surface::kTurf, {1600, 2000}, false};
    case 5: return {AgeGroup::k2yo, 0, Surface::kDirt, {1400, 1600}, false};
    case 6: return {AgeGroup::k3up, 1, Surface::kTurf, {1400, 1600, 1800, 2000}, false};
    case 7: return {AgeGroup::k3up, 1, Surface::kDirt, {1400, 1600, 1800}, false};
    case 8: return {AgeGroup::k3up, 2, Surface::kTurf, {1200, 1600, 2000}, false};
    case 9: return {AgeGroup::k3up, 2, Surface::kTurf, {1400, 1800, 2200}, true};
    case 10: return {AgeGroup::k3up, 3, Surface::kDirt, {1400, 1600, 1800}, true};
    case 11: return {AgeGroup::k3up, kOpenTier, Surface::kTurf, {1600, 2000, 2400}, true};
    default: return {AgeGroup::k3up, 1, Surface::kDirt, {1200, 1400}, false};
  }
}

// Where the deliberate edge cases sit: (day, course, race).
struct Slot {
  int day, course, race;
  bool Is(int d, int c, int r) const { return d == day && c == course && r == race; }
};
constexpr Slot kKind1Slot{0, 0, 11};
constexpr Slot kCancelledSlot{0, 1, 12};
constexpr Slot kCorrectedSlot{1, 0, 10};
constexpr Slot kScratchedSlot{1, 1, 7};
constexpr Slot kExcludedSlot{0, 0, 5};
constexpr Slot kNoVotesSlot{1, 0, 11};
constexpr Slot kHurdleSlots[] = {{0, 0, 4}, {1, 1, 4}};
constexpr Slot kNoMasterSlot{1, 1, 1};
constexpr Slot kRemasteredSlot{0, 0, 1};

constexpr int kScratchedUmaban = 3;
constexpr int kExcludedUmaban = 2;

char GradeFor(int day, int course) {
  if (day == 1 && course == 0) return 'A';
  if (day == 0 && course == 0) return 'C';
  if (day == 0 && course == 1) return 'L';
  return ' ';
}

int BirthYearFor(AgeGroup group, Surface surface, int year, DemoRandom& random) {
  if (group == AgeGroup::k2yo) return year - 2;
  static const int kAges[] = {3, 3, 3, 3, 4, 4, 4, 5, 5, 6};
  int age = random.Pick(kAges);
  if (surface == Surface::kHurdle) age += random.Uniform(0, 2);
  return year - age;
}

}  // namespace

void BuildThisWeek(DemoWeek& week, const JockeyGroups& groups, HorseFactory& factory, DemoRandom random,
                   NameBook& names) {
  const bool test = week.options.scale == Scale::kTest;
  const int course_count = static_cast<int>(groups.by_course.size());
  std::vector<Course> courses = ThisWeekCourses(course_count);
  int first_nichiji = 1;
  if (const int k = week.options.weeks_before; k > 0) {
    // An earlier weekend: the meeting of the past races run then, on its day of that meeting.
    const std::vector<Course> past = PastCourses(k);
    courses.assign(past.begin(), past.begin() + course_count);
    first_nichiji = (4 - (k - 1) % 4 - 1) * 2 + 1;
  }
  for (std::size_t d = 0; d < week.race_days.size(); ++d) {
    const int date = week.race_days[d];
    const int day = static_cast<int>(d);
    for (std::size_t c = 0; c < courses.size(); ++c) {
      const int course = static_cast<int>(c);
      Race going;  // one weather and going for the course-day
      SetGoing(going, random);
      for (int r = 1; r <= 12; ++r) {
        bool hurdle = std::any_of(std::begin(kHurdleSlots), std::end(kHurdleSlots),
                                  [&](const Slot& s) { return s.Is(day, course, r); });
        RaceTemplate t = TemplateFor(r);
        if (hurdle) t = {AgeGroup::k3up, day == 0 ? 0 : kOpenTier, Surface::kHurdle, {2860, 3000, 3110, 3300}, day != 0};
        Race race;
        race.this_week = true;
        race.date = date;
        race.jyo_cd = courses[c].jyo_cd;
        race.kaiji = courses[c].kaiji;
        race.nichiji = Digits(first_nichiji + day, 2);
        race.race_num = r;
        static const char kYobi[] = {'2', '4', '5', '6', '7', '8', '1'};  // by weekday, Sunday first
        race.yobi_cd = kYobi[Weekday(date)];
        if (Weekday(date) == 1) race.yobi_cd = '3';  // a Monday race day is a holiday (祝日)
        race.weather = going.weather;
        race.turf_going = going.turf_going;
        race.dirt_going = going.dirt_going;
        int minutes = 10 * 60 + (r - 1) * 35 + course * 10;
        race.post_time = minutes / 60 * 100 + minutes % 60;
        SetTrack(race, courses[c], t.surface, random.Pick(t.distances));
        char grade = r == 11 && !hurdle ? GradeFor(day, course) : ' ';
        std::string hondai;
        if (grade == 'A') hondai = "ＫＯＶＡＬＴＡカップ～秋の陣～";
        else if (t.special) hondai = names.SpecialRaceName();
        race.cond = MakeConditions(t.group, t.tier, t.surface, grade, hondai);

        bool edge = kKind1Slot.Is(day, course, r) || kCancelledSlot.Is(day, course, r) ||
                    kCorrectedSlot.Is(day, course, r) || kScratchedSlot.Is(day, course, r) ||
                    kExcludedSlot.Is(day, course, r) || kNoVotesSlot.Is(day, course, r);
        int field;
        if (hurdle) field = test ? random.Uniform(6, 8) : random.Uniform(8, 14);
        else if (edge) field = test ? random.Uniform(8, 10) : random.Uniform(12, 18);
        else field = test ? random.Uniform(5, 10) : random.Uniform(8, 18);

        std::vector<int> riders;
        for (int j : groups.by_course[c]) {
          const Jockey& jockey = week.jockeys[static_cast<std::size_t>(j)];
          if (hurdle ? jockey.RidesHurdles() : jockey.RidesFlat()) riders.push_back(j);
        }
        random.Shuffle(riders);
        std::vector<int> brackets = Brackets(field);
        const int year = YearOf(date);
        for (int u = 1; u <= field; ++u) {
          Runner runner;
          int birth_year = BirthYearFor(t.group, t.surface, year, random);
          runner.horse = factory.Make(birth_year, 0, 0.12 * t.tier + 0.9 * random.Normal(), true);
          Horse& horse = week.horses[static_cast<std::size_t>(runner.horse)];
          horse.runs_this_week = true;
          horse.has_master = true;
          runner.umaban = u;
          runner.wakuban = brackets[static_cast<std::size_t>(u - 1)];
          runner.jockey = riders[static_cast<std::size_t>(u - 1)];
          runner.age = year - birth_year;
          runner.weight_carried = WeightCarried(race.cond, t.surface, horse, runner.age,
                                                week.jockeys[static_cast<std::size_t>(runner.jockey)], random);
          runner.blinker = random.Chance(0.1);
          race.runners.push_back(runner);
        }

        const int index = static_cast<int>(week.this_week.size());
        EdgeCases& e = week.edge;
        if (kScratchedSlot.Is(day, course, r)) {
          race.runners[kScratchedUmaban - 1].status = RunnerStatus::kScratched;
          e.scratched_race = index;
          e.scratched_runner = kScratchedUmaban - 1;
        }
        if (kExcludedSlot.Is(day, course, r)) {
          race.runners[kExcludedUmaban - 1].status = RunnerStatus::kExcluded;
          e.excluded_race = index;
          e.excluded_runner = kExcludedUmaban - 1;
        }
        if (kCorrectedSlot.Is(day, course, r)) {
          // The jockey of horse 1 is replaced by one not riding in the race.
          Runner& changed = race.runners[0];
          changed.jockey_before = changed.jockey;
          changed.jockey = riders[static_cast<std::size_t>(field)];
          e.corrected_race = index;
          e.corrected_runner = 0;
        }
        if (kKind1Slot.Is(day, course, r)) e.kind1_race = index;
        if (kCancelledSlot.Is(day, course, r)) e.cancelled_race = index;
        if (kNoVotesSlot.Is(day, course, r)) e.no_votes_race = index;
        if (hurdle) e.hurdle_races.push_back(index);
        if (kNoMasterSlot.Is(day, course, r)) {
          e.horse_without_master = race.runners[0].horse;
          week.horses[static_cast<std::size_t>(race.runners[0].horse)].has_master = false;
        }
        if (kRemasteredSlot.Is(day, course, r)) e.remastered_horse = race.runners[0].horse;

        RunRace(race, week.horses, random);
        race.odds = MakeRaceOdds(race, kNoVotesSlot.Is(day, course, r));
        // The results carry the final win odds and popularity of the market.
        for (Runner& runner : race.runners) {
          const OddsLine& win = race.odds->win[static_cast<std::size_t>(runner.umaban - 1)];
          runner.odds = win.odds > 0 ? win.odds : 0;
          runner.ninki = win.ninki;
        }
        week.this_week.push_back(std::move(race));
      }
    }
  }
}

}  // namespace kov::demo
