#include "viewers/kakoso_content.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "common/files/app_folder.h"
#include "common/files/system_reason.h"
#include "common/text/cp932.h"
#include "common/text/numbers.h"

namespace kov {
namespace {

using namespace kakudai;

// How a row forms its cell from a record.
enum class Kind {
  kText,        // one field
  kCourseThen,  // the course's name from the code table, then a field
  kWeekday,     // the weekday's name from the code table
  kJoined,      // two fields with a blank between them
  kLaps,        // the first four lap times, each followed by "-"
  kSingle,      // a SpeedSingles element by FormatSingle4
};

struct Cell {
  Kind kind;
  ByteField a{};
  ByteField b{};
  std::size_t single = 0;
};

struct FieldRow {
  const char* caption;  // empty: the row has none
  Cell cell;
};

// Parts of the layout's wider fields.
constexpr ByteField Part(ByteField f, std::size_t at, std::size_t width) { return {f.offset + at, width}; }
// Adjacent fields taken as one.
constexpr ByteField Span(ByteField first, ByteField last) {
  return {first.offset, last.offset + last.width - first.offset};
}

Cell Text(ByteField f) { return {Kind::kText, f}; }
Cell CourseThen(ByteField f) { return {Kind::kCourseThen, f}; }
Cell Weekday() { return {Kind::kWeekday}; }
Cell Joined(ByteField a, ByteField b) { return {Kind::kJoined, a, b}; }
Cell Laps() { return {Kind::kLaps}; }
Cell SpeedSingleOf(std::size_t element) { return {Kind::kSingle, {}, {}, element}; }

// Rows 1 to 161, in order.
const std::vector<FieldRow>& FieldRows() {
  static const std::vector<FieldRow> rows = {
    {"レコードスペック", Text(Part(kakudai::RecordHead, 0, 2))},  // 1
    {"データ区分", Text(DataKubun)},  // 2
    {"作成年月日", Text(Part(kakudai::RecordHead, 3, 8))},  // 3
    {"レース年月日", Text(RaceDate)},  // 4
    {"レース開催場所回日R", CourseThen(Span(Kaiji, RaceNum))},  // 5
    {"枠馬番血統番号", Text(Span(Wakuban, KettoNum))},  // 6
    {"馬名", Text(Bamei)},  // 7
    {"生年月日", Text(BirthDate)},  // 8
    {"馬招待地区", Text(ShotaiChiku)},  // 9
    {"生産者コード", Text(BreederCode)},  // 10
    {"生産地", Text(Sanchi)},  // 11
    {"父馬繁殖番号", Text(kPedigreeGroups[0].HanshokuNum())},  // 12
    {"父馬生年", Text(kPedigreeGroups[0].BirthYear())},  // 13
    {"父馬生産地", Text(kPedigreeGroups[0].Sanchi())},  // 14
    {"母馬繁殖番号", Text(kPedigreeGroups[1].HanshokuNum())},  // 15
    {"母馬生年", Text(kPedigreeGroups[1].BirthYear())},  // 16
    {"母馬生産地", Text(kPedigreeGroups[1].Sanchi())},  // 17
    {"母父馬繁殖番号", Text(kPedigreeGroups[2].HanshokuNum())},  // 18
    {"母父馬生年", Text(kPedigreeGroups[2].BirthYear())},  // 19
    {"母父馬生産地", Text(kPedigreeGroups[2].Sanchi())},  // 20
    {"馬記号", Text(Umakigo)},  // 21
    {"馬性別", Text(SexCD)},  // 22
    {"馬品種", Text(HinshuCD)},  // 23
    {"馬毛色", Text(KeiroCD)},  // 24
    {"東西所属", Text(TozaiCD)},  // 25
    {"調教師コード", Text(ChokyoCode)},  // 26
    {"馬主コード", Text(BanusiCode)},  // 27
    {"服色表示", Text(Fukushoku)},  // 28
    {"負担重量", Text(Futanjuryou)},  // 29
    {"変更前負担重量", Text(FutanjuryouBefore)},  // 30
    {"ブリンカー使用区分", Text(Blinker)},  // 31
    {"曜日", Weekday()},  // 32
    {"騎手コード", Text(KishuCode)},  // 33
    {"騎手略称", Text(KishuName)},  // 34
    {"騎手生年月日", Text(KishuBirthDate)},  // 35
    {"騎手性別", Text(KishuSexCD)},  // 36
    {"騎乗資格区分", Text(KishuShikakuCD)},  // 37
    {"騎手招待地区", Text(KishuShotaiChiku)},  // 38
    {"変更前騎手コード", Text(KishuCodeBefore)},  // 39
    {"変更前騎手略称", Text(KishuNameBefore)},  // 40
    {"見習い区分", Text(MinaraiCD)},  // 41
    {"変更前見習い区分", Text(MinaraiCDBefore)},  // 42
    {"馬体重", Text(Bataijuu)},  // 43
    {"前走増減符号", Text(ZogenFugo)},  // 44
    {"前走増減差", Text(ZogenSa)},  // 45
    {"異常区分", Text(IjoKubun)},  // 46
    {"入線順位　1着との秒差", Joined(NyusenJuni, TimeDiff)},  // 47
    {"確定順位", Text(KakuteiJuni)},  // 48
    {"同着区分", Text(DochakuKubun)},  // 49
    {"同着頭数", Text(DochakuTosu)},  // 50
    {"走破タイム", Text(SohaTime)},  // 51
    {"着差コード", Text(Part(ChakusaCD, 0, 3))},  // 52
    {"着差コード+", Text(Part(ChakusaCD, 3, 3))},  // 53
    {"着差コード++", Text(Part(ChakusaCD, 6, 3))},  // 54
    {"第1コーナー順位", Text(Part(CornerJuni, 0, 2))},  // 55
    {"第2コーナー順位", Text(Part(CornerJuni, 2, 2))},  // 56
    {"第3コーナー順位", Text(Part(CornerJuni, 4, 2))},  // 57
    {"第4コーナー順位", Text(Part(CornerJuni, 6, 2))},  // 58
    {"単勝オッズ", Text(TanshoOdds)},  // 59
    {"単勝人気", Text(TanshoNinki)},  // 60
    {"本賞金", Text(RunnerHonshokin)},  // 61
    {"付加賞金", Text(RunnerFukashokin)},  // 62
    {"予備", Text(Reserved1098)},  // 63
    {"予備", Text(Reserved1101)},  // 64
    {"後半4Fタイム", Text(Kohan4F)},  // 65
    {"後半3Fタイム", Text(Kohan3F)},  // 66
    {"レースグレイド", Text(GradeCD)},  // 67
    {"変更前レースグレイド", Text(GradeCDBefore)},  // 68
    {"競走条件種別", Text(SyubetuCD)},  // 69
    {"競走条件記号", Text(KigoCD)},  // 70
    {"競走重量種別", Text(JuryoCD)},  // 71
    {"競走2歳条件", Text(Part(JokenCD, 0, 3))},  // 72
    {"競走3歳条件", Text(Part(JokenCD, 3, 3))},  // 73
    {"競走4歳条件", Text(Part(JokenCD, 6, 3))},  // 74
    {"競走5歳以上条件", Text(Part(JokenCD, 9, 3))},  // 75
    {"競走最若年条件", Text(Part(JokenCD, 12, 3))},  // 76
    {"距離(m)", Text(Kyori)},  // 77
    {"変更前距離(m)", Text(KyoriBefore)},  // 78
    {"トラックコード", Text(TrackCD)},  // 79
    {"変更前トラックコード", Text(TrackCDBefore)},  // 80
    {"コース区分", Text(CourseKubun)},  // 81
    {"変更前コース区分", Text(CourseKubunBefore)},  // 82
    {"本賞金1着", Text(Part(RaceHonshokin, 0, 8))},  // 83
    {"本賞金2着", Text(Part(RaceHonshokin, 8, 8))},  // 84
    {"本賞金3着", Text(Part(RaceHonshokin, 16, 8))},  // 85
    {"本賞金4着", Text(Part(RaceHonshokin, 24, 8))},  // 86
    {"本賞金5着", Text(Part(RaceHonshokin, 32, 8))},  // 87
    {"同着本賞金5着", Text(Part(RaceHonshokin, 40, 8))},  // 88
    {"同着本賞金5着", Text(Part(RaceHonshokin, 48, 8))},  // 89
    {"同着変更前1着本賞金", Text(Part(RaceFukashokin, 0, 8))},  // 90
    {"同着変更前2着本賞金", Text(Part(RaceFukashokin, 8, 8))},  // 91
    {"同着変更前3着本賞金", Text(Part(RaceFukashokin, 16, 8))},  // 92
    {"同着変更前4着本賞金", Text(Part(RaceFukashokin, 24, 8))},  // 93
    {"同着変更前5着本賞金", Text(Part(RaceFukashokin, 32, 8))},  // 94
    {"付加賞金1着", Text(Part(HonshokinBefore, 0, 8))},  // 95
    {"付加賞金2着", Text(Part(HonshokinBefore, 8, 8))},  // 96
    {"付加賞金3着", Text(Part(HonshokinBefore, 16, 8))},  // 97
    {"同着付加賞金3着", Text(Part(HonshokinBefore, 24, 8))},  // 98
    {"同着付加賞金3着", Text(Part(HonshokinBefore, 32, 8))},  // 99
    {"同着変更前1着付加賞金", Text(Part(FukashokinBefore, 0, 8))},  // 100
    {"同着変更前2着付加賞金", Text(Part(FukashokinBefore, 8, 8))},  // 101
    {"同着変更前3着付加賞金", Text(Part(FukashokinBefore, 16, 8))},  // 102
    {"発走時刻", Text(HassoTime)},  // 103
    {"変更前発走時刻", Text(HassoTimeBefore)},  // 104
    {"登録頭数", Text(TorokuTosu)},  // 105
    {"出走頭数", Text(ShussoTosu)},  // 106
    {"入線頭数", Text(NyusenTosu)},  // 107
    {"天候コード", Text(TenkoCD)},  // 108
    {"芝馬場状態", Text(ShibaBabaCD)},  // 109
    {"ダート馬場状態", Text(DirtBabaCD)},  // 110
    {"ハロン毎先頭馬タイム", Laps()},  // 111
    {"障害マイルタイム", Text(ShogaiMileTime)},  // 112
    {"前半4Fラップタイム計", Text(Part(HalfTime, 3, 3))},  // 113
    {"前半3Fラップタイム計", Text(Part(HalfTime, 0, 3))},  // 114
    {"後半4Fラップタイム計", Text(Part(HalfTime, 9, 3))},  // 115
    {"後半3Fラップタイム計", Text(Part(HalfTime, 6, 3))},  // 116
    {"コ周回各馬通過順位0", Text(Part(Corner, 0, 72))},  // 117
    {"コ周回各馬通過順位1", Text(Part(Corner, 72, 72))},  // 118
    {"コ周回各馬通過順位2", Text(Part(Corner, 144, 72))},  // 119
    {"コ周回各馬通過順位3", Text(Part(Corner, 216, 72))},  // 120
    {"累計本賞金対数", Text(DamFoalOrderCode)},  // 121
    {"上がり時速", Text(SpeedFigure(0))},  // 122
    {"ペース時速", Text(SpeedFigure(1))},  // 123
    {"走破時速", Text(SpeedFigure(2))},  // 124
    {"予想上がり時速", Text(SpeedFigure(3))},  // 125
    {"予想ペース時速", Text(SpeedFigure(4))},  // 126
    {"予想走破時速", Text(SpeedFigure(5))},  // 127
    {"騎手サンプル数", Text(SpeedFigure(6))},  // 128
    {"生産者サンプル数", Text(SpeedFigure(7))},  // 129
    {"調教師サンプル数", Text(SpeedFigure(8))},  // 130
    {"父父馬サンプル数", Text(SpeedFigure(9))},  // 131
    {"母父馬サンプル数", Text(SpeedFigure(10))},  // 132
    {"生産者名", Text(BreederName)},  // 133
    {"調教師名", Text(ChokyoName)},  // 134
    {"父馬名", Text(kPedigreeGroups[0].Bamei())},  // 135
    {"母父馬名", Text(kPedigreeGroups[2].Bamei())},  // 136
    {"市場コード", Text(Part(MarketBlock, 0, 6))},  // 137
    {"市場主催者", Text(Part(MarketBlock, 6, 40))},  // 138
    {"市場名", Text(Part(MarketBlock, 46, 80))},  // 139
    {"取引馬齢開終", Joined(Part(MarketBlock, 142, 1), Part(MarketBlock, 126, 16))},  // 140
    {"市場取引価格", Text(Part(MarketBlock, 143, 10))},  // 141
    {"上がり時速（単）", SpeedSingleOf(0)},  // 142
    {"ペース時速（単）", SpeedSingleOf(1)},  // 143
    {"走破時速（単）", SpeedSingleOf(2)},  // 144
    {"予想上がり時速（単）", SpeedSingleOf(3)},  // 145
    {"予想ペース時速（単）", SpeedSingleOf(4)},  // 146
    {"予想走破時速（単）", SpeedSingleOf(5)},  // 147
    {"合成予想走破時速（単）", SpeedSingleOf(6)},  // 148
    {"実測走破時速-合成走破（単）", SpeedSingleOf(7)},  // 149
    {"予想走破時速-合成走破（単）", SpeedSingleOf(8)},  // 150
    {"実測上がり-予想上がり（単）", SpeedSingleOf(9)},  // 151
    {"実測ペース-予想ペース（単）", SpeedSingleOf(10)},  // 152
    {"実測走破-予想走破（単）", SpeedSingleOf(11)},  // 153
    {"100*(sps-spa)/(spp-spa)", SpeedSingleOf(12)},  // 154
    {"", SpeedSingleOf(13)},  // 155
    {"", SpeedSingleOf(14)},  // 156
    {"", SpeedSingleOf(15)},  // 157
    {"", SpeedSingleOf(16)},  // 158
    {"", SpeedSingleOf(17)},  // 159
    {"", SpeedSingleOf(18)},  // 160
    {"", SpeedSingleOf(19)},  // 161
  };
  return rows;
}

// The factor captions' names, 1..30; each begins with a blank.
constexpr const char* kFactorItemNames[31] = {
    "",
    " 年度",          " 開催場所距離",     " 前走走行情報",       " 負担重量",         " 本賞金",
    " 馬競走記号",    " 騎手の複勝率",     " 競走馬の複勝率",     " 経験レース数",     " 性別馬体重斤量％",
    " 馬体重",        " 月齢",             " 騎手アーニング",     " 競走間隔",         " 推定支持率（前前走）",
    " 天候馬場状態",  " 調教師アーニング", " 騎手年齢見習い",     " 調教師の複勝率",   " 種牡馬アーニング",
    " 第何R",         " タイム着差（前前走）", " 種牡馬距離複勝率", " 馬番",           " 生れ月",
    " 前走タイム差",  " 日次",             " 登録数",             " 前後ラップ比",     " 馬主アーニング",
};

// The factor rows: five blocks of 30 after the field rows.
constexpr int kFactorCodeRow = 161;
constexpr int kCategoryIndexRow = 191;
constexpr int kAgariRow = 221;
constexpr int kPaceRow = 251;
constexpr int kSohaRow = 281;

// A text field as shown: its bytes decoded, blanks kept. A field the build
// never wrote holds NUL bytes, which are no text to show.
std::string FieldText(std::string_view bytes) {
  std::string kept;
  kept.reserve(bytes.size());
  for (char ch : bytes)
    if (ch != '\0') kept += ch;
  return DecodeCp932(kept);
}

std::string CellText(const CodeTable& codes, const KakudaiKouzoutai& record, const Cell& cell) {
  switch (cell.kind) {
    case Kind::kText:
      return FieldText(record.Get(cell.a));
    case Kind::kCourseThen:
      return LookupCodeTable(codes, "2001", FieldText(record.Get(JyoCD)), 4) + FieldText(record.Get(cell.a));
    case Kind::kWeekday:
      return LookupCodeTable(codes, "2002", FieldText(record.Get(YobiCD)), 4);
    case Kind::kJoined:
      return FieldText(record.Get(cell.a)) + " " + FieldText(record.Get(cell.b));
    case Kind::kLaps: {
      // Always four, however many furlongs the race had.
      std::string laps;
      for (std::size_t k = 0; k < 4; ++k) laps += FieldText(record.Get(Part(LapTime, 3 * k, 3))) + "-";
      return laps;
    }
    case Kind::kSingle:
      return FormatSingle4(record.SpeedSingle(cell.single));
  }
  return {};
}

void FillRunColumn(GridCells& cells, int col, const CodeTable& codes, const KakudaiKouzoutai& record) {
  cells.SetText(0, col, "前 " + IntText(col - 1) + "走");
  const std::vector<FieldRow>& rows = FieldRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    cells.SetText(static_cast<int>(i) + 1, col, CellText(codes, record, rows[i].cell));
  for (int k = 1; k <= 30; ++k) {
    const auto i = static_cast<std::size_t>(k);
    cells.SetText(kFactorCodeRow + k, col, FieldText(record.FactorCode(i)));
    cells.SetText(kCategoryIndexRow + k, col, FieldText(record.CategoryIndex(i)));
    cells.SetText(kAgariRow + k, col, FormatSingle4(record.AgariFW(i)));
    cells.SetText(kPaceRow + k, col, FormatSingle4(record.PaceFW(i)));
    cells.SetText(kSohaRow + k, col, FormatSingle4(record.SohaFW(i)));
  }
}

void FillCaptions(GridCells& cells) {
  const std::vector<FieldRow>& rows = FieldRows();
  for (std::size_t i = 0; i < rows.size(); ++i) cells.SetText(static_cast<int>(i) + 1, 0, rows[i].caption);
  for (int k = 1; k <= 30; ++k) {
    const std::string number_and_name = IntText(k) + kFactorItemNames[k];
    cells.SetText(kFactorCodeRow + k, 0, "F" + number_and_name);
    cells.SetText(kCategoryIndexRow + k, 0, "FC" + number_and_name);
    cells.SetText(kAgariRow + k, 0, "AgariFW" + number_and_name);
    cells.SetText(kPaceRow + k, 0, "PaceFW" + number_and_name);
    cells.SetText(kSohaRow + k, 0, "SohaFW" + number_and_name);
  }
}


// The whole records of the file; a missing file has none. What stands in the
// way of reading it, and a cut-off last record (not shown), go into `status`.
void ReadRuns(const std::filesystem::path& path, std::vector<KakudaiKouzoutai>& records, LoadStatus& status) {
  std::error_code ec;
  const std::filesystem::file_status kind = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(kind)) return;
  if (!std::filesystem::is_regular_file(kind)) {
    status.Add("拡大構造体ファイルではありません: " + path.string());
    return;
  }
  try {
    records = ReadKakudaiKouzoutaiFile(path);
  } catch (const std::exception& e) {
    status.Add(MessageOf(e));
    return;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size % kKakudaiLength != 0)
    status.Add("最後のレコードが途中で切れています（" + IntText(static_cast<long long>(size % kKakudaiLength)) +
               " バイト、表示しません）: " + path.string());
}

}  // namespace

std::string FormatSingle4(float value) {
  if (!std::isfinite(value)) return {};
  return FlooredSingleText(value, 4);
}

std::optional<std::string> ExtendedFileNameOf(std::string_view selected_cell_text) {
  // The name is all ASCII, so its characters are the text's last bytes; a
  // text whose last bytes are not such a name cannot end in one either.
  const std::size_t width = kakudai::KettoNum.width + kKakudaiFileSuffix.size();
  if (selected_cell_text.size() < width) return std::nullopt;
  const std::string_view name = selected_cell_text.substr(selected_cell_text.size() - width);
  if (!AllDigits(name.substr(0, kakudai::KettoNum.width))) return std::nullopt;
  if (name.substr(kakudai::KettoNum.width) != kKakudaiFileSuffix) return std::nullopt;
  return std::string(name);
}

GridCells KakosoDesignCells() { return GridCells(kKakosoRows, 2, 1, 1); }

GridCells KakosoCells(const CodeTable& codes, const std::vector<KakudaiKouzoutai>& records) {
  GridCells cells = KakosoDesignCells();
  const int n = static_cast<int>(records.size());
  cells.SetCols(n + 1);
  for (int c = 1; c <= n; ++c) FillRunColumn(cells, c, codes, records[static_cast<std::size_t>(n - c)]);
  cells.SetColWidth(0, kKakosoCaptionWidth);
  for (int c = 1; c <= n; ++c) {
    cells.SetColWidth(c, kKakosoRunWidth);
    cells.SetColAlignment(c, CellAlignment::Left);
  }
  FillCaptions(cells);
  return cells;
}

KakosoContent BuildKakosoContent(std::string_view selected_cell_text) {
  KakosoContent content{KakosoDesignCells(), {}};
  if (selected_cell_text.empty()) return content;
  std::vector<KakudaiKouzoutai> records;
  if (const std::optional<std::string> name = ExtendedFileNameOf(selected_cell_text)) {
    const std::filesystem::path path = KakudaiKouzoutaiFilePath(name->substr(0, kakudai::KettoNum.width));
    ReadRuns(path, records, content.status);
  }
  auto codes = std::make_unique<CodeTable>();
  // Only the runs show course and weekday names; without runs the table is not needed.
  if (!records.empty()) content.status.Append(LoadCodeTable(*codes));
  content.cells = KakosoCells(*codes, records);
  return content;
}

}  // namespace kov
