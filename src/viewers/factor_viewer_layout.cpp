#include "viewers/factor_viewer_layout.h"

namespace kov {
namespace {

// The explanation texts of the turf window, by number; the dirt and hurdle
// windows show the same texts, on other tabs in places.
constexpr const char* kExplanation1 = "数値の単位は時速(Km/hr)です。所謂定数です。時速55Kmから58Km辺りの数字を示します。";
constexpr const char* kExplanation2 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、X軸は馬番です。新潟直線1000ｍについてはトラックコードの代わりに馬番を使用しています。";
constexpr const char* kExplanation3 = "数値の単位は時速(Km/hr)です。";
constexpr const char* kExplanation4 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、X軸はハンデキャップ(kg)です。";
constexpr const char* kExplanation5 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。X軸は平均本賞金の対数(常用対数）です。なお、00は初出走から連続2回勝てなかった馬、03は3回、04は4回、05は5回連続で本賞金が無かった馬となります。";
constexpr const char* kExplanation6 = "数値の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど、能力、技量が高いと考えて下さい。";
constexpr const char* kExplanation7 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。全体としては前走のコーナー順位を表します。一桁目は3コーナー先行したか後方に控えたかを表し、2桁目は4コーナー（最終）を先行したか後方にいたかを表します。3桁目は入線順位が上位か中位か下位かを表します。";
constexpr const char* kExplanation8 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、雨が重複していますが、右端の雨は小雨を意味します。また雪なども有りますが例数が少ないため省略しました。";
constexpr const char* kExplanation9 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。X軸はレース経験数（累積レース数）です。";
constexpr const char* kExplanation10 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、X軸は馬体重と負担重量の合計に対して負担重量の占める割合(%)です。";
constexpr const char* kExplanation11 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。";
constexpr const char* kExplanation12 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、単位は月齢です。27は満2歳3ヶ月を意味します。43以上は3ヶ月を単位としています。";
constexpr const char* kExplanation13 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。上位2桁が実日数、下位二桁は季節です";
constexpr const char* kExplanation14 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、連は連闘を意味します。02は中2週を、03は中3週を以下同様、27は中27週以上も含みます。スケールは天候馬場状態に合わせて有ります。また長期休養明けなども有りますが、例数が少ないため省略しました。";
constexpr const char* kExplanation15 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、ポイントは前走からの経過日数（レース間隔）で馬体重増減（Kg)を除したもので１日辺り333ｇが相当します。";
constexpr const char* kExplanation16 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、98はサンプルが一頭の為値の振れが大きくなっています。なお意味は９歳で第8子となります。";
constexpr const char* kExplanation17 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、X軸は出走頭数xブリンカーです。頭数が多くなれば全体としては速度が速くなりますが、ペース速度と上がり速度は逆になります。";
constexpr const char* kExplanation18 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。X軸は前走1着馬とのタイム差ですが、-（マイナス）の場合は2着馬とのタイム差となります。";
constexpr const char* kExplanation19 = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。X軸は生まれた月です。";
constexpr const char* kDirtF2Text = "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、中山ダート1200ｍが非常に特異なコースである事が分かると思います。";

const char* const kTurfLegend[4] = {"上がり(ゴール前3F）影響速度", "ペース(スタートから3F地点）影響速度",
                                    "走破(スタートからゴール）影響速度", "縦軸の単位はKm/hr(時速)"};

FactorViewerLayout TurfLayout() {
  FactorViewerLayout layout{};
  layout.surface = TrackSurface::Siba;
  layout.window = "FactorTURF";
  layout.caption = "芝予想因子 Ver.2020.7.21";
  layout.legend_grid = "TurfBonreiFG";
  layout.legend_rows = 1;
  layout.legend_fixed_rows = 0;
  layout.legend_fixed_cols = 0;
  layout.legend_widths = {2500, 3000, 3000, 2500};
  layout.legend_texts = {kTurfLegend[0], kTurfLegend[1], kTurfLegend[2], kTurfLegend[3]};
  layout.legend_colours = {12, 10, 9};
  layout.tabs = {{
      {},
      {"F1 開催年", "YearTurfFG", "Text11", kExplanation1, 6, 1, false, -1},
      {"F2 場所TC距離仮柵回次", "KijunSpeedFG", "Text5", kExplanation2, 6, 1, false, 1200},
      {"F3 前走距離長短・格", "ZensoKyoriCornerTurfFG", "Text28", kExplanation3, 6, 1, true, -1},
      {"F4 負担重量", "FutanjuryouTurfFG", "Text13", kExplanation4, 6, 1, false, -1},
      {"F5 累計本賞金", "RuikeiHonshokinTurfFG", "Text12", kExplanation5, 6, 1, false, -1},
      {"F6 馬競走記号", "KyosokigoTurfFG", "Text1", kExplanation6, 6, 0, false, -1},
      {"F7 騎手複勝率", "KishuFukushoTurfFG", "Text24", kExplanation7, 6, 1, false, -1},
      {"F8 競走馬複勝率", "KyosobaFukushorituTurfFG", "Text2", kExplanation8, 6, 1, false, -1},
      {"F9 経験レース数", "RaceSuuTurfFG", "Text15", kExplanation9, 6, 1, false, -1},
      {"F10 負担重量％", "FutanJuuryorituTurfFG", "Text14", kExplanation10, 6, 1, false, -1},
      {"F11 馬体重", "BataijuuTurfFG", "Text29", kExplanation11, 6, 1, false, -1},
      {"F12 馬齢（月齢）", "BareiTurfFG", "Text6", kExplanation12, 6, 1, false, -1},
      {"F13 騎手アーニング", "KishuArningTurfFG", "Text30", kExplanation13, 6, 1, false, -1},
      {"F14 移動競走間隔", "RaceKankakuTurfFG", "Text3", kExplanation14, 6, 1, false, -1},
      {"F15 前前走オッズ", "ZenzenOzzTurfFG", "Text18", kExplanation6, 6, 1, false, -1},
      {"F16 天候馬場状態", "TenkoBabaTurfFG", "Text19", kExplanation15, 6, 1, false, -1},
      {"F17 調教師アーニング", "ChoArningTurfFG", "Text21", kExplanation6, 6, 1, false, -1},
      {"F18 騎手年齢", "KishuNenreiTurfFG", "Text7", kExplanation6, 6, 1, false, -1},
      {"F19 調教師複勝率", "TrainerTurfFG", "Text8", kExplanation6, 6, 1, false, -1},
      {"F20 種牡馬アーニング", "FatherTurfFG", "Text9", kExplanation6, 6, 1, false, -1},
      {"F21 レース番号", "RaceNoTurfFG", "Text10", kExplanation6, 6, 1, false, -1},
      {"F22 前前走着差", "ZenzensoChakusaTurfFG", "Text23", nullptr, 6, 1, false, -1},
      {"F23 父馬(種牡馬・距離）", "FFatherTurfFG", "Text22", kExplanation6, 6, 1, false, -1},
      {"F24　馬番土日", "UmabanTurfFG", "Text31", kExplanation16, 6, 1, false, -1},
      {"F25 馬記号誕生月", "UmakigoTukiTurfFG", "Text32", kExplanation11, 6, 1, false, -1},
      {"F26 前走タイム差", "ZensoTimediffTurfFG", "Text33", kExplanation11, 6, 1, false, -1},
      {"F27 日次", "NichijiTurfFG", "Text4", kExplanation6, 6, 1, false, -1},
      {"F28 出走頭数", "ShussoTosuTurfFG", "Text25", kExplanation17, 6, 1, false, -1},
      {"F29 前走3Fラップ比", "LapTurfFG", "Text26", kExplanation18, 6, 1, false, -1},
      {"F30 馬主アーニング", "BanusiArningTurfFG", "Text27", kExplanation19, 6, 1, false, -1},
  }};
  layout.first_tab = 1;
  layout.age_tabs = "SSTab3";
  layout.age_tab_captions = {"牡馬", "牝馬", "馬齢（月齢）数値"};
  layout.age_grid_box = nullptr;
  layout.male_chart = "MaleAgeChart";
  layout.female_chart = "FemaleAgeChart";
  layout.chart_points = 33;
  layout.first_age_label = 27;
  return layout;
}

// As turf but for its names, a few captions and texts, and a seventh (empty) F6 column.
FactorViewerLayout DirtLayout() {
  FactorViewerLayout layout = TurfLayout();
  layout.surface = TrackSurface::Dirt;
  layout.window = "FactorDIRT";
  layout.caption = "ダート予想因子　Ver.2020.7.21";
  layout.legend_grid = "DirtBonreiFG";
  layout.tabs = {{
      {},
      {"F1 開催年", "YearDirtFG", "Text11", kExplanation1, 6, 1, false, -1},
      {"F2 場所TC距離回次", "KijunSpeedDFG", "Text5", kDirtF2Text, 6, 1, false, 1200},
      {"F3 前走距離長短・格", "ZensoKyoriCornerDirtFG", "Text28", kExplanation3, 6, 1, true, -1},
      {"F4 負担重量", "FutanjuryouDirtFG", "Text13", kExplanation4, 6, 1, false, -1},
      {"F5 累計本賞金", "RuikeiHonshokinDirtFG", "Text12", kExplanation5, 6, 1, false, -1},
      {"F6 馬競走記号", "KyosokigoDirtFG", "Text1", kExplanation6, 7, 0, false, -1},
      {"F7 騎手複勝率", "KishuFukushoDirtFG", "Text24", kExplanation7, 6, 1, false, -1},
      {"F8 競走馬複勝率", "KyosobaFukushorituDirtFG", "Text2", kExplanation8, 6, 1, false, -1},
      {"F9 経験レース数", "RaceSuuDirtFG", "Text15", kExplanation9, 6, 1, false, -1},
      {"F10 負担重量%", "FutanjuuryorituDirtFG", "Text14", kExplanation10, 6, 1, false, -1},
      {"F11 馬体重", "BataijuuDirtFG", "Text29", kExplanation11, 6, 1, false, -1},
      {"F12 馬齢(月齢）", "BareiDirtFG", "Text6", kExplanation12, 6, 1, false, -1},
      {"F13 騎手アーニング", "KishuArningDirtFG", "Text30", kExplanation13, 6, 1, false, -1},
      {"F14 移動競走間隔", "RaceKankakuDirtFG", "Text3", kExplanation14, 6, 1, false, -1},
      {"F15 前前走オッズ", "ZenzenOzzDirtFG", "Text18", kExplanation6, 6, 1, false, -1},
      {"F16 天候馬場状態", "TenkoBabaDirtFG", "Text19", kExplanation15, 6, 1, false, -1},
      {"F17　調教師アーニング", "ChoArningDirtFG", "Text21", kExplanation6, 6, 1, false, -1},
      {"F18 騎手年齢", "KishuNenreiDirtFG", "Text7", kExplanation6, 6, 1, false, -1},
      {"F19 調教師複勝率", "TrainerDirtFG", "Text8", kExplanation6, 6, 1, false, -1},
      {"F20 種牡馬アーニング", "FatherArningDirtFG", "Text9", kExplanation6, 6, 1, false, -1},
      {"F21 レース番号", "RaceNoDirtFG", "Text10", kExplanation6, 6, 1, false, -1},
      {"F22 前前走着差", "ZenzensoChakusaDirtFG", "Text23", nullptr, 6, 1, false, -1},
      {"F23 種牡馬複勝率", "FatherFukushorituDirtFG", "Text22", kExplanation6, 6, 1, false, -1},
      {"F24　馬番土日", "UmabanDirtFG", "Text31", kExplanation16, 6, 1, false, -1},
      {"F25 馬記号誕生月", "UmakigoTukiDirtFG", "Text32", kExplanation11, 6, 1, false, -1},
      {"F26 前走タイム差", "ZensoTimediffDirtFG", "Text33", kExplanation11, 6, 1, false, -1},
      {"F27 日次", "NichijiDirtFG", "Text4", kExplanation6, 6, 1, false, -1},
      {"F28 出走頭数", "ShussoTosuDirtFG", "Text27", kExplanation19, 6, 1, false, -1},
      {"F29 前走3Fタイム比", "LapDirtFG", "Text26", kExplanation18, 6, 1, false, -1},
      {"F30 馬主アーニング", "BanusiArningDirtFG", "Text25", kExplanation17, 6, 1, false, -1},
  }};
  return layout;
}

// The hurdle model has running-speed weights only: the legend names that one
// speed three times. Its boxes stand on other tabs than the turf window's.
FactorViewerLayout HurdleLayout() {
  FactorViewerLayout layout = TurfLayout();
  layout.surface = TrackSurface::Shog;
  layout.window = "FactorHURD";
  layout.caption = "障害予想因子　Ver.2020.7.21";
  layout.legend_grid = "shogBonreiFG";
  layout.legend_rows = 2;
  layout.legend_fixed_rows = 1;
  layout.legend_fixed_cols = 1;
  layout.legend_widths = {2000, 2000, 2000, 6000};
  layout.legend_texts = {"走破（１F平均）影響速度", "走破（１F平均）影響速度", "走破（１F平均）影響速度",
                         "単位はKm/hr(時速)、3つにしているのは計算精度チェックの為"};
  layout.tabs = {{
      {},
      {"F1 開催年度", "YearHurdFG", "Text1", kExplanation6, 6, 1, false, -1},
      {"F2 場所距離TC", "KijunSpeedHFG", "Text6", kExplanation12, 6, 1, false, 1200},
      {"F3 前走距離乖離・格", "ZensoKyoriCornerHurdFG", "Text7", kExplanation6, 6, 1, true, -1},
      {"F4　負担重量", "FutanjuryouHurdFG", "Text11", kExplanation1, 6, 1, false, -1},
      {"F5 本賞金", "RuikeiHonshokinHurdFG", "Text3", kExplanation14, 6, 1, false, -1},
      {"F6　馬競走記号", "KyosokigoHurdFG", "Text12", kExplanation5, 7, 1, false, -1},
      {"F7　騎手複勝率", "KishuFukushoHurdFG", "Text13", kExplanation4, 6, 1, false, -1},
      {"F8 競走馬複勝率", "KyosobaFukushorituHurdFG", "Text2", kExplanation8, 6, 1, false, -1},
      {"F9 経験レース数", "RaceSuuHurdFG", "Text14", kExplanation10, 6, 1, false, -1},
      {"F10 負担重量％", "FutanjuuryorituHurdFG", "Text15", kExplanation9, 6, 1, false, -1},
      {"F11 馬体重", "BataijuuHurdFG", "Text17", nullptr, 6, 1, false, -1},
      {"F12 馬齢（月齢）", "BareiHurdFG", nullptr, nullptr, 6, 1, false, -1},
      {"F13 騎手アーニング", "KishuArningHurdFG", "Text18", kExplanation6, 6, 1, false, -1},
      {"F14 移動競走間隔", "RaceKankakuHurdFG", "Text19", kExplanation15, 6, 1, false, -1},
      {"F15 前前走オッズ", "ZenzenOzzHurdFG", nullptr, nullptr, 6, 1, false, -1},
      {"F16 天候馬場状態", "TenkoBabaHurdFG", "Text20", nullptr, 6, 1, false, -1},
      {"F17 調教師アーニング", "ChoArningHurdFG", "Text21", kExplanation6, 6, 1, false, -1},
      {"F18 騎手年齢", "KishuNenreiHurdFG", "Text22", kExplanation6, 6, 1, false, -1},
      {"F19 調教師複勝率", "TrainerHurdFG", "Text23", nullptr, 6, 1, false, -1},
      {"F20　種牡馬アーニング", "FatherArningHurdFG", "Text10", kExplanation6, 6, 0, false, -1},
      {"F21 レース番号", "RaceNoHurdFG", nullptr, nullptr, 6, 1, false, -1},
      {"F22 前前走着差", "ZenzensoChakusaHurdFG", "Text24", kExplanation7, 6, 1, false, -1},
      {"F23　種牡馬複勝率", "FatherFukushorituHurdFG", "Text9", kExplanation6, 6, 1, false, -1},
      {"F24 馬番", "UmabanHurdFG", "Text5", kDirtF2Text, 6, 1, false, -1},
      {"F25 馬記号誕生月", "UmakigoTukiHurdFG", "Text4", kExplanation6, 6, 1, false, -1},
      {"F26 前走タイム差", "ZensoTimediffHurdFG", "Text25", kExplanation17, 6, 1, false, -1},
      {"F27 回次日次", "NichijiHurdFG", nullptr, nullptr, 6, 1, false, -1},
      {"F28　登録頭数", "ShussoTosuHurdFG", "Text26", kExplanation18, 6, 1, false, -1},
      {"F29 前走Fタイム比", "LapHurdFG", "Text27", kExplanation19, 6, 1, false, -1},
      {"F30 馬主アーニング", "BanusiArningHurdFG", "Text8", kExplanation6, 6, 1, false, -1},
  }};
  layout.age_tabs = "SSTab5";
  layout.age_tab_captions = {"牡馬", "牝馬", "F12　馬齢（月齢）数値"};
  layout.age_grid_box = "Text16";
  layout.male_chart = "MaleAgeShogChart";
  layout.female_chart = "FemaleAgeShogChart";
  layout.chart_points = 20;
  layout.first_age_label = 40;
  return layout;
}

}  // namespace

const FactorViewerLayout& FactorViewerLayoutOf(TrackSurface surface) {
  static const FactorViewerLayout turf = TurfLayout();
  static const FactorViewerLayout dirt = DirtLayout();
  static const FactorViewerLayout hurdle = HurdleLayout();
  switch (surface) {
    case TrackSurface::Siba: return turf;
    case TrackSurface::Dirt: return dirt;
    case TrackSurface::Shog: break;
  }
  return hurdle;
}

}  // namespace kov
