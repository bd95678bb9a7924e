#include <algorithm>
#include <cmath>

#include "week/demo_build.h"

namespace kov::demo {
namespace {

// Part of each pool paid back to the bettors.
constexpr double kWinReturn = 0.80, kPairReturn = 0.775, kExactaReturn = 0.75, kTrifectaReturn = 0.725;

int OddsTenths(double probability, double pool_return, long max_tenths) {
  if (probability <= 0) return static_cast<int>(max_tenths);
  return static_cast<int>(std::clamp(std::lround(10 * pool_return / probability), 10L, max_tenths));
}

// Popularity: 1 for the most likely line with a figure, lines without one get 0.
void RankByProbability(std::vector<OddsLine>& lines, const std::vector<double>& probability) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].odds > 0) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return probability[a] > probability[b]; });
  for (std::size_t k = 0; k < order.size(); ++k) lines[order[k]].ninki = static_cast<int>(k) + 1;
}

class Market {
 public:
  explicit Market(const Race& race) : race_(race), n_(static_cast<int>(race.runners.size())) {
    for (const Runner& r : race.runners) p_.push_back(r.win_probability);
  }
  int n() const { return n_; }
  double P(int h) const { return p_[static_cast<std::size_t>(h - 1)]; }
  // Harville: the chance that h1, h2 (and h3) finish first, second (and third) in that order.
  double Exacta(int a, int b) const {
    double rest = 1 - P(a);
    return rest <= 1e-9 ? 0 : P(a) * P(b) / rest;
  }
  double Trifecta(int a, int b, int c) const {
    double rest = 1 - P(a) - P(b);
    return rest <= 1e-9 ? 0 : Exacta(a, b) * P(c) / rest;
  }
  // The special odds of a line that names a scratched or excluded horse, else 0.
  int Special(std::initializer_list<int> horses) const {
    int special = 0;
    for (int h : horses) {
      RunnerStatus s = race_.runners[static_cast<std::size_t>(h - 1)].status;
      if (s == RunnerStatus::kScratched) return RaceOdds::kScratched;
      if (s == RunnerStatus::kExcluded) special = RaceOdds::kVoided;
    }
    return special;
  }

 private:
  const Race& race_;
  int n_;
  std::vector<double> p_;
};

// The first three finishers' horse numbers (0 when fewer finished).
std::array<int, 3> Placed(const Race& race) {
  std::array<int, 3> placed{};
  for (const Runner& r : race.runners)
    if (r.finish >= 1 && r.finish <= 3) placed[static_cast<std::size_t>(r.finish - 1)] = r.umaban;
  return placed;
}

// Marks the `count` least likely lines, none of them `keep`, as unbacked.
void MarkNoVotes(std::vector<OddsLine>& lines, const std::vector<double>& probability, int count,
                 const std::array<int, 3>& keep) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].odds > 0 && lines[i].horses != keep) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return probability[a] < probability[b]; });
  for (std::size_t k = 0; k < order.size() && k < static_cast<std::size_t>(count); ++k) {
    lines[order[k]].odds = RaceOdds::kNoVotes;
    lines[order[k]].ninki = 0;
  }
}

}  // namespace

std::shared_ptr<RaceOdds> MakeRaceOdds(const Race& race, bool no_votes) {
  auto odds = std::make_shared<RaceOdds>();
  Market m(race);
  const int n = m.n();
  int on_sale = 0;
  for (const Runner& r : race.runners) on_sale += r.status != RunnerStatus::kScratched;
  odds->places_paid = on_sale <= 7 ? 2 : 3;
  odds->bracket_sold = on_sale >= 9;

  // Chance of finishing in the paid places, alone and in pairs.
  std::vector<double> placed(static_cast<std::size_t>(n + 1), 0.0);
  std::vector<std::vector<double>> placed_pair(static_cast<std::size_t>(n + 1), std::vector<double>(static_cast<std::size_t>(n + 1), 0.0));
  for (int a = 1; a <= n; ++a)
    for (int b = 1; b <= n; ++b) {
      if (b == a) continue;
      if (odds->places_paid == 2) {
        double p = m.Exacta(a, b);
        placed[static_cast<std::size_t>(a)] += p;
        placed[static_cast<std::size_t>(b)] += p;
        placed_pair[static_cast<std::size_t>(std::min(a, b))][static_cast<std::size_t>(std::max(a, b))] += p;
        continue;
      }
      for (int c = 1; c <= n; ++c) {
        if (c == a || c == b) continue;
        double p = m.Trifecta(a, b, c);
        for (int h : {a, b, c}) placed[static_cast<std::size_t>(h)] += p;
        placed_pair[static_cast<std::size_t>(std::min(a, b))][static_cast<std::size_t>(std::max(a, b))] += p;
        placed_pair[static_cast<std::size_t>(std::min(a, c))][static_cast<std::size_t>(std::max(a, c))] += p;
        placed_pair[static_cast<std::size_t>(std::min(b, c))][static_cast<std::size_t>(std::max(b, c))] += p;
      }
    }

  std::vector<double> pw, pp;
  for (int h = 1; h <= n; ++h) {
    int special = m.Special({h});
    OddsLine win{{h, 0, 0}, special ? special : OddsTenths(m.P(h), kWinReturn, 9999), 0};
    odds->win.push_back(win);
    pw.push_back(m.P(h));
    double p = placed[static_cast<std::size_t>(h)];
    int low = special ? special : std::min(9999, std::max(10, OddsTenths(p, kWinReturn, 9999) * 4 / 5));
    int high = special ? special : std::min(9999, low * 3 / 2 + 2);
    odds->place_low.push_back({{h, 0, 0}, low, 0});
    odds->place_high.push_back({{h, 0, 0}, high, 0});
    pp.push_back(p);
  }
  RankByProbability(odds->win, pw);
  RankByProbability(odds->place_low, pp);
  for (std::size_t i = 0; i < odds->place_low.size(); ++i) odds->place_high[i].ninki = odds->place_low[i].ninki;

  // Brackets: 36 pairs 1-1 .. 8-8 in that order.
  std::vector<int> bracket_of = Brackets(n);
  std::vector<double> pb;
  for (int a = 1; a <= 8; ++a)
    for (int b = a; b <= 8; ++b) {
      double p = 0;
      bool possible = false, scratched = false;
      for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
          int bi = bracket_of[static_cast<std::size_t>(i - 1)], bj = bracket_of[static_cast<std::size_t>(j - 1)];
          if (!((bi == a && bj == b) || (bi == b && bj == a))) continue;
          possible = true;
          if (m.Special({i, j}) == RaceOdds::kScratched) { scratched = true; continue; }
          p += m.Exacta(i, j) + m.Exacta(j, i);
        }
      int value = !odds->bracket_sold || !possible ? RaceOdds::kBlank
                  : p <= 0 ? (scratched ? RaceOdds::kScratched : RaceOdds::kBlank)
                           : OddsTenths(p, kPairReturn, 99999);
      odds->bracket.push_back({{a, b, 0}, value, 0});
      pb.push_back(p);
    }
  RankByProbability(odds->bracket, pb);

  std::vector<double> pq, pwide, pe, pt, pf;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b) {
      int special = m.Special({a, b});
      double p = m.Exacta(a, b) + m.Exacta(b, a);
      odds->quinella.push_back({{a, b, 0}, special ? special : OddsTenths(p, kPairReturn, 999999), 0});
      pq.push_back(p);
      double w = placed_pair[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
      odds->wide.push_back({{a, b, 0}, special ? special : OddsTenths(w, kPairReturn, 999999), 0});
      pwide.push_back(w);
    }
  for (int a = 1; a <= n; ++a)
    for (int b = 1; b <= n; ++b) {
      if (a == b) continue;
      int special = m.Special({a, b});
      double p = m.Exacta(a, b);
      odds->exacta.push_back({{a, b, 0}, special ? special : OddsTenths(p, kExactaReturn, 999999), 0});
      pe.push_back(p);
    }
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b)
      for (int c = b + 1; c <= n; ++c) {
        int special = m.Special({a, b, c});
        double p = m.Trifecta(a, b, c) + m.Trifecta(a, c, b) + m.Trifecta(b, a, c) + m.Trifecta(b, c, a) +
                   m.Trifecta(c, a, b) + m.Trifecta(c, b, a);
        odds->trio.push_back({{a, b, c}, special ? special : OddsTenths(p, kExactaReturn, 999999), 0});
        pt.push_back(p);
      }
  for (int a = 1; a <= n; ++a)
    for (int b = 1; b <= n; ++b)
      for (int c = 1; c <= n; ++c) {
        if (a == b || a == c || b == c) continue;
        int special = m.Special({a, b, c});
        double p = m.Trifecta(a, b, c);
        odds->trifecta.push_back({{a, b, c}, special ? special : OddsTenths(p, kTrifectaReturn, 9999999), 0});
        pf.push_back(p);
      }
  RankByProbability(odds->quinella, pq);
  RankByProbability(odds->wide, pwide);
  RankByProbability(odds->exacta, pe);
  RankByProbability(odds->trio, pt);
  RankByProbability(odds->trifecta, pf);

  if (no_votes) {
    std::array<int, 3> order = Placed(race);
    std::array<int, 3> trio = order;
    std::sort(trio.begin(), trio.end());
    MarkNoVotes(odds->trifecta, pf, 3, order);
    MarkNoVotes(odds->trio, pt, 1, trio);
  }
  return odds;
}

}  // namespace kov::demo
