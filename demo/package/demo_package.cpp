#include "package/demo_package.h"

#include <unistd.h>

#include <set>
#include <stdexcept>

#include "acquisition/jv_parse.h"
#include "week/demo_records.h"

namespace kov::demo {

DemoPackageKeys PackageKeysOf(const DemoWeek& week) {
  DemoPackageKeys keys;
  std::set<std::string> horses_seen, jockeys, trainers;
  for (const Race& race : week.this_week) {
    for (const Runner& r : race.runners) {
      const Horse& horse = week.horses[static_cast<std::size_t>(r.horse)];
      jockeys.insert(week.jockeys[static_cast<std::size_t>(r.jockey)].code);
      trainers.insert(week.trainers[static_cast<std::size_t>(horse.trainer)].code);
      if (!horse.has_master || !horses_seen.insert(horse.ketto_num).second) continue;
      UmFields fields = UmFieldsOf(week, horse, '1', week.dates.masters, horse.owner);
      UmRecord stored = PackUmRecord(fields);
      ParseUM(stored, fields);  // the narrowed pedigree, as the stored image holds it
      DemoHorseKeys h;
      h.ketto_num = horse.ketto_num;
      h.sire = fields.Ketto3[0].HanshokuNum;
      h.dam = fields.Ketto3[1].HanshokuNum;
      for (std::size_t k = 2; k < fields.Ketto3.size(); ++k) h.other_ancestors.push_back(fields.Ketto3[k].HanshokuNum);
      keys.horses.push_back(std::move(h));
    }
  }
  // The factor coders look up the jockey of each of a runner's past runs too,
  // and some of those riders have no mount this week.
  for (const Race& race : week.past_races)
    for (const Runner& r : race.runners)
      if (week.horses[static_cast<std::size_t>(r.horse)].runs_this_week)
        jockeys.insert(week.jockeys[static_cast<std::size_t>(r.jockey)].code);
  keys.jockey_codes.assign(jockeys.begin(), jockeys.end());
  keys.trainer_codes.assign(trainers.begin(), trainers.end());
  return keys;
}

namespace {

std::time_t NoonUtc(int yyyymmdd) {
  std::tm tm{};
  tm.tm_year = yyyymmdd / 10000 - 1900;
  tm.tm_mon = yyyymmdd / 100 % 100 - 1;
  tm.tm_mday = yyyymmdd % 100;
  tm.tm_hour = 12;
  return timegm(&tm);
}

}  // namespace

void WriteDemoPackage(const DemoWeek& week, const std::filesystem::path& app_folder) {
  namespace fs = std::filesystem;
  fs::path staging = app_folder / (".demo-package-" + std::to_string(getpid()));
  fs::remove_all(staging);
  fs::path option1n = staging / "OPTION1N";
  fs::create_directories(option1n);
  try {
    WriteDemoModelPackage(option1n, PackageKeysOf(week), static_cast<unsigned>(week.options.seed));
    WriteZuravoExe(option1n, app_folder / "ZURAVO.EXE", NoonUtc(week.dates.masters));
    fs::create_directories(app_folder / "JRACODE");
    WriteDemoCodeTable(app_folder / "JRACODE" / "CodeTable.csv");
  } catch (...) {
    fs::remove_all(staging);
    throw;
  }
  fs::remove_all(staging);
}

}  // namespace kov::demo
