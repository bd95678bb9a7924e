#include "demo_cli.h"

#include <cerrno>
#include <cstdlib>

namespace kov::demo {
namespace {

bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0') return false;
  seed = value;
  return true;
}

}  // namespace

std::string UsageText() {
  return "usage: kovalta-demo [--seed N] [--scale test|week] [--phase entries|results] [--past-weeks N] DIR\n";
}

std::string HelpText() {
  return UsageText() + R"(
Writes a made-up JRA race week (Saturday 2 and Sunday 3 November 2024, with
--scale week also the holiday Monday 4 November) into the application folder
DIR, as the program's data-service stand-in replays it. DIR is created when
missing; its folder JVLINK is replaced whole; nothing else in DIR is touched
but the files --past-weeks copies into TEKICHU.
The same seed gives the same week, byte for byte.

Options:
  --seed N        seed of the week (0 .. 18446744073709551615, default 1)
  --scale test    2 race days x 2 courses x 12 races, 5-10 runners, 3-6 past
                  runs per runner: small and quick, for tests
  --scale week    3 race days x 3 courses x 12 races, 8-18 runners, 4-12 past
                  runs per runner: a full week (the default)
  --phase entries the week as on Friday: entries (data kind "2"), no results
                  (the default)
  --phase results the week after its last race day: the same entries, then the results
                  (data kind "7"), payouts and the final odds
  --past-weeks N  also the N race weeks before this one (0 .. 52, default 0),
                  each with its own runners and results, run through the
                  program's own road (① ② ④ ⑤ ⑥, entries then results) in a
                  scratch folder; their result and hit files are copied into
                  DIR/TEKICHU, where the history viewers find them
  --help          this text

Files written (JVLINK in DIR; file names begin with the records' creation
date, so name order is delivery order; one record per line, CP932, CR LF):
  TOKU/  special registrations ("TK", skipped by the fetches)
  RACE/  past races (RA, SE with results), this week's RA and SE, payouts
         (HR, results phase), odds O1 O2 O4 O5 O6 of every race this week
  TCVN/  horse masters (UM) of this week's runners, jockeys (KS) riding this week
  RCVN/  a struck-off horse (UM data kind "9"), a re-delivered UM with a later
         creation date, jockeys of past races only
  RT/0B12/YYYYMMDD.txt  real-time results of a race day (RA, SE, HR), in both
                        phases, as after the day's last race
  RT/0B30/<race id>.txt real-time (final) odds of a race (O1 O2 O4 O5 O6)

Edge cases, the same for every seed (day 1 = Saturday, course 1 = 東京 05,
course 2 = 京都 08):
  - day 1 course 1 race 11: also delivered with data kind "1" (no horse numbers)
  - day 1 course 2 race 12: cancelled; data kind "9" RA and SE in the
    real-time results and, in the results phase, in RACE; no payouts
  - day 2 course 1 race 10: delivered twice with data kind "2", the later
    with a changed jockey for horse 1 (KishuCodeBefore holds the first)
  - day 2 course 2 race 7: horse 3 scratched before betting (IjoKubun "1"),
    its odds "----" in every kind
  - day 1 course 1 race 5: horse 2 excluded at the start (IjoKubun "2"),
    its odds "****" in every kind
  - day 2 course 1 race 11: odds nobody bet on ("0000000" 3連単, "000000" 3連複);
    in every odds record the entries past the race's combinations are blank
  - day 2 course 2 race 1: horse 1 has no UM record
  - day 1 course 1 race 1: horse 1's UM is delivered twice (a later owner);
    horse 2's second latest past run ended without a finish (IjoKubun "4")
  - day 1 course 1 race 4 and day 2 course 2 race 4 are hurdle races (track
    codes 51-59; Kohan3F holds the last-furlong time)
  - the Monday races of --scale week have weekday code "3" (holiday)
  - day 1 course 1 race 1, from horse 3 on, three horses with different
    latest past races: the first one's latest past run names jockey 99999,
    who is in no KS record; the second one's latest past race has no RA
    record; the third one's latest past run is created on the late entries'
    date, after its entry of this week (entries phase). Where the horses of
    race 1 share their latest past races, the horses of the later races of
    day 1 course 1 that carry no other case give the rest (and then none of
    the three is the past race of horse 2's run without a finish); a week
    where they cannot is refused with exit status 1

Exit status: 0 done, 1 the folder could not be written or the week cannot
carry its edge cases, 2 bad arguments.
)";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
  CommandLine line;
  std::vector<std::string> folders;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string arg = arguments[i];
    std::string value;
    bool has_value = false;
    if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
      value = arg.substr(arg.find('=') + 1);
      arg = arg.substr(0, arg.find('='));
      has_value = true;
    }
    auto take_value = [&]() -> bool {
      if (has_value) return true;
      if (i + 1 >= arguments.size()) {
        error = arg + " needs a value";
        return false;
      }
      value = arguments[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--seed") {
      if (!take_value()) return std::nullopt;
      if (!ParseSeed(value, line.options.seed)) {
        error = "--seed takes a whole number from 0 to 18446744073709551615, not \"" + value + "\"";
        return std::nullopt;
      }
    } else if (arg == "--scale") {
      if (!take_value()) return std::nullopt;
      if (value == "test") line.options.scale = Scale::kTest;
      else if (value == "week") line.options.scale = Scale::kWeek;
      else {
        error = "--scale takes test or week, not \"" + value + "\"";
        return std::nullopt;
      }
    } else if (arg == "--phase") {
      if (!take_value()) return std::nullopt;
      if (value == "entries") line.phase = Phase::kEntries;
      else if (value == "results") line.phase = Phase::kResults;
      else {
        error = "--phase takes entries or results, not \"" + value + "\"";
        return std::nullopt;
      }
    } else if (arg == "--past-weeks") {
      if (!take_value()) return std::nullopt;
      if (value.empty() || value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(value) > 52) {
        error = "--past-weeks takes a whole number from 0 to 52, not \"" + value + "\"";
        return std::nullopt;
      }
      line.past_weeks = std::stoi(value);
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return std::nullopt;
    } else {
      folders.push_back(arg);
    }
  }
  if (line.help) return line;
  if (folders.size() != 1) {
    error = folders.empty() ? "the application folder DIR is missing" : "only one folder DIR may be given";
    return std::nullopt;
  }
  if (folders[0].empty()) {
    error = "the application folder DIR is empty";
    return std::nullopt;
  }
  line.folder = folders[0];
  return line;
}

}  // namespace kov::demo
