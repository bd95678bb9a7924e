#pragma once
// The race of the web-output tests: race <N> of the second day of the first
// Nakayama meeting on Tuesday 6 January 2026, 16 runners in brackets 1-8,
// their 本線 pairs and trios set by hand. The expected texts of
// web_page_goldens.h are written for this race.
#include <string>
#include <vector>

#include "hand_race.h"
#include "outputs/site_settings.h"
#include "prediction/prediction_state.h"
#include "web_page_goldens.h"

namespace kov::testing {

inline const std::vector<std::string> kWebUmatan = {"", "0308", "0503", "1108", "0301", "0812", "0511"};
inline const std::vector<std::string> kWebSantan = {"", "030805", "031108", "080501", "050311", "030112", "081105", "120308"};
inline const std::vector<std::string> kWebSanpuku = {"", "030508", "030811", "010508", "030511", "010312", "050811", "030812"};

// Race `race_num` ("01".."12") of the day as the writers are given it.
inline RaceInHand WebRace(const std::string& race_num, bool results = false) {
  return MakeRaceInHand(keys::RaceId::Checked("2026010606" "01" "02" + race_num), "10", "16", results);
}

// The state of race `race_num` ("01".."12") of the day, as race `race_index` of the week.
inline PredictionState MakeWebRace(const std::string& race_num, int race_index = 1) {
  PredictionState s = MakeRace(16);
  s.Codes.rows[0] = {"2001", "06", "", "", "中山", "", "Nakayama", ""};
  s.RaceIndex = race_index;
  s.RaceCount = std::max(s.RaceCount, race_index);
  s.RaceSyosai.resize(static_cast<std::size_t>(race_index) + 1);
  auto& row = s.RaceSyosai[static_cast<std::size_t>(race_index)];
  row[2] = "0950";
  row[3] = race_num;
  row[8] = Jp("芝");
  row[9] = "2000";
  const char* names[16] = {"ドウデュース",     "サトノダイヤモンドアルファ", "イクイノックス",   "リバティアイランド",
                           "タスティエーラ",   "ソールオリエンス",           "ジャスティンパレス", "スターズオンアース",
                           "ドゥレッツァ",     "シャフリヤール",             "プログノーシス",   "ダノンベルーガ",
                           "ジェラルディーナ", "ヒシイグアス",               "ヴェラアズール",   "ウシュバテソーロ"};
  const int waku[16] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8};
  const int rank[16] = {5, 12, 1, 16, 3, 8, 10, 2, 14, 6, 4, 11, 9, 15, 7, 13};
  const char* sex[3] = {"牡", "牝", "セ"};
  const char* ages[4] = {"03", "04", "05", "10"};
  const char* jockeys[4] = {"武豊　　", "川田将雅", "横山武史", "戸崎圭太"};
  const char* trainers[4] = {"友道康夫", "木村哲也", "矢作芳人", "中内田充"};
  for (int j = 1; j <= 16; ++j) {
    const auto i = static_cast<std::size_t>(j);
    std::string name = names[j - 1];
    while (Cp932CharCount(Jp(name)) < 18) name += "　";  // Bamei: 36 bytes, full-width blanks
    s.Bamei[i] = Jp(name);
    s.Wakuban[i] = std::to_string(waku[j - 1]);
    s.YosoJuni[i] = R2(rank[j - 1]);
    s.SexName[i] = Jp(sex[j % 3]);
    s.Barei[i] = ages[j % 4];
    s.Futan[i] = j % 2 ? "57.0" : "55.0";
    s.KishuName[i] = Jp(jockeys[j % 4]);
    s.ChokyoName[i] = Jp(trainers[j % 4]);
  }
  for (std::size_t k = 1; k < kWebUmatan.size(); ++k) s.UmatanPoints[k] = kWebUmatan[k];
  for (std::size_t k = 1; k < kWebSantan.size(); ++k) {
    s.SantanPoints[k] = kWebSantan[k];
    s.SanpukuPoints[k] = kWebSanpuku[k];
  }
  return s;
}

// A golden text with its placeholders filled: the site's settings, the race
// number {R} and the link classes {C1}..{C12} (race `race` green). Lines are
// returned without their ends.
inline std::vector<std::string> FilledGolden(std::string text, int race = 0) {
  auto replace_all = [&](const std::string& from, std::string_view to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
      text.replace(at, from.size(), to);
  };
  for (int k = 12; k >= 1; --k) replace_all("{C" + std::to_string(k) + "}", k == race ? "bgnabygreen" : "bgnabyblue");
  replace_all("{R}", std::to_string(race));
  replace_all("{SiteUrl}", site::kSiteUrl);
  replace_all("{Contact}", site::kSiteContactAddress);
  replace_all("{FooterClass}", site::kFooterClass);
  replace_all("{Rights}", site::kRightsNotice);
  replace_all("{AdClient}", site::kAdClient);
  replace_all("{SideSlot}", site::kSideAdSlot);
  replace_all("{MainSlot}", site::kMainAdSlot);
  replace_all("{AdLoader}", site::kAdLoaderUrl);
  replace_all("{GaAccount}", site::kAnalyticsAccount);
  replace_all("{GaSecure}", site::kAnalyticsSecureHost);
  replace_all("{GaPlain}", site::kAnalyticsPlainHost);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace kov::testing
