#pragma once
// The race a per-race stage works on, made once per race by the prediction
// run and handed to every stage and writer: which race it is, its course-day,
// its track, its registered runners and whether the week's results are in.
//
// The ids are checked values (records/race_keys.h): a race is in hand only
// with a race id of 16 digits, so every file it names has a whole key. The
// other texts are CP932 bytes of their field's exact width, as the output
// files take them: a shorter value is padded with blanks, a longer one cut, and
// a field that nothing wrote (NUL bytes) is blanks.
#include <string>
#include <string_view>

#include "records/race_keys.h"

namespace kov {

struct RaceInHand {
  keys::RaceId race_id;     // year, month-day, course, meeting, meeting day, race number
  keys::RaceKey key;        // year, month-day, course, race number; the stem of the race's files
  keys::DayKey day_key;     // the race id without its race number; the stem of per-day files
  std::string track_cd;     // 2: "00".."49" flat, "51".."59" hurdle
  std::string entry_count;  // 2: registered runners, "16"
  bool results = false;     // the week's results are in

  std::string RaceNum() const { return race_id.RaceNum(); }
  // Flat races have a last 3F; hurdle races (and a code outside the flat
  // range) a mean furlong.
  bool IsHurdle() const { return track_cd > "49" || track_cd < "00"; }
};

// The race `race_id`, with its keys derived from it.
RaceInHand MakeRaceInHand(const keys::RaceId& race_id, std::string_view track_cd, std::string_view entry_count,
                          bool results);

}  // namespace kov
