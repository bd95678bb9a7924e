#include "prediction/pair_trio_scoring.h"

#include <utility>

#include "prediction/point_codes.h"
#include "prediction/race_estimates.h"

namespace kov {
namespace {

float SpeedOf(const std::vector<float>& speed, std::string_view code, std::size_t position) {
  return speed.at(static_cast<std::size_t>(HorseAt(code, position)));
}

void Reserve(ScoredPoints& points, std::size_t n) {
  points.codes.reserve(n + 1);
  points.score.reserve(n + 1);
  points.gousei_sum.reserve(n + 1);
  points.zansa_sum.reserve(n + 1);
  points.codes.emplace_back();
  points.score.push_back(0.0f);
  points.gousei_sum.push_back(0.0f);
  points.zansa_sum.push_back(0.0f);
}

}  // namespace

ScoredPoints GeneratePairs(int tousu, const std::vector<float>& gousei, const std::vector<float>& zansa) {
  ScoredPoints points;
  std::size_t n = tousu > 1 ? static_cast<std::size_t>(tousu) : 0;
  Reserve(points, n * (n > 0 ? n - 1 : 0) / 2);
  for (int j = 1; j <= tousu; ++j) {
    for (int k = j + 1; k <= tousu; ++k) {
      float g_j = gousei.at(j), g_k = gousei.at(k), z_j = zansa.at(j), z_k = zansa.at(k);
      float gousei_sum = g_j + g_k;
      float zansa_sum = z_j + z_k;
      float score = g_j;
      score += z_j;
      score += g_k;
      score += z_k;
      ++points.count;
      points.codes.push_back(PairCode(j, k));
      points.score.push_back(score);
      points.gousei_sum.push_back(gousei_sum);
      points.zansa_sum.push_back(zansa_sum);
    }
  }
  return points;
}

ScoredPoints GenerateTrios(int tousu, const std::vector<float>& gousei, const std::vector<float>& zansa) {
  ScoredPoints points;
  std::size_t n = tousu > 2 ? static_cast<std::size_t>(tousu) : 0;
  Reserve(points, n > 0 ? n * (n - 1) * (n - 2) / 6 : 0);
  for (int j = 1; j <= tousu; ++j) {
    for (int k = j + 1; k <= tousu; ++k) {
      for (int l = k + 1; l <= tousu; ++l) {
        float gousei_sum = gousei.at(j);
        gousei_sum += gousei.at(k);
        gousei_sum += gousei.at(l);
        float zansa_sum = zansa.at(j);
        zansa_sum += zansa.at(k);
        zansa_sum += zansa.at(l);
        float score = gousei_sum + zansa_sum;
        ++points.count;
        points.codes.push_back(TrioCode(j, k, l));
        points.score.push_back(score);
        points.gousei_sum.push_back(gousei_sum);
        points.zansa_sum.push_back(zansa_sum);
      }
    }
  }
  return points;
}

void SortByScore(ScoredPoints& points) {
  // One point or none is already in order (and the sort's first step would
  // read past the list).
  if (points.count < 2) return;
  QuickSortDesc(points.score, points.codes, 1, points.count);
}

void OrderPairsBySpeed(std::vector<std::string>& codes, int count, const std::vector<float>& speed) {
  for (int k = 1; k <= count; ++k) {
    std::string& code = codes.at(static_cast<std::size_t>(k));
    if (SpeedOf(speed, code, 2) > SpeedOf(speed, code, 0)) code = code.substr(2, 2) + code.substr(0, 2);
  }
}

std::array<std::string, 3> OrderTrioBySpeed(std::string_view trio_code, const std::vector<float>& speed) {
  std::array<std::string, 3> horses{std::string(trio_code.substr(0, 2)), std::string(trio_code.substr(2, 2)),
                                    std::string(trio_code.substr(4, 2))};
  auto faster = [&](int later, int earlier) {
    return SpeedOf(speed, horses[later], 0) > SpeedOf(speed, horses[earlier], 0);
  };
  if (faster(2, 1)) std::swap(horses[1], horses[2]);
  if (faster(1, 0)) std::swap(horses[0], horses[1]);
  if (faster(2, 1)) std::swap(horses[1], horses[2]);
  return horses;
}

}  // namespace kov
