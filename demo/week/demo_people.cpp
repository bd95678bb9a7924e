#include "week/demo_build.h"
#include "week/demo_calendar.h"

namespace kov::demo {
namespace {

struct PeopleCounts {
  int flat_per_course, both_per_course, hurdle_per_course, past_only, trainers, owners, breeders;
};

PeopleCounts CountsFor(Scale scale) {
  // A course needs as many flat riders as its largest field, and as many
  // hurdle riders (both kinds of licence together) as its largest hurdle field.
  if (scale == Scale::kTest) return {12, 4, 4, 3, 30, 20, 12};
  return {20, 8, 6, 8, 100, 60, 30};
}

Jockey MakeJockey(int index, char shikaku, DemoWeek& week, DemoRandom& random, NameBook& names) {
  Jockey j;
  j.code = Digits(5001 + index, 5);
  PersonName name = names.Person();
  // The first two jockeys carry the extension-row characters on purpose.
  if (index == 0) name.surname = "髙橋";
  if (index == 1) name.surname = "山﨑";
  j.full_name = name.Full();
  j.short_name = name.Short();
  j.shikaku_cd = shikaku;
  j.sex_cd = random.Chance(0.08) ? '2' : '1';
  bool apprentice = shikaku != '3' && random.Chance(0.15);
  j.minarai_cd = apprentice ? static_cast<char>('1' + random.Uniform(0, 2)) : '0';
  int birth_year = apprentice ? random.Uniform(2002, 2006) : random.Uniform(1972, 2001);
  j.birth_date = birth_year * 10000 + random.Uniform(1, 12) * 100 + random.Uniform(1, 28);
  j.tozai_cd = random.Chance(0.5) ? '1' : '2';
  j.trainer = random.Uniform(0, static_cast<int>(week.trainers.size()) - 1);
  return j;
}

}  // namespace

JockeyGroups BuildPeople(DemoWeek& week, int courses, DemoRandom random, NameBook& names) {
  PeopleCounts counts = CountsFor(week.options.scale);
  for (int i = 0; i < counts.trainers; ++i) {
    Trainer t;
    t.code = Digits(1001 + i, 5);
    PersonName name = names.Person();
    if (i == 0) name.surname = "宮﨑";
    if (i == 1) name.surname = "髙木";
    t.full_name = name.Full();
    t.short_name = name.Short();
    t.tozai_cd = i % 2 == 0 ? '1' : '2';
    week.trainers.push_back(t);
  }
  for (int i = 0; i < counts.owners; ++i) {
    week.owners.push_back({Digits(700001 + i, 6), names.OwnerName(), names.Colours()});
  }
  for (int i = 0; i < counts.breeders; ++i) {
    // Breeder codes differ in their first six digits: the stored form keeps only those.
    week.breeders.push_back({Digits(300001 + i, 6) + "00", names.BreederName(), names.Sanchi()});
  }

  JockeyGroups groups;
  for (int c = 0; c < courses; ++c) {
    std::vector<int> group;
    for (int k = 0; k < counts.flat_per_course + counts.hurdle_per_course; ++k) {
      char shikaku = k < counts.both_per_course ? '1' : k < counts.flat_per_course ? '2' : '3';
      int index = static_cast<int>(week.jockeys.size());
      week.jockeys.push_back(MakeJockey(index, shikaku, week, random, names));
      week.jockeys.back().rides_this_week = true;
      group.push_back(index);
    }
    groups.by_course.push_back(group);
  }
  for (int k = 0; k < counts.past_only; ++k) {
    int index = static_cast<int>(week.jockeys.size());
    week.jockeys.push_back(MakeJockey(index, k == 0 ? '3' : '2', week, random, names));
  }
  return groups;
}

}  // namespace kov::demo
