#include "prediction/race_display_detail.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "common/files/app_folder.h"
#include "common/files/system_reason.h"
#include "common/text/cp932.h"
#include "presentation/input_cells.h"
#include "common/files/jv_record_file.h"
#include "common/text/numbers.h"
#include "records/race_horse_record.h"
#include "records/race_keys.h"
#include "records/working_files.h"
#include "prediction/race_estimates.h"

namespace kov {
namespace {

constexpr int kHorseRows = 18;
constexpr int kWhite = 15;

const std::array<const char*, 25> kGrid1Captions = {
    "",         "入線",           "予想順位",       "単勝人気",       "予想人気",       "単勝オッズ",
    "馬名",     "信頼度",         "実タイム",       "実上3Fタイム",   "合成タイム",     "予上3Fタイム",
    "予ペ-スタイム", "騎手",      "騎手上がり時速", "騎手ペース時速", "父馬",           "父馬上がり時速",
    "父馬ペース時速", "調教師",   "調教師上がり時速", "調教師ペース時速", "母父馬",     "母父馬上がり時速",
    "母父馬ペース時速"};
const std::array<const char*, 11> kGrid2Captions = {
    "", "入線", "予想順位", "単勝人気", "人気-予想", "馬名", "推定時速", "推定タイム", "合成タイム",
    "実-合成(時速）", "残差平均（時速）"};

bool HasNul(std::string_view s) { return s.find('\0') != std::string_view::npos; }
bool IsBlank(std::string_view s) { return HasNul(s) || s.find_first_not_of(' ') == std::string_view::npos; }

// A text field as shown: decoded, a field of NUL bytes empty.
std::string Shown(std::string_view field) { return HasNul(field) ? std::string() : DecodeCp932(field); }

// A slot holds an earlier run (or, for slot 0, this race's extended record)
// only when the run's track code was written.
bool SlotHasRun(const RaceHorseRecord& rec, std::size_t slot) { return !HasNul(rec.Get(runner::TrackCD, slot)); }

std::string Cut3(float v) { return FlooredSingleText(v, 3); }

std::optional<double> Number(std::string_view text) {
  if (HasNul(text) || !IsNumeric(text)) return std::nullopt;
  return Val(text);
}

int RankColour(const std::string& two) {
  if (two == "01") return 14;
  if (two == "02") return 11;
  if (two == "03") return 10;
  if (two == "04") return 9;
  if (two == "05") return 13;
  return kDefaultColour;
}

int ArrivalColour(std::string_view nyusen) {
  if (nyusen == "01") return 14;
  if (nyusen == "02") return 11;
  if (nyusen == "03") return 10;
  return kDefaultColour;
}

void SetColoured(GridCells& g, int row, int col, std::string text, int colour) {
  g.SetText(row, col, std::move(text));
  if (colour != kDefaultColour) g.SetBackColour(row, col, colour);
}

// Each cell is formed on its own: one that cannot be formed stays empty.
template <class F>
std::string Formed(F&& f) {
  try {
    return f();
  } catch (const std::exception&) {
    return std::string();
  }
}

std::string TimeOf(float speed, std::string_view distance) {
  if (HasNul(distance)) return std::string();
  return Formed([&] { return SpeedToTime(speed, distance); });
}

// The cells both grids share for horse j.
struct RowBasics {
  std::string umaban;       // Wakuban, four blanks, Umaban
  std::string nyusen;       // NyusenJuni as stored
  std::string rank;         // two digits, "" without a rank
  std::string ninki;        // TanshoNinki as stored
  std::string ninki_less;   // popularity less predicted rank
  std::string name;         // 18 characters of Bamei, KettoNum, "EX.dat"
};

RowBasics Basics(const PredictionState& state, const RaceHorseRecord& rec, int j) {
  RowBasics b;
  b.umaban = Shown(rec.Get(runner::Wakuban, 0)) + "    " + Shown(rec.Get(runner::Umaban, 0));
  b.nyusen = Shown(rec.Get(runner::NyusenJuni, 0));
  const std::optional<double> rank = Number(state.YosoJuni[static_cast<std::size_t>(j)]);
  if (rank) b.rank = RightChars(DoubleText(*rank + 100), 2);
  const std::string_view ninki = rec.Get(runner::TanshoNinki, 0);
  b.ninki = Shown(ninki);
  if (rank && !IsBlank(ninki)) b.ninki_less = DoubleText(Val(ninki) - *rank);
  const std::string_view ketto = rec.Get(runner::KettoNum, 0);
  if (!IsBlank(ketto)) {
    const std::string_view field = rec.Get(runner::Bamei);
    std::string bamei = HasNul(field) ? std::string() : Cp932LeftChars(field, 18);
    bamei += std::string(18 - std::min<std::size_t>(18, Cp932CharCount(bamei)), ' ');
    b.name = DecodeCp932(bamei) + DecodeCp932(ketto) + "EX.dat";
  }
  return b;
}

void Grid1Row(GridCells& g, PredictionState& state, const RaceHorseRecord& rec, int j, const RowBasics& b) {
  const bool run = SlotHasRun(rec, 0);
  SetColoured(g, j, 0, b.umaban, kDefaultColour);
  SetColoured(g, j, 1, b.nyusen, ArrivalColour(b.nyusen));
  SetColoured(g, j, 2, b.rank, RankColour(b.rank));
  SetColoured(g, j, 3, b.ninki, RankColour(b.ninki));
  int popularity_colour = kDefaultColour;
  if (!b.ninki_less.empty()) {
    const double v = Val(b.ninki_less);
    if (v >= 4) popularity_colour = 14;
    if (v <= -7) popularity_colour = 12;
  }
  SetColoured(g, j, 4, b.ninki_less, popularity_colour);
  const std::string_view odds = rec.Get(runner::TanshoOdds, 0);
  g.SetText(j, 5, IsBlank(odds) ? std::string() : DoubleText(Val(odds) * 0.1));
  g.SetText(j, kDetailGrid1NameCol, b.name);
  SetShinraido(state, j);
  auto grade = [&](int f) { return state.Shinraido[static_cast<std::size_t>(f)][static_cast<std::size_t>(j)]; };
  g.SetText(j, 7, "騎" + grade(0) + "・調" + grade(1) + "・父父" + grade(2) + "・母父" + grade(3) + "・生" + grade(4));
  g.SetText(j, 8, ActualTimeText(rec.Get(runner::SohaTime, 0)));
  const std::optional<double> kohan = Number(rec.Get(runner::Kohan3F, 0));
  g.SetText(j, 9, kohan ? DoubleText(*kohan * 0.1) : std::string());
  const std::string_view kyori = rec.Get(runner::Kyori, 0);
  if (run) {
    g.SetText(j, 10, TimeOf(rec.SpeedSingle(0, 6), kyori));
    g.SetText(j, 11, EstimatedLast3FText(rec.SpeedSingle(0, 3)));
    if (const std::optional<double> metres = Number(kyori))
      g.SetText(j, 12, TimeOf(rec.SpeedSingle(0, 4), IntText(static_cast<long long>(ToInt32(*metres)) - 600)));
  }
  g.SetText(j, 13, Shown(rec.Get(runner::KishuName, 0)));
  g.SetText(j, 16, Shown(rec.Get(runner::SireName)));
  g.SetText(j, 19, Shown(rec.Get(runner::ChokyoName, 0)));
  g.SetText(j, 22, Shown(rec.Get(runner::ExtraName)));
  if (run) {
    const std::array<std::pair<int, std::size_t>, 4> weights = {{{14, 6}, {17, 23}, {20, 19}, {23, 21}}};
    for (const auto& [col, item] : weights) {
      g.SetText(j, col, Cut3(rec.AgariFW(0, item)));
      g.SetText(j, col + 1, Cut3(rec.PaceFW(0, item)));
    }
  }
}

int ResidualColour(const RaceHorseRecord& rec, std::size_t slot) {
  const std::string_view jyo = FieldBytes(rec.Get(runner::RaceId16, slot), keys::id_part::JyoCD);
  if (HasNul(jyo) || jyo < "01" || jyo > "10") return kWhite;
  const std::string_view track = rec.Get(runner::TrackCD, slot);
  if (track >= "00" && track <= "22") return 10;
  if (track >= "23" && track <= "29") return 14;
  if (track >= "30" && track <= "59") return 11;
  return kWhite;
}

void Grid2Row(GridCells& g, const RaceHorseRecord& rec, int j, const RowBasics& b) {
  SetColoured(g, j, 0, b.umaban, kDefaultColour);
  SetColoured(g, j, 1, b.nyusen, ArrivalColour(b.nyusen));
  SetColoured(g, j, 2, b.rank, RankColour(b.rank));
  SetColoured(g, j, 3, b.ninki, RankColour(b.ninki));
  g.SetText(j, 4, b.ninki == "--" || b.ninki == "**" ? b.ninki : b.ninki_less);
  g.SetText(j, kDetailGrid2NameCol, b.name);
  if (SlotHasRun(rec, 0)) {
    const std::string_view kyori = rec.Get(runner::Kyori, 0);
    const float gousei = rec.SpeedSingle(0, 6);
    const float estimated = rec.ZansaMean() + gousei;
    g.SetText(j, 6, Cut3(estimated));
    g.SetText(j, 7, TimeOf(estimated, kyori));
    g.SetText(j, 8, TimeOf(gousei, kyori));
    g.SetText(j, 9, Cut3(rec.SpeedSingle(0, 7)));
    g.SetText(j, 10, Cut3(rec.ZansaMean()));
  }
  for (std::size_t k = 0; k < kResidualSlots; ++k) {
    const int col = 11 + static_cast<int>(k);
    if (!SlotHasRun(rec, k)) continue;
    g.SetText(j, col, Cut3(rec.SpeedSingle(k, 7)));
    g.SetBackColour(j, col, ResidualColour(rec, k));
  }
}

void FrameGrids(DetailGrids& grids, std::string_view race_key) {
  for (GridCells* g : {&grids.grid1, &grids.grid2}) {
    for (int r = 1; r <= kHorseRows; ++r) {
      g->SetText(r, 0, "");
      for (int c = 1; c < g->Cols(); ++c) {
        g->SetBackColour(r, c, kWhite);
        g->SetText(r, c, "");
      }
    }
    g->SetText(0, 0, std::string(race_key));
  }
  for (int c = 1; c < kDetailGrid1Cols; ++c) grids.grid1.SetText(0, c, kGrid1Captions[static_cast<std::size_t>(c)]);
  for (int c = 1; c <= 10; ++c) grids.grid2.SetText(0, c, kGrid2Captions[static_cast<std::size_t>(c)]);
  for (int k = 0; k < kResidualSlots; ++k) grids.grid2.SetText(0, 11 + k, "前" + IntText(k) + "残差");
}

// Ranks of the sort file, each at the horse number of its line; false when
// the file is missing.
bool ReadRanks(PredictionState& state, std::string_view race_key) {
  for (int j = 1; j <= kHorseRows; ++j) state.YosoJuni[static_cast<std::size_t>(j)].clear();
  const auto lines =
      ReadTextLines(AppFile(std::string(wf::kKaimeFolder) + "/" + std::string(race_key) + "SORT.dat"));
  if (!lines) return false;
  for (const std::string& line : *lines) {
    const std::vector<std::string> cells = InputCells(line);
    if (cells.size() < 4 || !IsNumeric(cells[0])) continue;
    const double number = Val(cells[0]);
    if (number < 1 || number > kHorseRows || number != std::floor(number)) continue;
    state.YosoJuni[static_cast<std::size_t>(number)] = cells[3];
  }
  return true;
}

}  // namespace

DetailGrids::DetailGrids()
    : grid1(kDetailRows, kDetailGrid1Cols, 1, 1), grid2(kDetailRows, kDetailGrid2Cols, 1, 1) {
  grid1.SetColWidth(0, 1600);
  grid1.SetColWidth(6, 3900);
  grid1.SetColWidth(7, 3300);
  grid2.SetColWidth(0, 1600);
  grid2.SetColWidth(5, 3900);
}

std::string ActualTimeText(std::string_view t) {
  if (t.size() != 4 || IsBlank(t)) return std::string();
  return std::string(t.substr(0, 1)) + "." + std::string(t.substr(1, 2)) + "." + std::string(t.substr(3, 1)) + "0";
}

std::string EstimatedLast3FText(float speed) {
  if (!(speed > 0.0f) || !std::isfinite(speed)) return std::string();
  volatile float hundredths = 2160.0f / speed;
  hundredths = hundredths * 100.0f;
  // A runner file is read as it stands: damaged figures (a speed of a few
  // millionths) give a time no cell can show, not a number out of range.
  if (!(hundredths < 1e15f)) return std::string();
  const long long v = static_cast<long long>(std::floor(hundredths));
  return IntText(v / 100) + "." + RightChars(IntText(v % 100 + 100), 2);
}

DetailReport ShowRaceDetail(DetailGrids& grids, PredictionState& state, std::string_view race_key) {
  DetailReport report;
  const std::string key = keys::RaceKey::Checked(race_key).Text();
  report.sort_file_missing = !ReadRanks(state, key);
  FrameGrids(grids, key);
  report.runner_file_missing = !std::filesystem::exists(RaceHorseFilePath(key));
  try {
    JvRecordFile runners(RaceHorseFilePath(key), kRaceHorseLength, JvRecordFile::Access::kReadOnly);
    state.Tousu = static_cast<int32_t>(runners.Count());
    for (auto& grade : state.Shinraido) grade.assign(static_cast<std::size_t>(state.Tousu) + 1, std::string());
    const int rows = std::min(state.Tousu, kHorseRows);
    for (int j = 1; j <= rows; ++j) {
      const RaceHorseRecord record(runners.Read(static_cast<std::size_t>(j)));
      const RowBasics basics = Basics(state, record, j);
      Grid1Row(grids.grid1, state, record, j, basics);
      Grid2Row(grids.grid2, record, j, basics);
    }
  } catch (const std::exception& e) {
    report.notes.Failure(MessageOf(e));
  }
  return report;
}

}  // namespace kov
