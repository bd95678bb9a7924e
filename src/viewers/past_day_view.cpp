#include "viewers/past_day_view.h"

#include <optional>
#include <vector>

#include "common/files/app_folder.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"
#include "viewers/past_day_list.h"
#include "viewers/token_reader.h"

namespace kov {

const char* const kRateNote =
    "回収率・的中率は一場の全レース（通常12レース）を計算対象としています。馬連・ "
    "馬単表（正順）・馬単裏（逆順）・ワイドは本線・準本線・伏兵ともに6点均等買い、3連複は7点均等買い、3連単は42点("
    "7点ｘ6順）均等買いを想定して回収率を求めています。的中率は通常一日一場の全12レースを分母として計算しています。例"
    "えば4レース的中していれば4/12で的中率は "
    "33.3％となります。なお、ワイドの的中率は一レースにつき最大3点を計数しますので、的中率が100％を超える事が有ります"
    "のでご注意下さい。なお、2008年2月9日と11日の京都2回3日は続行競馬となりましたので計算が不成立となり正確な値ではあ"
    "りません。また、1日12レースでない日は計算が少し正しくない場合があります。";

namespace {

// Palette numbers.
constexpr int kBlack = 0, kBlue = 1, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11, kLightRed = 12,
              kLightMagenta = 13, kYellow = 14, kWhite = 15;

constexpr int kTekichuRows = 50;  // lines of a full day's hit table
constexpr int kRaceRows = 18;     // runners a race grid shows

TokenReader DayFile(std::string_view day_key, const char* suffix) {
  return TokenReader::Open(AppFile("TEKICHU/" + std::string(day_key) + suffix));
}

void Put(GridCells& grid, int row, int col, std::string_view cp932) { grid.SetText(row, col, DecodeCp932(cp932)); }

// ------------------------------------------------------------------ 的中状況

// The tier of a hit: its rank in its bet type's list (the text before the
// first blank of the 予人 cell) against the bounds of 本線, 準本線 and 伏兵.
int TierColour(int col, std::string_view yonin) {
  const std::string head = Cp932LeftChars(yonin, 10);
  const std::size_t blank = head.find(' ');
  if (blank == std::string::npos) return kWhite;
  const std::string_view rank_text = std::string_view(head).substr(0, blank);
  if (rank_text.empty() || !AllDigits(rank_text) || rank_text.size() > 6) return kWhite;
  const int rank = std::stoi(std::string(rank_text));
  int per_tier = 6;  // 馬連, ワイド1-3
  if (col == 2) per_tier = 12;       // 馬単: both orders of a pair point
  else if (col == 3) per_tier = 7;   // 3連複
  else if (col == 4) per_tier = 42;  // 3連単: six orders of a trio point
  if (rank < 1 || rank > 3 * per_tier) return kWhite;
  static constexpr int kTiers[] = {kYellow, kLightCyan, kLightRed};
  return kTiers[(rank - 1) / per_tier];
}

void FillHitTable(GridCells& grid, std::string_view day_key) {
  // Rows 1..50 of the file's cells; row 1 has six.
  std::vector<std::array<std::string, 9>> cells(kTekichuRows + 1);
  TokenReader in = DayFile(day_key, "tekichu.txt");
  for (int c = 1; c <= 6; ++c) cells[1][static_cast<std::size_t>(c)] = in.Next();
  for (int r = 2; !in.AtEnd(); ++r)
    for (int c = 1; c <= 8; ++c) {
      const std::string_view token = in.Next();
      if (r <= kTekichuRows) cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = token;
    }

  grid.SetColWidth(2, 1100);
  grid.SetColWidth(4, 1200);
  for (int b = 0; b < kRaceTabs; ++b)
    for (int c = 1; c <= 7; ++c) grid.SetBackColour(2 + 4 * b, c, kWhite);
  for (int r = 1; r <= kTekichuRows; ++r)
    for (int c = 1; c <= 8; ++c)
      Put(grid, r - 1, c - 1, cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  for (int b = 0; b < kRaceTabs; ++b)
    for (int c = 1; c <= 7; ++c)
      grid.SetBackColour(2 + 4 * b, c, TierColour(c, cells[static_cast<std::size_t>(6 + 4 * b)][static_cast<std::size_t>(c + 1)]));
}

// ------------------------------------------------------------------ rates

// Reads `count` tokens into row `row`, columns 0.. of the grid.
void ReadRow(TokenReader& in, GridCells& grid, int row, int count) {
  for (int c = 0; c < count; ++c) Put(grid, row, c, in.Next());
}

double CellValue(const GridCells& grid, int row, int col) { return Val(grid.Text(row, col)); }

void FillRateTable(GridCells& grid, std::string_view day_key) {
  TokenReader in = DayFile(day_key, "kaiteki.txt");
  ReadRow(in, grid, 0, 6);
  for (int r = 1; r <= 8; ++r) ReadRow(in, grid, r, 7);
  for (int r = 3; r <= 8; ++r)
    for (int c = 4; c <= 6; ++c) grid.SetForeColour(r, c, CellValue(grid, r, c) > 30 ? kBlue : kBlack);
  for (int r = 3; r <= 8; ++r)
    for (int c = 1; c <= 3; ++c) grid.SetForeColour(r, c, CellValue(grid, r, c) > 100 ? kLightRed : kBlack);
}

void SetSecondSchemeWidths(GridCells& grid) {
  for (int c = 1; c <= 7; ++c) grid.SetColWidth(c, 600);
  for (int c = 9; c <= 11; ++c) grid.SetColWidth(c, 950);
}

void FillSecondSchemeHits(GridCells& grid, std::string_view day_key) {
  SetSecondSchemeWidths(grid);
  TokenReader in = DayFile(day_key, "tekichuPC.txt");
  ReadRow(in, grid, 0, 6);
  for (int r = 1; r <= 37; ++r) ReadRow(in, grid, r, 12);
  for (int b = 0; b < kRaceTabs; ++b)
    for (int c = 1; c <= 11; ++c) {
      const int pay_row = 4 + 3 * b;
      const double pay = CellValue(grid, pay_row, c);
      for (int r = pay_row - 2; r <= pay_row; ++r) grid.SetBackColour(r, c, pay > 0 ? kYellow : kBlack);
      if (pay > 0) grid.SetForeColour(pay_row, c, pay > 10000 ? kLightRed : kBlack);
    }
}

void FillSecondSchemeRates(GridCells& grid, std::string_view day_key) {
  SetSecondSchemeWidths(grid);
  TokenReader in = DayFile(day_key, "kaitekiPC.txt");
  in.Skip(6);
  for (int r = 0; r <= 6; ++r) ReadRow(in, grid, r, 12);
  for (int c = 1; c <= 11; ++c) {
    grid.SetForeColour(3, c, CellValue(grid, 3, c) > 30 ? kBlue : kBlack);
    grid.SetForeColour(6, c, CellValue(grid, 6, c) > 100 ? kLightRed : kBlack);
  }
}

// ------------------------------------------------------------------ race tabs

void ResetRaceTab(PastDayView& view, int tab) {
  view.Text2[static_cast<std::size_t>(tab)].clear();
  GridCells& hits = view.TKFG[static_cast<std::size_t>(tab)];
  hits.SetColWidth(1, 1700);
  hits.SetColWidth(2, 1700);
  static const char* const kHitCaptions[] = {"券種", "的中順位", "当たり目", "配当（円）"};
  for (int c = 0; c < 4; ++c) hits.SetText(0, c, kHitCaptions[c]);
  static const char* const kBetNames[] = {"馬連", "ワイド1", "ワイド2", "ワイド3", "馬単", "３連複", "３連単"};
  for (int r = 1; r <= 7; ++r) hits.SetText(r, 0, kBetNames[r - 1]);
  GridCells& runners = view.RACEFG[static_cast<std::size_t>(tab)];
  static const char* const kRunnerCaptions[] = {"枠・馬番", "予想順位", "単勝人気", "入線順位", "性別",
                                                "馬齢",     "馬名",     "ハンデKg", "騎手名",   "調教師名",
                                                "推定タイム", "実タイム", "推定上3F", "実上3F"};
  for (int c = 0; c < 14; ++c) runners.SetText(0, c, kRunnerCaptions[c]);
  for (int r = 1; r <= kRaceRows; ++r)
    for (int c = 0; c < 14; ++c) {
      runners.SetBackColour(r, c, kWhite);
      runners.SetText(r, c, "");
    }
  for (int r = 1; r <= 7; ++r)
    for (int c = 1; c <= 3; ++c) hits.SetText(r, c, "");
  runners.SetRowHeight(0, 500);
  for (int c : {0, 1, 2, 3, 4, 5, 7}) runners.SetColWidth(c, 500);
  runners.SetColWidth(6, 1700);
  for (int c = 8; c <= 13; ++c) runners.SetColWidth(c, 1000);
}

// The whole-number value of a cell, as the rows and codes are taken; none for
// a cell that is not a number.
std::optional<int> WholeNumber(std::string_view cell) {
  std::optional<int16_t> value = TextToInt16(cell);
  if (!value) return std::nullopt;
  return *value;
}

// A number in two digits: the last two of the number plus 100 (1 gives "01").
std::optional<std::string> TwoDigits(std::string_view cell) {
  std::optional<int> value = WholeNumber(cell);
  if (!value) return std::nullopt;
  return RightChars(IntText(*value + 100), 2);
}

void HeaderWalk(PastDayView& view, std::string_view day_key, const std::string& day_text) {
  TokenReader in = DayFile(day_key, "lupRCM.txt");
  std::string_view token;
  for (int tab = 0; tab < kRaceTabs; ++tab) {
    while (token != "RC" && !in.AtEnd()) token = in.Next();
    std::string& header = view.Text2[static_cast<std::size_t>(tab)];
    header = day_text;
    in.Skip(2);
    token = in.Next();
    if (token.empty()) continue;
    std::string cells = std::string(token) + "R ";
    for (int c = 3; c <= 10; ++c) {
      token = in.Next();
      if (c == 9) cells += " SD=";
      cells += token;
      if (c == 8) cells += "m ";
      if (c == 9) cells += " ";
    }
    header += DecodeCp932(cells);
  }
}

constexpr int kRankColours[] = {kYellow, kLightCyan, kLightGreen, kLightBlue, kLightMagenta};

void RunnerLine(TokenReader& in, GridCells* grid) {
  const std::string_view order = in.Next();
  if (order.empty()) return;
  std::optional<int> row = WholeNumber(order);
  if (!row || *row < 1 || *row > kRaceRows) grid = nullptr;
  const int r = row.value_or(0);
  std::string waku(in.Next());
  const std::optional<std::string> umaban = TwoDigits(in.Next());
  if (grid) Put(*grid, r, 0, waku + (umaban ? "  " + *umaban : std::string()));
  for (int c = 1; c <= 3; ++c) {
    const std::optional<std::string> rank = TwoDigits(in.Next());
    if (!grid) continue;
    grid->SetText(r, c, rank.value_or(""));
    int colour = kWhite;
    if (rank && (*rank)[0] == '0' && (*rank)[1] >= '1' && (*rank)[1] <= '5') colour = kRankColours[(*rank)[1] - '1'];
    grid->SetBackColour(r, c, colour);
  }
  for (int c = 4; c <= 13; ++c) {
    const std::string_view cell = in.Next();
    if (grid) Put(*grid, r, c, cell);
  }
}

void HitLine(TokenReader& in, GridCells* grid) {
  if (in.Next().empty()) return;
  std::optional<int> row = WholeNumber(in.Next());
  if (!row || *row < 1 || *row > 7) grid = nullptr;
  for (int c = 1; c <= 3; ++c) {
    const std::string_view cell = in.Next();
    if (grid) Put(*grid, *row, c, cell);
  }
}

// Runner and hit walks: a line goes to the tab of the race whose "RR" line
// came last; lines before the first race and of races past the twelfth show nowhere.
void RaceWalk(std::string_view day_key, std::string_view code,
              std::array<GridCells, kRaceTabs>& grids, void (*line)(TokenReader&, GridCells*)) {
  TokenReader in = DayFile(day_key, "lupRCM.txt");
  int race = 0;
  std::string_view token;
  while (!in.AtEnd()) {
    if (token == code) line(in, race >= 1 && race <= kRaceTabs ? &grids[static_cast<std::size_t>(race - 1)] : nullptr);
    token = in.Next();
    if (token == "RR") ++race;
  }
}

}  // namespace

PastDayView PastDayViewDesign() {
  PastDayView view{GridCells(50, 8, 2, 1), GridCells(9, 7, 2, 1), std::string(), GridCells(38, 12, 2, 1),
                   GridCells(7, 12, 1, 1), {}, {}, {}};
  for (int tab = 0; tab < kRaceTabs; ++tab) {
    view.RACEFG[static_cast<std::size_t>(tab)] = GridCells(19, 14, 1, 1);
    view.TKFG[static_cast<std::size_t>(tab)] = GridCells(8, 4, 1, 1);
  }
  return view;
}

void ShowPastDay(PastDayView& view, std::string_view item) {
  const std::string day_key = DayKeyOfItem(item);
  FillHitTable(view.KakoSeiFG, day_key);
  FillRateTable(view.TekiKaiFG, day_key);
  view.Text1 = kRateNote;
  FillSecondSchemeHits(view.TanFukuFG, day_key);
  FillSecondSchemeRates(view.TFTekiKaiFG, day_key);
  for (int tab = 0; tab < kRaceTabs; ++tab) ResetRaceTab(view, tab);
  const std::string day_text = DecodeCp932(Cp932LeftChars(EncodeCp932(item), 20));
  HeaderWalk(view, day_key, day_text);
  RaceWalk(day_key, "HS", view.RACEFG, RunnerLine);
  RaceWalk(day_key, "AT", view.TKFG, HitLine);
}

}  // namespace kov
