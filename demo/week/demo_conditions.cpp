#include "week/demo_build.h"
#include "week/demo_calendar.h"

namespace kov::demo {
namespace {

// 05 東京, 08 京都, 03 福島 this week, each on the first weekend of a
// meeting; earlier weeks rotate through the JRA courses, four weekends (eight
// days) to a meeting.
const Course kThisWeek[] = {{"05", "04", true}, {"08", "05", false}, {"03", "03", false}};
const Course kPastSets[][3] = {
    {{"05", "03", true}, {"08", "04", false}, {"03", "02", false}},
    {{"06", "04", false}, {"09", "04", false}, {"04", "03", true}},
    {{"04", "02", true}, {"07", "03", true}, {"01", "02", false}},
    {{"02", "02", false}, {"10", "02", false}, {"03", "02", false}},
    {{"05", "02", true}, {"08", "03", false}, {"07", "02", true}},
    {{"06", "02", false}, {"09", "02", false}, {"10", "01", false}},
};

std::string TierCode(int tier) {
  switch (tier) {
    case kDebutTier: return "701";
    case 0: return "703";
    case 1: return "005";
    case 2: return "010";
    case 3: return "016";
    default: return "999";
  }
}

std::string TierName(int tier) {
  switch (tier) {
    case kDebutTier: return "新馬";
    case 0: return "未勝利";
    case 1: return "１勝クラス";
    case 2: return "２勝クラス";
    case 3: return "３勝クラス";
    default: return "オープン";
  }
}

// First prize in units of 100 yen.
int FirstPrize(int tier, char grade, Surface surface) {
  switch (grade) {
    case 'A': return 2000000;
    case 'B': return 590000;
    case 'C': return 410000;
    case 'L': return 260000;
    default: break;
  }
  if (surface == Surface::kHurdle) return tier >= kOpenTier ? 170000 : 78000;
  switch (tier) {
    case kDebutTier: return 70000;
    case 0: return 55000;
    case 1: return 75000;
    case 2: return 101000;
    case 3: return 156000;
    default: return 240000;
  }
}

}  // namespace

std::vector<Course> ThisWeekCourses(int count) { return {kThisWeek, kThisWeek + count}; }

std::vector<Course> PastCourses(int weeks_back) {
  const auto& set = kPastSets[(weeks_back - 1) / 4 % (sizeof kPastSets / sizeof kPastSets[0])];
  return {set, set + 3};
}

AgeGroup AgeGroupOn(int birth_year, int date) {
  int age = YearOf(date) - birth_year;
  if (age <= 2) return AgeGroup::k2yo;
  if (MonthOf(date) < 6) return age == 3 ? AgeGroup::k3yo : AgeGroup::k4up;
  return AgeGroup::k3up;
}

RaceConditions MakeConditions(AgeGroup group, int tier, Surface surface, char grade, std::string hondai) {
  RaceConditions c;
  c.age_group = group;
  c.tier = tier;
  bool hurdle = surface == Surface::kHurdle;
  const char* age_text = "";
  switch (group) {
    case AgeGroup::k2yo: c.syubetu_cd = "11"; age_text = "２歳"; break;
    case AgeGroup::k3yo: c.syubetu_cd = "12"; age_text = "３歳"; break;
    case AgeGroup::k3up: c.syubetu_cd = hurdle ? "18" : "13"; age_text = "３歳以上"; break;
    case AgeGroup::k4up: c.syubetu_cd = hurdle ? "19" : "14"; age_text = "４歳以上"; break;
  }
  std::string code = TierCode(tier);
  std::string none = "000";
  switch (group) {
    case AgeGroup::k2yo: c.joken_cd = {code, none, none, none, code}; break;
    case AgeGroup::k3yo: c.joken_cd = {none, code, none, none, code}; break;
    case AgeGroup::k3up: c.joken_cd = {none, code, code, code, code}; break;
    case AgeGroup::k4up: c.joken_cd = {none, none, code, code, code}; break;
  }
  c.joken_name = std::string(hurdle ? "障害" : "") + age_text + TierName(tier);
  c.grade_cd = grade;
  if (grade == 'A') c.juryo_cd = '4';
  else if (grade != ' ') c.juryo_cd = '2';
  else if (group == AgeGroup::k2yo || group == AgeGroup::k3yo) c.juryo_cd = '3';
  else if (tier == 3 && !hondai.empty()) c.juryo_cd = '1';
  else c.juryo_cd = '4';
  c.hondai = std::move(hondai);
  c.first_prize = FirstPrize(tier, grade, surface);
  return c;
}

void SetTrack(Race& race, const Course& course, Surface surface, int distance) {
  race.surface = surface;
  race.distance = distance;
  switch (surface) {
    case Surface::kTurf:
      // 京都's outer turf course for the mile and up.
      race.track_cd = course.left_handed ? "11" : (std::string(course.jyo_cd) == "08" && distance >= 1600 ? "18" : "17");
      race.course_kubun = std::string(1, "ABC"[race.date % 3]) + " ";
      break;
    case Surface::kDirt:
      race.track_cd = course.left_handed ? "23" : "24";
      race.course_kubun = "  ";
      break;
    case Surface::kHurdle:
      race.track_cd = course.left_handed ? "54" : "51";
      race.course_kubun = "  ";
      break;
  }
}

int WeightCarried(const RaceConditions& cond, Surface surface, const Horse& horse, int age, const Jockey& jockey,
                  DemoRandom& random) {
  bool filly = horse.sex_cd == '2';
  int weight;
  if (surface == Surface::kHurdle) {
    weight = 600 + 10 * random.Uniform(0, 3) - (filly ? 20 : 0);
  } else if (cond.age_group == AgeGroup::k2yo) {
    weight = filly ? 540 : 550;
  } else if (cond.age_group == AgeGroup::k3yo) {
    weight = filly ? 550 : 570;
  } else {
    weight = (age <= 3 ? 560 : 580) - (filly ? 20 : 0);
  }
  if (cond.juryo_cd == '1') weight -= 10 * random.Uniform(0, 6);
  if (cond.juryo_cd == '2') weight += 10 * random.Uniform(0, 2);
  // Apprentices' allowance counts only in ordinary races.
  if (cond.hondai.empty() && jockey.minarai_cd != '0') weight -= 10 * (jockey.minarai_cd - '0');
  return weight;
}

void SetGoing(Race& race, DemoRandom& random) {
  int roll = random.Uniform(0, 99);
  race.weather = roll < 60 ? '1' : roll < 88 ? '2' : roll < 96 ? '4' : '3';
  switch (race.weather) {
    case '3': race.turf_going = random.Chance(0.5) ? '3' : '4'; race.dirt_going = random.Chance(0.5) ? '3' : '4'; break;
    case '4': race.turf_going = '2'; race.dirt_going = random.Chance(0.5) ? '2' : '3'; break;
    case '2': race.turf_going = random.Chance(0.1) ? '2' : '1'; race.dirt_going = random.Chance(0.15) ? '2' : '1'; break;
    default: race.turf_going = '1'; race.dirt_going = '1'; break;
  }
}

std::vector<int> Brackets(int runners) {
  std::vector<int> brackets;
  if (runners <= 8) {
    for (int i = 1; i <= runners; ++i) brackets.push_back(i);
    return brackets;
  }
  // Each bracket gets runners / 8 horses; the last (runners % 8) brackets one more.
  int base = runners / 8, extra = runners % 8;
  for (int b = 1; b <= 8; ++b) {
    int size = base + (b > 8 - extra ? 1 : 0);
    for (int k = 0; k < size; ++k) brackets.push_back(b);
  }
  return brackets;
}

std::string Race::RaceId16() const {
  return YearText(date) + MonthDayText(date) + jyo_cd + kaiji + nichiji + Digits(race_num, 2);
}

int Race::Starters() const {
  int n = 0;
  for (const Runner& r : runners) n += r.status == RunnerStatus::kRuns || r.status == RunnerStatus::kStopped;
  return n;
}

int Race::Finishers() const {
  int n = 0;
  for (const Runner& r : runners) n += r.status == RunnerStatus::kRuns;
  return n;
}

}  // namespace kov::demo
