#pragma once
// The short texts that the three web outputs of a race print (the HTML page,
// the WordPress text and the printable day page): the parts of the race date
// and its weekday, the race number, the class of each of the twelve race
// links, the horse numbers of the 本線 pairs and trios, and per horse the cells
// of the race card. Each writer derives them for its own race from the
// prediction state, so the writers print the same values whatever their order.
//
// Every text is CP932 bytes like the prediction state's; most are digits.
#include <array>
#include <string>

#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"

namespace kov {

inline constexpr int kRaceLinkCount = 12;
inline constexpr int kHonsenPairNumberCount = 2 * kPairTierSize;   // 12
inline constexpr int kHonsenTrioNumberCount = 3 * kTrioTierSize;   // 21

// Class and text of one of the three fixed course tabs (never filled).
struct CourseTabStrings {
  std::string Class;
  std::string Text;
};

struct PageStrings {
  // The race id's fields as held ("2026", "0106", "06", "01", "02", "01").
  std::string Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum;
  std::string MonthText;      // "1" for January
  std::string DayText;        // "6" for the 6th
  std::string WeekdayText;    // "日" ... "土"; empty for a date that does not exist
  std::string PageRaceNo;     // race number of the race id without leading zero
  std::string HeadingRaceNo;  // race number of the race's details row without leading zero
  std::string NichijiText;    // day of the meeting without leading zero
  std::string KaijiText;      // meeting number without leading zero
  std::string RaceSubtitle;   // printed after the race number; nothing sets it
  // [k] for k = 1..12: "bgnabygreen" for the race's own number, else "bgnabyblue".
  std::array<std::string, kRaceLinkCount + 1> RaceLinkClass;
  // [1..12]: the six 本線 pairs, two numbers each, faster horse first; empty
  // for a pair the race does not have.
  std::array<std::string, kHonsenPairNumberCount + 1> HonsenPairNumbers;
  // [1..21]: the seven 本線 trios, three numbers each; empty for a trio the
  // race does not have or that the entry count leaves out.
  std::array<std::string, kHonsenTrioNumberCount + 1> HonsenTrioNumbers;
  std::array<CourseTabStrings, 3> CourseTab;  // nothing sets them
  // The race header, from the race's details row: track kind ("芝"), distance
  // in metres, post time's hour and minute ("09", "50": leading zeros kept).
  std::string TrackKind, Distance, PostHour, PostMinute;
  std::string CourseName;  // column 4 of the code table's racecourse row
  std::string CourseWord;  // column 6 of that row (Latin letters), in lower case
};

// The race-level strings of `race` (its id and entry count, its details row
// RaceSyosai[RaceIndex] and point lists). Throws std::out_of_range when the
// race has no details row.
PageStrings DerivePageStrings(const RaceInHand& race, const PredictionState& state);

// The race-card cells of horse number j.
struct HorseStrings {
  std::string WakuText;     // bracket number
  std::string WakuClass;    // class of the bracket cell; empty outside brackets 1-8
  std::string WakuFontTag;  // white-font opening tag for brackets 2, 3, 4 and 6, never closed
  std::string RankText;     // predicted rank without leading blank
  std::string AgeText;      // age without leading zero
  std::string Number;       // j in decimal
  std::string Name;         // first 9 characters of Bamei
  std::string SexAge;       // SexName followed by AgeText
  std::string Weight;       // Futan followed by "kg"
  std::string Jockey;       // first 4 characters of KishuName
  std::string Trainer;      // first 4 characters of ChokyoName
};

// Throws std::out_of_range for a horse number outside 1..18 (the predicted
// ranks are kept for those only).
HorseStrings DeriveHorseStrings(const PredictionState& state, int j);

// Two-character fields without their leading zero ("05" -> "5", "10" -> "10").
std::string WithoutLeadingZero(std::string_view two);

}  // namespace kov
