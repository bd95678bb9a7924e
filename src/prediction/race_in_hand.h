#pragma once
// The race a per-race stage works on, made once per race by the prediction
// run and handed to every stage and writer: which race it is, its course-day,
// its track, its registered runners and whether the week's results are in.
//
// Every text is CP932 bytes of its field's exact width, as the output files
// take them: a shorter value is padded with blanks, a longer one cut, and a
// field that nothing wrote (NUL bytes) is blanks.
#include <string>
#include <string_view>

namespace kov {

struct RaceInHand {
  std::string race_id;      // 16: year, month-day, course, meeting, meeting day, race number
  std::string key;          // 12: year, month-day, course, race number; the stem of the race's files
  std::string day_key;      // 14: the race id without its race number; the stem of per-day files
  std::string race_num;     // 2
  std::string track_cd;     // 2: "00".."49" flat, "51".."59" hurdle
  std::string entry_count;  // 2: registered runners, "16"
  bool results = false;     // the week's results are in

  // Flat races have a last 3F; hurdle races (and a code outside the flat
  // range) a mean furlong.
  bool IsHurdle() const { return track_cd > "49" || track_cd < "00"; }
};

// The race of `race_id16`, with the other fields derived from it.
RaceInHand MakeRaceInHand(std::string_view race_id16, std::string_view track_cd, std::string_view entry_count,
                          bool results);

}  // namespace kov
