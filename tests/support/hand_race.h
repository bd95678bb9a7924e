#pragma once
// A race of the prediction state made by hand for the writers' tests: the race
// as the writers are given it, its horses predicted in horse-number order, its
// pairs and trios listed in generation order, and a payout record with every
// entry blank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "common/text/cp932.h"
#include "crlf_lines.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"

namespace kov::testing {

inline std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
inline std::string Jp(const std::string& utf8) { return EncodeCp932(utf8); }
inline std::string Q(const std::string& cell) { return "\"" + cell + "\""; }
inline std::string R2(int n) {
  std::string t = " " + std::to_string(n);
  return t.substr(t.size() - 2);
}

inline std::vector<std::string> Lines(const std::string& bytes) { return CrLfLines(bytes); }

// The course-day of the hand-made races: 12 December 2026, course 05, meeting
// 01, day 08.
inline const std::string kHandDay = "20261212050108";

// Race `race_num` of the hand-made course-day, on the flat unless `track_cd`
// says otherwise.
inline RaceInHand HandRace(const std::string& entry_count, bool results, const std::string& race_num = "11",
                           const std::string& track_cd = "10") {
  return MakeRaceInHand(keys::RaceId::Checked(kHandDay + race_num), track_cd, entry_count, results);
}

// The state of a race of `tousu` horses predicted in horse-number order, its
// pairs and trios listed in generation order (0102, 0103, ...), the ordered
// lists the same codes.
inline PredictionState MakeRace(int tousu) {
  PredictionState s;
  s.RaceIndex = 1;
  s.RaceCount = 1;
  s.RaceSyosai.resize(2);
  for (int c = 0; c < kRaceSyosaiColumns; ++c) s.RaceSyosai[1][static_cast<std::size_t>(c)] = "c" + std::to_string(c);
  s.Tousu = tousu;
  s.UmarenPoints = {""};
  s.SanpukuPoints = {""};
  for (int a = 1; a <= tousu; ++a)
    for (int b = a + 1; b <= tousu; ++b) {
      s.UmarenPoints.push_back(Two(a) + Two(b));
      for (int c = b + 1; c <= tousu; ++c) s.SanpukuPoints.push_back(Two(a) + Two(b) + Two(c));
    }
  s.UmatanPoints = s.UmarenPoints;
  s.SantanPoints = s.SanpukuPoints;
  s.UmarenPointCount = static_cast<int>(s.UmarenPoints.size()) - 1;
  s.SanpukuPointCount = static_cast<int>(s.SanpukuPoints.size()) - 1;
  auto sized = [&](std::vector<std::string>& v, const std::string& value) { v.assign(tousu + 1, value); };
  sized(s.Wakuban, "1");
  sized(s.SexName, Jp("牡"));
  sized(s.Barei, "03");
  sized(s.Bamei, Jp("アイウエオカキクケコ") + std::string(16, ' '));
  sized(s.Futan, "56.0");
  sized(s.KishuName, Jp("武豊") + std::string(4, ' '));
  sized(s.ChokyoName, Jp("藤沢和雄") + std::string(0, ' '));
  sized(s.SuiteiTime, "1.34.50");
  sized(s.JitsuTime, "1.34.5 ");
  sized(s.SuiteiAgari, "34.20");
  sized(s.JitsuAgari, "34.5 ");
  for (auto& grade : s.Shinraido) sized(grade, "A");
  s.SuiteiJisoku.assign(static_cast<std::size_t>(tousu) + 1, 60.0f);  // 999 m/min
  s.JitsuJisoku.assign(static_cast<std::size_t>(tousu) + 1, 57.6f);   // 959 m/min
  s.SortUmaban.assign(tousu + 1, "");
  for (int j = 1; j <= tousu; ++j) {
    const auto i = static_cast<std::size_t>(j);
    s.YosoJuni[i] = R2(j);
    s.NyusenJuni[i] = R2(j);
    s.TanshoNinki[i] = R2(j);
    s.KakuteiJuni[i] = j <= 5 ? Two(j) : "**";
    s.SortUmaban[i] = Two(j);
  }
  return s;
}

// A payout record of race `race_id` with every entry blank (3連単 "000000").
inline HrFields BlankPayout(const std::string& race_id) {
  HrFields hr;
  hr.RecordSpec = "HR";
  hr.DataKubun = "2";
  hr.RaceId16.Year = race_id.substr(0, 4);
  hr.RaceId16.MonthDay = race_id.substr(4, 4);
  hr.RaceId16.JyoCD = race_id.substr(8, 2);
  hr.RaceId16.Kaiji = "09";
  hr.RaceId16.Nichiji = "09";
  hr.RaceId16.RaceNum = race_id.substr(14, 2);
  auto blank = [](auto& entries, std::size_t k, std::size_t p, std::size_t n) {
    for (auto& e : entries) e = {std::string(k, ' '), std::string(p, ' '), std::string(n, ' ')};
  };
  blank(hr.PayTansyo, 2, 9, 2); blank(hr.PayFukusyo, 2, 9, 2); blank(hr.PayWakuren, 2, 9, 2);
  blank(hr.PayUmaren, 4, 9, 3); blank(hr.PayWide, 4, 9, 3); blank(hr.PayUmatan, 4, 9, 3);
  blank(hr.PaySanrenpuku, 6, 9, 3);
  for (auto& e : hr.PaySanrentan) e = {"000000", "000000000", "0000"};
  return hr;
}

}  // namespace kov::testing
