#pragma once
// The steps that build a DemoWeek, one file each; BuildDemoWeek (demo_week.cpp)
// runs them in order.
#include <vector>

#include "week/demo_names.h"
#include "week/demo_random.h"
#include "week/demo_week.h"

namespace kov::demo {

// ------------------------------------------------------------ people (demo_people.cpp)

// Jockeys split into one group per course of this week (a jockey rides at one
// course all week), plus a few who rode only in past races.
struct JockeyGroups {
  std::vector<std::vector<int>> by_course;
};

JockeyGroups BuildPeople(DemoWeek& week, int courses, DemoRandom random, NameBook& names);

// ------------------------------------------------------------ horses (demo_horses.cpp)

// Makes horses with a full three-generation pedigree from a pool of stallions
// and mares; some horses share a dam (siblings of different ages).
class HorseFactory {
 public:
  HorseFactory(DemoWeek& week, DemoRandom random, NameBook& names, int stallions);
  // A new horse born in `birth_year`; `sex_cd` 0 picks one (geldings only from
  // 4 years). Horses that get no UM record need no pedigree.
  int Make(int birth_year, char sex_cd, double ability, bool with_pedigree);

 private:
  struct Stallion {
    Ancestor self, sire, dam, sire_sire, sire_dam, dam_sire, dam_dam;
  };
  struct Mare {
    Ancestor self;
    int sire = 0;  // stallion index: the foal's dam's sire
    Ancestor dam, dam_sire, dam_dam;
    int last_foal_year = 0;
  };
  Ancestor NewStallion();
  Ancestor NewMare();
  int MareFor(int birth_year);

  DemoWeek& week_;
  DemoRandom random_;
  NameBook& names_;
  std::vector<Stallion> stallions_;
  std::vector<Mare> mares_;
  int next_stallion_ = 1;
  int next_mare_ = 1;
  int next_horse_ = 1;
};

// ------------------------------------------------------------ conditions (demo_conditions.cpp)

struct Course {
  const char* jyo_cd;
  const char* kaiji;  // this week's meeting number
  bool left_handed;
};

// The courses of this week (first `count` of them) and of past weekend `weeks_back`.
std::vector<Course> ThisWeekCourses(int count);
std::vector<Course> PastCourses(int weeks_back);

// Age group of a horse of `birth_year` racing on `date`.
AgeGroup AgeGroupOn(int birth_year, int date);

RaceConditions MakeConditions(AgeGroup group, int tier, Surface surface, char grade, std::string hondai);

// Track code, course division and a distance for the race.
void SetTrack(Race& race, const Course& course, Surface surface, int distance);

// Weight carried in tenths of a kilogram.
int WeightCarried(const RaceConditions& cond, Surface surface, const Horse& horse, int age, const Jockey& jockey,
                  DemoRandom& random);

// Weather and going of one course-day.
void SetGoing(Race& race, DemoRandom& random);

// Brackets 1-8 of horse numbers 1..n as JRA draws them.
std::vector<int> Brackets(int runners);

// ------------------------------------------------------------ races (demo_race_run.cpp)

// Decides the market and the result of a race: win probabilities, finishing
// order, times, margins, corner positions, laps, last-3F times and prizes.
// Body weights are set by the caller, which knows each horse's previous run.
void RunRace(Race& race, const std::vector<Horse>& horses, DemoRandom& random);

// Win odds in tenths for a probability (the pool's return rate taken off).
int WinOddsTenths(double probability);

// ------------------------------------------------------------ odds (demo_odds.cpp)

// The race's odds of every kind; `no_votes` marks a few long shots (never the
// winning ones) as unbacked.
std::shared_ptr<RaceOdds> MakeRaceOdds(const Race& race, bool no_votes);

// ------------------------------------------------------------ weeks (demo_this_week.cpp, demo_past_races.cpp)

void BuildThisWeek(DemoWeek& week, const JockeyGroups& groups, HorseFactory& factory, DemoRandom random,
                   NameBook& names);
void BuildPastRaces(DemoWeek& week, HorseFactory& factory, DemoRandom random, NameBook& names);

// Body weights in date order: each horse's weight moves from its previous run.
void SetBodyWeights(DemoWeek& week, DemoRandom random);

}  // namespace kov::demo
