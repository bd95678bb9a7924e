#include "week/demo_replay.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "week/demo_calendar.h"
#include "week/demo_records.h"

namespace kov::demo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kReplayFolder = "JVLINK";
constexpr const char* kStagingPrefix = ".JVLINK.new-";
constexpr const char* kRetiredPrefix = ".JVLINK.old-";

std::string FileName(int make_date, int order, const std::string& label) {
  return DateText(make_date) + "-" + std::to_string(order) + "-" + label + ".txt";
}

// The Monday after a past race day: the results of a weekend are made then.
int PastResultsDate(int race_date) { return AddDays(race_date, Weekday(race_date) == 6 ? 2 : 1); }

class ReplayComposer {
 public:
  ReplayComposer(const DemoWeek& week, Phase phase, ReplayFiles& files) : week_(week), phase_(phase), files_(files) {}

  void Compose() {
    SpecialRegistrations();
    PastRaces();
    ThisWeekEntries();
    if (phase_ == Phase::kResults) ThisWeekResults();
    Odds();
    Masters();
    RealTime();
  }

 private:
  void RaceRecords(const std::string& path, const Race& race, char kind, int make_date) {
    files_.Append(path, RaRecordText(race, kind, make_date));
    for (const Runner& r : race.runners) files_.Append(path, SeRecordText(week_, race, r, kind, make_date));
  }

  // Special registrations close on the Sunday or Monday six days before the race.
  void SpecialRegistrations() {
    for (const Race& race : week_.this_week) {
      if (race.race_num != 11) continue;
      int made = AddDays(race.date, -6);
      files_.Append("TOKU/" + FileName(made, 1, "special"), TkRecordText(race, made));
    }
  }

  void PastRaces() {
    const EdgeCases& e = week_.edge;
    for (std::size_t i = 0; i < week_.past_races.size(); ++i) {
      const Race& race = week_.past_races[i];
      const int index = static_cast<int>(i);
      const int made = PastResultsDate(race.date);
      const std::string path = "RACE/" + FileName(made, 1, "results");
      if (index != e.raceless_past_race) files_.Append(path, RaRecordText(race, '7', made));
      for (std::size_t u = 0; u < race.runners.size(); ++u) {
        const int runner = static_cast<int>(u);
        const bool late = index == e.late_past_race && runner == e.late_past_runner;
        std::string se = SeRecordText(week_, race, race.runners[u], '7', late ? week_.dates.late_entries : made);
        if (index == e.unknown_jockey_past_race && runner == e.unknown_jockey_past_runner)
          se.replace(296, 5, kUnknownJockeyCode);
        files_.Append(path, se);
      }
    }
  }

  int EntriesDate(const Race& race) const {
    return race.date > AddDays(week_.race_days.front(), 1) ? week_.dates.late_entries : week_.dates.entries;
  }

  void ThisWeekEntries() {
    const EdgeCases& e = week_.edge;
    const Race& named = week_.this_week[static_cast<std::size_t>(e.kind1_race)];
    RaceRecords("RACE/" + FileName(week_.dates.names, 1, "names"), named, '1', week_.dates.names);
    for (std::size_t i = 0; i < week_.this_week.size(); ++i) {
      const Race& race = week_.this_week[i];
      int made = EntriesDate(race);
      if (static_cast<int>(i) != e.corrected_race) {
        RaceRecords("RACE/" + FileName(made, 1, "entries"), race, '2', made);
        continue;
      }
      // First delivered with the jockey first named, then again with the change.
      Race first = race;
      Runner& changed = first.runners[static_cast<std::size_t>(e.corrected_runner)];
      changed.jockey = changed.jockey_before;
      changed.jockey_before = -1;
      RaceRecords("RACE/" + FileName(made, 1, "entries"), first, '2', made);
      RaceRecords("RACE/" + FileName(week_.dates.late_entries, 1, "entries"), race, '2', week_.dates.late_entries);
    }
  }

  void ThisWeekResults() {
    const EdgeCases& e = week_.edge;
    const int made = week_.dates.results;
    for (std::size_t i = 0; i < week_.this_week.size(); ++i) {
      const Race& race = week_.this_week[i];
      if (static_cast<int>(i) == e.cancelled_race) {
        RaceRecords("RACE/" + FileName(race.date, 3, "cancelled"), race, '9', race.date);
        continue;
      }
      RaceRecords("RACE/" + FileName(made, 1, "results"), race, '7', made);
      files_.Append("RACE/" + FileName(made, 2, "payouts"), HrRecordText(race, '2', made));
    }
  }

  // Entries phase: the odds as on the day of the entries; results phase: the final ones.
  void Odds() {
    static const char* const kKinds[] = {"O1", "O2", "O4", "O5", "O6"};
    for (const Race& race : week_.this_week) {
      int made = phase_ == Phase::kEntries ? EntriesDate(race) : week_.dates.results;
      char kind = phase_ == Phase::kEntries ? '1' : '5';
      std::array<std::string, 5> records = odds_.Compose(race, kind, made, Announced(made, 1700));
      for (std::size_t k = 0; k < records.size(); ++k)
        files_.Append("RACE/" + FileName(made, 4 + static_cast<int>(k), std::string("odds-") + kKinds[k]), records[k]);
    }
  }

  // This week's runners' masters in TCVN; the struck-off horse, the re-delivered
  // master and the jockeys of past races only in RCVN.
  void Masters() {
    const DeliveryDates& d = week_.dates;
    const EdgeCases& e = week_.edge;
    std::vector<bool> written(week_.horses.size(), false);
    for (const Race& race : week_.this_week)
      for (const Runner& r : race.runners) {
        const Horse& horse = week_.horses[static_cast<std::size_t>(r.horse)];
        if (!horse.has_master || written[static_cast<std::size_t>(r.horse)]) continue;
        written[static_cast<std::size_t>(r.horse)] = true;
        files_.Append("TCVN/" + FileName(d.masters, 1, "horses"), UmRecordText(week_, horse, '1', d.masters, horse.owner));
      }
    for (const Jockey& j : week_.jockeys)
      files_.Append((j.rides_this_week ? "TCVN/" : "RCVN/") + FileName(d.masters, 2, "jockeys"), KsRecordText(week_, j, d.masters));
    const Horse& struck = week_.horses[static_cast<std::size_t>(e.struck_off_horse)];
    files_.Append("RCVN/" + FileName(d.masters, 1, "horses"), UmRecordText(week_, struck, '9', d.masters, struck.owner));
    const Horse& again = week_.horses[static_cast<std::size_t>(e.remastered_horse)];
    files_.Append("RCVN/" + FileName(d.entries, 1, "horses"), UmRecordText(week_, again, '2', d.entries, week_.remastered_owner));
  }

  // Real-time data as on each race day after its last race.
  void RealTime() {
    const EdgeCases& e = week_.edge;
    for (std::size_t i = 0; i < week_.this_week.size(); ++i) {
      const Race& race = week_.this_week[i];
      const std::string results = "RT/0B12/" + DateText(race.date) + ".txt";
      if (static_cast<int>(i) == e.cancelled_race) {
        RaceRecords(results, race, '9', race.date);
      } else {
        RaceRecords(results, race, '7', race.date);
        files_.Append(results, HrRecordText(race, '1', race.date));
      }
      std::array<std::string, 5> records = odds_.Compose(race, '4', race.date, Announced(race.date, race.post_time));
      for (std::size_t k = 0; k < records.size(); ++k) files_.Append("RT/0B30/" + race.RaceId16() + ".txt", records[k]);
    }
  }

  static std::string Announced(int date, int hhmm) { return MonthDayText(date) + Digits(hhmm, 4); }

  const DemoWeek& week_;
  Phase phase_;
  ReplayFiles& files_;
  OddsRecordComposer odds_;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

ReplayFiles ComposeReplay(const DemoWeek& week, Phase phase) {
  ReplayFiles files;
  ReplayComposer(week, phase, files).Compose();
  return files;
}

void ReplayFiles::WriteInto(const fs::path& app_folder) const {
  std::error_code ec;
  fs::create_directories(app_folder, ec);
  if (!fs::is_directory(app_folder)) throw std::runtime_error(app_folder.string() + " is not a folder that can be created");
  // Left-overs of an interrupted earlier run are ours to remove.
  for (const fs::directory_entry& entry : fs::directory_iterator(app_folder)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(kStagingPrefix, 0) == 0 || name.rfind(kRetiredPrefix, 0) == 0) fs::remove_all(entry.path());
  }
  const std::string pid = std::to_string(::getpid());
  const fs::path staging = app_folder / (kStagingPrefix + pid);
  const fs::path retired = app_folder / (kRetiredPrefix + pid);
  const fs::path target = app_folder / kReplayFolder;
  try {
    fs::create_directories(staging);
    for (const auto& [relative, bytes] : files_) WriteFile(staging / relative, bytes);
  } catch (const std::exception&) {
    fs::remove_all(staging, ec);
    throw;
  }
  bool had_target = fs::exists(fs::symlink_status(target));
  if (had_target) fs::rename(target, retired);
  fs::rename(staging, target, ec);
  if (ec) {
    if (had_target) fs::rename(retired, target);
    fs::remove_all(staging);
    throw std::runtime_error("cannot put " + target.string() + " in place: " + ec.message());
  }
  if (had_target) fs::remove_all(retired);
}

}  // namespace kov::demo
