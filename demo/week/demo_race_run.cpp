#include <algorithm>
#include <cmath>
#include <numeric>

#include "week/demo_build.h"

namespace kov::demo {
namespace {

bool Starts(const Runner& r) { return r.status == RunnerStatus::kRuns || r.status == RunnerStatus::kStopped; }

// Seconds per furlong (200 m) of the winner.
double FurlongPace(const Race& race, DemoRandom& random) {
  double d = race.distance;
  double f = 0;
  switch (race.surface) {
    case Surface::kTurf: f = 11.35 + 0.00045 * (d - 1000); break;
    case Surface::kDirt: f = 11.9 + 0.0005 * (d - 1000); break;
    case Surface::kHurdle: f = 13.3 + 0.0002 * (d - 3000); break;
  }
  static const double kTierOffset[] = {0.25, 0.2, 0.1, 0.05, 0.0, -0.05};  // 新馬 .. オープン
  f += kTierOffset[std::clamp(race.cond.tier + 1, 0, 5)];
  if (race.cond.grade_cd != ' ') f -= 0.1;
  if (race.cond.age_group == AgeGroup::k2yo) f += 0.1;
  if (race.surface == Surface::kDirt) {
    static const double kDirtGoing[] = {0, 0, -0.05, -0.1, -0.15};  // heavy dirt runs faster
    f += kDirtGoing[race.dirt_going - '0'];
  } else {
    static const double kTurfGoing[] = {0, 0, 0.08, 0.2, 0.35};
    f += kTurfGoing[race.turf_going - '0'];
  }
  return f + 0.05 * random.Normal();
}

// Margin code (着差) for a gap in tenths of a second to the horse in front;
// a length is about 0.2 s.
std::string MarginCode(int gap, DemoRandom& random) {
  static const char* const kClose[] = {"H  ", "A  ", "K  "};  // ハナ, アタマ, クビ
  switch (gap) {
    case 0: return random.Pick(kClose);
    case 1: return random.Chance(0.5) ? " 12" : " 34";
    case 2: return random.Chance(0.5) ? "1  " : "114";
    case 3: return random.Chance(0.5) ? "112" : "134";
    case 4: return "2  ";
    case 5: return "212";
    case 6: return "3  ";
    case 7: return "312";
    case 8:
    case 9: return "4  ";
    case 10:
    case 11: return "5  ";
    case 12:
    case 13: return "6  ";
    case 14:
    case 15: return "7  ";
    case 16: return "8  ";
    case 17:
    case 18: return "9  ";
    case 19:
    case 20: return "10 ";
    default: return "Z  ";  // 大差
  }
}

// The leader's furlong times, summing exactly to the winner's time: a slow
// first furlong from the stalls, the fastest second, an even middle, and the
// finish run fast on turf and slowing on dirt.
std::vector<int> Laps(int furlongs, int total, Surface surface, DemoRandom& random) {
  std::vector<double> shape(static_cast<std::size_t>(furlongs), 0.1);
  shape[0] = 0.5;
  if (furlongs > 1) shape[1] = -0.8;
  if (furlongs > 2) shape[2] = -0.3;
  if (furlongs > 5) {
    const bool turf = surface == Surface::kTurf;
    shape[static_cast<std::size_t>(furlongs - 3)] = turf ? -0.3 : -0.1;
    shape[static_cast<std::size_t>(furlongs - 2)] = turf ? -0.4 : 0.0;
    shape[static_cast<std::size_t>(furlongs - 1)] = turf ? 0.0 : 0.3;
  }
  double mean_shape = std::accumulate(shape.begin(), shape.end(), 0.0) / furlongs;
  double mean = static_cast<double>(total) / furlongs;
  std::vector<int> laps;
  for (double s : shape) laps.push_back(static_cast<int>(std::lround(mean + 10 * (s - mean_shape) + random.Normal())));
  // Rounding leaves a few tenths over or short: the middle furlongs take them.
  int diff = total - std::accumulate(laps.begin(), laps.end(), 0);
  for (int k = 0; diff != 0; ++k) {
    std::size_t i = static_cast<std::size_t>(furlongs > 2 ? 1 + k % (furlongs - 2) : k % furlongs);
    int step = diff > 0 ? 1 : -1;
    laps[i] += step;
    diff -= step;
  }
  return laps;
}

std::vector<int> CornersPassed(const Race& race) {
  if (race.surface != Surface::kHurdle && race.distance <= 1400) return {3, 4};
  return {1, 2, 3, 4};
}

}  // namespace

int WinOddsTenths(double probability) {
  if (probability <= 0) return 9999;
  return static_cast<int>(std::clamp(std::lround(10 * 0.8 / probability), 10L, 9999L));
}

void RunRace(Race& race, const std::vector<Horse>& horses, DemoRandom& random) {
  std::vector<Runner>& runners = race.runners;
  const std::size_t n = runners.size();

  // The market: a horse excluded at the start was in it, a scratched one was not.
  std::vector<double> weight(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    if (runners[i].status == RunnerStatus::kScratched) continue;
    weight[i] = std::exp(horses[static_cast<std::size_t>(runners[i].horse)].ability / 0.55 + 0.25 * random.Normal());
  }
  double sum = std::accumulate(weight.begin(), weight.end(), 0.0);
  std::vector<std::size_t> by_market;
  for (std::size_t i = 0; i < n; ++i) {
    runners[i].win_probability = weight[i] / sum;
    if (weight[i] > 0) by_market.push_back(i);
  }
  std::stable_sort(by_market.begin(), by_market.end(),
                   [&](std::size_t a, std::size_t b) { return weight[a] > weight[b]; });
  for (std::size_t k = 0; k < by_market.size(); ++k) {
    Runner& r = runners[by_market[k]];
    r.odds = WinOddsTenths(r.win_probability);
    r.ninki = static_cast<int>(k) + 1;
  }

  // The race itself.
  std::vector<double> performance(n, 0.0);
  std::vector<std::size_t> finishers;
  for (std::size_t i = 0; i < n; ++i) {
    performance[i] = horses[static_cast<std::size_t>(runners[i].horse)].ability + 0.8 * random.Normal();
    if (runners[i].status == RunnerStatus::kRuns) finishers.push_back(i);
  }
  std::stable_sort(finishers.begin(), finishers.end(),
                   [&](std::size_t a, std::size_t b) { return performance[a] > performance[b]; });

  const double pace = FurlongPace(race, random);
  const int winner_time = static_cast<int>(std::lround(pace * race.distance / 200.0 * 10));
  const double gap_scale = race.surface == Surface::kHurdle ? 18 : 6;
  int previous_time = winner_time;
  for (std::size_t k = 0; k < finishers.size(); ++k) {
    Runner& r = runners[finishers[k]];
    r.finish = static_cast<int>(k) + 1;
    if (k == 0) {
      r.time = winner_time;
      r.margin = "   ";
    } else {
      double diff = performance[finishers[k - 1]] - performance[finishers[k]];
      int gap = std::clamp(static_cast<int>(std::lround(diff * gap_scale + random.Unit() * 1.5 - 0.3)), 0, 40);
      r.time = previous_time + gap;
      r.margin = MarginCode(gap, random);
    }
    previous_time = r.time;
    r.time_diff = r.time - winner_time;
    r.opponent = static_cast<int>(k == 0 ? (finishers.size() > 1 ? finishers[1] : finishers[0]) : finishers[0]);
  }
  if (finishers.size() > 1) runners[finishers[0]].time_diff = -runners[finishers[1]].time_diff;

  // Positions at the corners drift from the running style towards the finish.
  race.corner_numbers = CornersPassed(race);
  static const double kStyleWeight[] = {0.85, 0.75, 0.6, 0.45};
  for (int corner : race.corner_numbers) {
    std::vector<std::pair<double, std::size_t>> order;
    for (std::size_t i = 0; i < n; ++i) {
      if (!Starts(runners[i])) continue;
      bool stopped = runners[i].status == RunnerStatus::kStopped;
      if (stopped && corner >= 3) continue;  // pulled up after the back straight
      double finish = stopped ? 1.0
                              : finishers.size() > 1 ? (runners[i].finish - 1.0) / (finishers.size() - 1.0) : 0.0;
      double w = kStyleWeight[corner - 1];
      double style = horses[static_cast<std::size_t>(runners[i].horse)].style;
      order.push_back({w * style + (1 - w) * finish + 0.08 * random.Normal(), i});
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < order.size(); ++k) runners[order[k].second].corner[static_cast<std::size_t>(corner - 1)] = static_cast<int>(k) + 1;
  }

  // Furlong times of the leader and each horse's finishing furlongs.
  if (race.surface == Surface::kHurdle) {
    race.laps.clear();
    race.mile_time = static_cast<int>(std::lround(winner_time * 1600.0 / race.distance)) + random.Uniform(-5, 5);
  } else {
    race.laps = Laps(race.distance / 200, winner_time, race.surface, random);
  }
  const int furlongs = static_cast<int>(race.laps.size());
  const int last3 = furlongs >= 3 ? race.laps[static_cast<std::size_t>(furlongs - 1)] + race.laps[static_cast<std::size_t>(furlongs - 2)] + race.laps[static_cast<std::size_t>(furlongs - 3)] : 0;
  for (std::size_t i : finishers) {
    Runner& r = runners[i];
    int behind = r.time - winner_time;
    if (race.surface == Surface::kHurdle) {
      // The last furlong only: the hurdle speed reads it over 200 m.
      r.last3f = std::clamp(static_cast<int>(std::lround(128 + behind * 0.08 + 3 * random.Normal())), 118, 160);
      r.last4f = 0;
      continue;
    }
    int gap_at_marker = std::clamp(static_cast<int>(std::lround((r.corner[3] - 1) * 1.2 + 0.8 * random.Normal())), 0, 40);
    r.last3f = std::clamp(last3 + behind - gap_at_marker, last3 - 20, last3 + 35);
    int fourth_last = race.laps[static_cast<std::size_t>(furlongs - 4)];
    r.last4f = r.last3f + fourth_last + random.Uniform(-1, 1);
  }

  static const int kPrizeShare[] = {100, 40, 25, 15, 10};
  for (std::size_t k = 0; k < finishers.size() && k < 5; ++k) {
    runners[finishers[k]].prize = race.cond.first_prize * kPrizeShare[k] / 100;
  }
}

}  // namespace kov::demo
