#include "week/demo_build.h"
#include "week/demo_calendar.h"

namespace kov::demo {
namespace {

// Breeding numbers: stallions 110 00 nnnnn, mares 120 00 nnnnn. The fetch
// stores only digits 1-3 and 6-10, so the serial sits in digits 6-10 and the
// stored numbers stay distinct.
std::string StallionId(int serial) { return "11000" + Digits(serial, 5); }
std::string MareId(int serial) { return "12000" + Digits(serial, 5); }

const char* const kCoats[] = {"01", "02", "03", "03", "03", "04", "04", "05", "06", "07"};

}  // namespace

HorseFactory::HorseFactory(DemoWeek& week, DemoRandom random, NameBook& names, int stallions)
    : week_(week), random_(random), names_(names) {
  // A few foundation sires stand behind many stallions, as in life.
  std::vector<Ancestor> foundation;
  for (int i = 0; i < 6; ++i) foundation.push_back(NewStallion());
  // Active stallions sire this week's horses; the older ones appear as dams' sires.
  for (int i = 0; i < stallions + stallions / 2; ++i) {
    Stallion s;
    s.self = NewStallion();
    s.sire = random_.Pick(foundation);
    s.dam = NewMare();
    s.sire_sire = NewStallion();
    s.sire_dam = NewMare();
    s.dam_sire = random_.Pick(foundation);
    s.dam_dam = NewMare();
    stallions_.push_back(s);
  }
}

Ancestor HorseFactory::NewStallion() { return {StallionId(next_stallion_++), names_.HorseName()}; }
Ancestor HorseFactory::NewMare() { return {MareId(next_mare_++), names_.HorseName()}; }

int HorseFactory::MareFor(int birth_year) {
  // Now and then a younger or older sibling: a mare has one foal a year.
  if (!mares_.empty() && random_.Chance(0.12)) {
    int m = random_.Uniform(0, static_cast<int>(mares_.size()) - 1);
    if (mares_[static_cast<std::size_t>(m)].last_foal_year != birth_year) {
      mares_[static_cast<std::size_t>(m)].last_foal_year = birth_year;
      return m;
    }
  }
  Mare mare;
  mare.self = NewMare();
  mare.sire = random_.Uniform(0, static_cast<int>(stallions_.size()) - 1);
  mare.dam = NewMare();
  mare.dam_sire = stallions_[static_cast<std::size_t>(random_.Uniform(0, static_cast<int>(stallions_.size()) - 1))].self;
  mare.dam_dam = NewMare();
  mare.last_foal_year = birth_year;
  mares_.push_back(mare);
  return static_cast<int>(mares_.size()) - 1;
}

int HorseFactory::Make(int birth_year, char sex_cd, double ability, bool with_pedigree) {
  Horse h;
  h.ketto_num = Digits(birth_year, 4) + "1" + Digits(next_horse_++, 5);
  h.name = names_.HorseName();
  h.birth_date = birth_year * 10000 + random_.Uniform(2, 5) * 100 + random_.Uniform(1, 28);
  if (sex_cd == 0) {
    int roll = random_.Uniform(0, 99);
    int age = YearOf(week_.race_days.front()) - birth_year;
    sex_cd = roll < 55 ? '1' : roll < 90 || age < 4 ? '2' : '3';
  }
  h.sex_cd = sex_cd;
  h.keiro_cd = random_.Pick(kCoats);
  if (with_pedigree) {
    const Stallion& sire = stallions_[static_cast<std::size_t>(random_.Uniform(0, static_cast<int>(stallions_.size()) * 2 / 3 - 1))];
    const Mare& dam = mares_[static_cast<std::size_t>(MareFor(birth_year))];
    const Stallion& dam_sire = stallions_[static_cast<std::size_t>(dam.sire)];
    h.ketto3 = {sire.self,      dam.self,       sire.sire,     sire.dam,      dam_sire.self,
                dam.dam,        sire.sire_sire, sire.sire_dam, sire.dam_sire, sire.dam_dam,
                dam_sire.sire,  dam_sire.dam,   dam.dam_sire,  dam.dam_dam};
  }
  h.trainer = random_.Uniform(0, static_cast<int>(week_.trainers.size()) - 1);
  h.owner = random_.Uniform(0, static_cast<int>(week_.owners.size()) - 1);
  h.breeder = random_.Uniform(0, static_cast<int>(week_.breeders.size()) - 1);
  h.ability = ability;
  h.style = random_.Unit();
  h.base_weight = h.sex_cd == '2' ? random_.Uniform(410, 500) : random_.Uniform(440, 530);
  week_.horses.push_back(h);
  return static_cast<int>(week_.horses.size()) - 1;
}

}  // namespace kov::demo
