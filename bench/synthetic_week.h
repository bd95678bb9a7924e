#pragma once
// The made-up week of the prediction benchmarks: 108 races over three days and
// three courses, the records the week is read from (race, entry, payout, the
// runners' extended files as ⑤ writes them, the code table), and the
// prediction state of one race as the per-race writers find it, with its
// runners, ranks and points.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "acquisition/jv_parse.h"
#include "common/text/cp932.h"
#include "extended/code_table.h"
#include "prediction/prediction_state.h"
#include "prediction/race_in_hand.h"
#include "records/jv_fields.h"
#include "records/kakudai_kouzoutai.h"

namespace kov::bench {

constexpr int kWeekRaces = 108;

inline std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
// 1 -> " 1": a rank or order as the state holds it.
inline std::string Rank(int n) { return (n < 10 ? " " : "") + std::to_string(n); }

// Race i (0..107): day i / 36, course 05..07, race 1..12.
inline RaceId16 SyntheticRace(int i) {
  const int day = i / 36, course = 5 + (i / 12) % 3, race = 1 + i % 12;
  return {"2026", "12" + Two(12 + day), Two(course), "05", Two(3 + day), Two(race)};
}

// A record form of `kind` made on 2026-12-11, data kind "2".
template <class Form>
Form SyntheticHead(const char* kind) {
  Form form{};
  form.RecordSpec = kind;
  form.DataKubun = "2";
  form.MakeDate = {"2026", "12", "11"};
  form.CrLf = "\r\n";
  return form;
}

// Race i's payout record: every listed entry of every pay group pays 1,230 yen,
// the entries' horses moving with the race (pairs and trios of the unordered
// bets ascending), so a week's picks hit in every place.
inline HrFields SyntheticPayout(int i, int runners = 16) {
  auto hr = SyntheticHead<HrFields>("HR");
  hr.RaceId16 = SyntheticRace(i);
  hr.TorokuTosu = Two(runners);
  auto fill = [&](auto& entries, int horses, bool ordered, std::size_t ninki) {
    int first = i % runners;
    for (auto& e : entries) {
      std::vector<int> kumi;
      for (int h = 0; h < horses; ++h) kumi.push_back(1 + (first + h) % runners);
      if (!ordered) std::sort(kumi.begin(), kumi.end());
      e = {"", "000001230", std::string(ninki, '0')};
      for (int horse : kumi) e.Kumi += Two(horse);
      first = (first + 1) % runners;
    }
  };
  fill(hr.PayTansyo, 1, true, 2);
  fill(hr.PayFukusyo, 1, true, 2);
  for (auto& e : hr.PayWakuren) e = {"12", "000001230", "00"};
  fill(hr.PayUmaren, 2, false, 3);
  fill(hr.PayWide, 2, false, 3);
  fill(hr.PayUmatan, 2, true, 3);
  fill(hr.PaySanrenpuku, 3, false, 3);
  fill(hr.PaySanrentan, 3, true, 4);
  return hr;
}

// Race i settled by its own payout record (SetSyntheticRace made it current).
inline void SettleSyntheticRace(PredictionState& s, int i) { s.HrRec = PackHrRecord(SyntheticPayout(i, s.Tousu)); }

// The rows of the code table that the week's races look names up in: its
// courses, the going and weather, its two tracks and the sexes (CP932, CR LF).
inline void WriteSyntheticCodeTable(const std::filesystem::path& folder) {
  const char* rows[] = {
      "2001,05,東京競馬場,東,東京,トウキョウ,Tokyo,TOK",  "2001,06,中山競馬場,中,中山,ナカヤマ,Nakayama,NAK",
      "2001,07,中京競馬場,名,中京,チュウキョウ,Chukyo,CHU", "2002,1,土曜日,Sat,土,ド,Saturday,SAT",
      "2002,2,日曜日,Sun,日,ニチ,Sunday,SUN",             "2010,1,良,良,良,,,",
      "2011,1,晴,晴,晴,,,",                               "2009,10,平地・芝・直線,芝直,芝直,,,",
      "2009,53,障害・芝・左,障芝左,障芝左,,,",            "2202,1,牡馬,牡,牡,,,"};
  std::string text;
  for (const char* row : rows) text += std::string(row) + "\r\n";
  std::filesystem::create_directories((folder / kCodeTableFile).parent_path());
  std::ofstream(folder / kCodeTableFile, std::ios::binary) << EncodeCp932(text);
}

// The race, entry and extended files and the code table of the week's first
// `races` races in `folder` (the program's folder): `runners` runners a race,
// each with `past_runs` past runs and this week's entry in its extended file.
inline void WriteSyntheticWeek(const std::filesystem::path& folder, int races, int runners, int past_runs) {
  WriteSyntheticCodeTable(folder);
  std::string ra_file, se_file;
  int horse = 0;
  std::filesystem::create_directories(folder / "UMAGOTOEXTHISWEEKN");
  for (int i = 0; i < races; ++i) {
    auto ra = SyntheticHead<RaFields>("RA");
    ra.RaceId16 = SyntheticRace(i);
    ra.TrackCD = "10";
    ra.Kyori = "1600";
    ra.TorokuTosu = Two(runners);
    ra_file += PackRaRecord(ra);
    for (int j = 1; j <= runners; ++j, ++horse) {
      auto se = SyntheticHead<SeFields>("SE");
      se.RaceId16 = SyntheticRace(i);
      se.Umaban = Two(j);
      se.KettoNum = "2022" + std::to_string(100000 + horse);
      se_file += PackSeRecord(se);
      std::vector<KakudaiKouzoutai> runs(static_cast<std::size_t>(past_runs) + 1);
      for (std::size_t k = 0; k < runs.size(); ++k) {
        KakudaiKouzoutai& ex = runs[k];
        ex.Set(kakudai::RecordHead, "SE220261211");
        ex.Set(kakudai::CrLf, "\r\n");
        ex.Set({11, 16}, k + 1 == runs.size() ? SyntheticRace(i).Text() : "2025010105010101");
        ex.Set(kakudai::Umaban, Two(j));
        ex.Set(kakudai::KettoNum, se.KettoNum);
        ex.Set(kakudai::Kyori, "1600");
        ex.Set(kakudai::TrackCD, "10");
        ex.Set(kakudai::BirthDate, "20220401");
        ex.SetSpeedSingle(6, 55.0f + static_cast<float>((horse * 7 + static_cast<int>(k)) % 50) / 10.0f);
        ex.SetSpeedSingle(3, 58.0f);
        ex.SetSpeedSingle(4, 57.0f);
      }
      WriteKakudaiKouzoutaiFile(KakudaiKouzoutaiFilePath(se.KettoNum), runs);
    }
  }
  std::ofstream(folder / "RATHISWEEKNNEW.dat", std::ios::binary) << ra_file;
  std::ofstream(folder / "SETHISWEEKNNEW.dat", std::ios::binary) << se_file;
}

// A fresh prediction window over the week in results mode (`results`) or
// before it: the race rows and the `runners` runners' columns filled with
// texts of their full widths, the same for every race.
inline void StartSyntheticWeek(PredictionState& s, int runners, bool results) {
  s.ResultsConfirmed = results ? 1 : 0;
  s.RaceCount = kWeekRaces;
  s.RaceSyosai.resize(kWeekRaces + 1);
  for (auto& row : s.RaceSyosai)
    for (std::size_t c = 0; c < row.size(); ++c) row[c] = "c" + std::to_string(c);
  const auto horses = static_cast<std::size_t>(runners) + 1;
  for (auto* v : {&s.Wakuban, &s.SexName, &s.Barei, &s.Bamei, &s.Futan, &s.KishuName, &s.ChokyoName, &s.SuiteiTime,
                  &s.JitsuTime, &s.SuiteiAgari, &s.JitsuAgari})
    v->assign(horses, "");
  s.SuiteiJisoku.assign(horses, 0.0f);
  for (std::size_t j = 1; j < horses; ++j) {
    s.Wakuban[j] = std::to_string((j + 1) / 2);
    s.Barei[j] = "04";
    s.Bamei[j] = std::string(36, ' ');
    s.Futan[j] = "56.0";
    s.KishuName[j] = std::string(8, ' ');
    s.ChokyoName[j] = std::string(8, ' ');
    s.SuiteiTime[j] = "1.34.50";
    s.JitsuTime[j] = "1.34.5 ";
    s.SuiteiAgari[j] = "34.20";
    s.JitsuAgari[j] = "34.5 ";
    s.NyusenJuni[j] = s.TanshoNinki[j] = Rank(static_cast<int>(j));
  }
}

// Race i made the window's current race, returned as the writers are given it
// (its id, runner count and track); in the state the predicted ranks turned with the race (the pick with rank k is horse
// (5k + i) mod runners + 1), the speeds by rank, the arrivals turned against
// the ranks, the sorted horse numbers, and every pair and trio as its points,
// turned with the race so the hits move.
inline RaceInHand SetSyntheticRace(PredictionState& s, int i, int runners, bool results) {
  s.RaceIndex = i + 1;
  s.RaceSD = static_cast<float>(20 + i % 20);
  s.Tousu = runners;
  s.SortUmaban.assign(1, "");
  for (int k = 1; k <= runners; ++k) {
    const int horse = (5 * k + i) % runners + 1;
    const auto j = static_cast<std::size_t>(horse);
    s.SortUmaban.push_back(Two(horse));
    s.YosoJuni[j] = Rank(k);
    s.SuiteiJisoku[j] = 55.0f + 0.37f * static_cast<float>(k);
    s.KakuteiJuni[j] = k <= 3 ? Two((k + i) % 3 + 1) : "**";
    s.NyusenJuni[static_cast<std::size_t>(k)] = Rank((k + i) % runners + 1);
  }
  s.UmarenPoints.assign(1, "");
  s.SanpukuPoints.assign(1, "");
  for (int a = 1; a <= runners; ++a)
    for (int b = a + 1; b <= runners; ++b) {
      s.UmarenPoints.push_back(Two(a) + Two(b));
      for (int c = b + 1; c <= runners; ++c) s.SanpukuPoints.push_back(Two(a) + Two(b) + Two(c));
    }
  std::rotate(s.UmarenPoints.begin() + 1, s.UmarenPoints.begin() + 1 + i % 30, s.UmarenPoints.end());
  std::rotate(s.SanpukuPoints.begin() + 1, s.SanpukuPoints.begin() + 1 + i % 40, s.SanpukuPoints.end());
  s.UmatanPoints = s.UmarenPoints;
  s.SantanPoints = s.SanpukuPoints;
  s.UmarenPointCount = static_cast<int>(s.UmarenPoints.size()) - 1;
  s.SanpukuPointCount = static_cast<int>(s.SanpukuPoints.size()) - 1;
  return MakeRaceInHand(keys::RaceId::Checked(SyntheticRace(i).Text()), i % 4 == 0 ? "53" : "10", Two(runners), results);
}

}  // namespace kov::bench
