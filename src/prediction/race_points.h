#pragma once
// The race's pairs and trios once its runners are ranked: the two per-horse
// sort files, every pair and trio scored and sorted into the state's four
// point lists, their lines in the raw score file, the four point sort files
// and the five bet CSVs, in the order the bets depend on (the 馬連 and ワイド
// CSVs before the 馬単 reordering, the 3連複 CSV before the speed ordering).
//
// Every file is formed whole in memory and replaced in one step. A file that
// cannot be written is reported to `failed` and the race goes on with the next
// one; the point lists are set whatever happens to the files.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"

namespace kov {

// The race's points and the bytes of its files, worked out from the state
// and nothing written: what ScoreRacePoints then puts in place.
struct PreparedPoints {
  std::string raw_lines;  // the pair and trio lines of KAIME/<RaceKey>.dat
  int pair_count = 0;
  int trio_count = 0;
  std::vector<std::string> umaren, umatan, sanpuku, santan;
  std::vector<float> pair_score, trio_score;
  // In writing order: a file (relative to the application folder) and its
  // bytes, or, with `failure`, the part whose file name could not be formed.
  struct File {
    std::string relative;
    std::string bytes;
    std::exception_ptr failure;
  };
  std::vector<File> files;
};

// Called with the file (relative to the application folder) and the failure.
using RacePartFailed = std::function<void(std::string_view part, const std::exception& failure)>;
// Runs for `race` with the per-horse values and ranks of the race already in
// the state. Adds the pair and trio lines to state.KaimeRawLines (after the
// horse lines the ranking put there).
void ScoreRacePoints(const RaceInHand& race, PredictionState& state, const RacePartFailed& failed);

// ScoreRacePoints in two halves. The first only reads the state, so it may
// run ahead of the race's turn on a state that holds the race's estimates and
// ranks; the second sets the point lists and writes the files.
PreparedPoints PreparePoints(const RaceInHand& race, const PredictionState& state);
// PutPoints leaves in `points` the lists the state held before.
void PutPoints(PreparedPoints& points, PredictionState& state, const RacePartFailed& failed);
// The point lists and counts of `points` copied into `state`, as PutPoints
// sets them (and nothing else): for work ahead that reads them.
void SetPointLists(const PreparedPoints& points, PredictionState& state);

}  // namespace kov
