#include "records/kakudai_kouzoutai.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "common/files/app_folder.h"
#include "common/files/replaced_file.h"
#include "records/jv_fields.h"
#include "records/working_files.h"

namespace kov {
namespace kakudai {

ByteField SpeedFigure(std::size_t index) {
  if (index >= kSpeedFigureCount) throw std::out_of_range("speed figure index");
  return {kSpeedFiguresOffset + 7 * index, 7};
}

namespace {
// Where each code slot starts: the speed pass asks for them by the million.
constexpr std::array<std::size_t, 30> kFactorCodeOffsets = [] {
  std::array<std::size_t, 30> offsets{};
  std::size_t offset = kFactorCodesOffset;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    offsets[i] = offset;
    offset += kFactorCodeWidths[i];
  }
  return offsets;
}();
}  // namespace

ByteField FactorCode(std::size_t item) {
  if (item < 1 || item > kFactorCodeWidths.size()) throw std::out_of_range("factor item");
  return {kFactorCodeOffsets[item - 1], kFactorCodeWidths[item - 1]};
}

ByteField CategoryIndex(std::size_t index) {
  if (index >= kCategoryIndexCount) throw std::out_of_range("category index");
  return {kCategoryIndexesOffset + 4 * index, 4};
}

const std::vector<CopiedField> kCopiedFields = {
    {RecordHead, Source::kRun, 0},
    {RaceId16, Source::kRun, 11},
    {Wakuban, Source::kRun, 27},
    {Umaban, Source::kRun, 28},
    {KettoNum, Source::kRun, 30},
    {YobiCD, Source::kRace, 27},
    {BirthDate, Source::kHorse, 38},
    {ShotaiChiku, Source::kHorse, 862},
    {BreederCode, Source::kHorse, 882},
    {BreederName, Source::kHorse, 890},
    {Sanchi, Source::kHorse, 962},
    {Bamei, Source::kRun, 40},
    {Umakigo, Source::kRun, 76},
    {SexCD, Source::kRun, 78},
    {HinshuCD, Source::kRun, 79},
    {KeiroCD, Source::kRun, 80},
    {TozaiCD, Source::kRun, 84},
    {ChokyoCode, Source::kRun, 85},
    {ChokyoName, Source::kRun, 90},
    {BanusiCode, Source::kRun, 98},
    {Fukushoku, Source::kRun, 168},
    {Futanjuryou, Source::kRun, 288},
    {FutanjuryouBefore, Source::kRun, 291},
    {Blinker, Source::kRun, 294},
    {Reserved982, Source::kRun, 295},
    {KishuCode, Source::kRun, 296},
    {KishuBirthDate, Source::kJockey, ks_at::KishuBirthDate.offset},
    {KishuSexCD, Source::kJockey, ks_at::KishuSexCD.offset},
    {KishuShotaiChiku, Source::kJockey, ks_at::KishuShotaiChiku.offset},
    {KishuShikakuCD, Source::kJockey, ks_at::KishuShikakuCD.offset},
    {KishuCodeBefore, Source::kRun, 301},
    {KishuName, Source::kRun, 306},
    {KishuNameBefore, Source::kRun, 314},
    {MinaraiCD, Source::kRun, 322},
    {MinaraiCDBefore, Source::kRun, 323},
    {Bataijuu, Source::kRun, 324},
    {ZogenFugo, Source::kRun, 327},
    {ZogenSa, Source::kRun, 328},
    {IjoKubun, Source::kRun, 331},
    {NyusenJuni, Source::kRun, 332},
    {KakuteiJuni, Source::kRun, 334},
    {DochakuKubun, Source::kRun, 336},
    {DochakuTosu, Source::kRun, 337},
    {SohaTime, Source::kRun, 338},
    {ChakusaCD, Source::kRun, 342},
    {CornerJuni, Source::kRun, 351},
    {TanshoOdds, Source::kRun, 359},
    {TanshoNinki, Source::kRun, 363},
    {RunnerHonshokin, Source::kRun, 365},
    {RunnerFukashokin, Source::kRun, 373},
    {Reserved1098, Source::kRun, 381},
    {Reserved1101, Source::kRun, 384},
    {Kohan4F, Source::kRun, 387},
    {Kohan3F, Source::kRun, 390},
    {TimeDiff, Source::kRun, 531},
    {GradeCD, Source::kRace, 614},
    {GradeCDBefore, Source::kRace, 615},
    {SyubetuCD, Source::kRace, 616},
    {KigoCD, Source::kRace, 618},
    {JuryoCD, Source::kRace, 621},
    {JokenCD, Source::kRace, 622},
    {Kyori, Source::kRace, 697},
    {KyoriBefore, Source::kRace, 701},
    {TrackCD, Source::kRace, 705},
    {TrackCDBefore, Source::kRace, 707},
    {CourseKubun, Source::kRace, 709},
    {CourseKubunBefore, Source::kRace, 711},
    {RaceHonshokin, Source::kRace, 713},
    {HonshokinBefore, Source::kRace, 769},
    {RaceFukashokin, Source::kRace, 809},
    {FukashokinBefore, Source::kRace, 849},
    {HassoTime, Source::kRace, 873},
    {HassoTimeBefore, Source::kRace, 877},
    {TorokuTosu, Source::kRace, 881},
    {ShussoTosu, Source::kRace, 883},
    {NyusenTosu, Source::kRace, 885},
    {TenkoCD, Source::kRace, 887},
    {ShibaBabaCD, Source::kRace, 888},
    {DirtBabaCD, Source::kRace, 889},
    {LapTime, Source::kRace, 890},
    {ShogaiMileTime, Source::kRace, 965},
    {HalfTime, Source::kRace, 969},
    {Corner, Source::kRace, 981},
    {CrLf, Source::kRun, 553},
};

}  // namespace kakudai

namespace {
std::size_t Checked(std::size_t i, std::size_t count) {
  if (i >= count) throw std::out_of_range("weight index");
  return i;
}
}  // namespace

KakudaiKouzoutai::KakudaiKouzoutai() : image_(kKakudaiLength, '\0') {}

KakudaiKouzoutai::KakudaiKouzoutai(std::string image) : image_(std::move(image)) {
  if (image_.size() != kKakudaiLength) throw std::invalid_argument("拡張レコードは 2607 バイトです");
}

using namespace kakudai;

float KakudaiKouzoutai::AgariFW(std::size_t i) const { return GetSingleAt(image_, kAgariFWOffset + 4 * Checked(i, kWeightCount)); }
float KakudaiKouzoutai::PaceFW(std::size_t i) const { return GetSingleAt(image_, kPaceFWOffset + 4 * Checked(i, kWeightCount)); }
float KakudaiKouzoutai::SohaFW(std::size_t i) const { return GetSingleAt(image_, kSohaFWOffset + 4 * Checked(i, kWeightCount)); }
float KakudaiKouzoutai::SpeedSingle(std::size_t i) const {
  return GetSingleAt(image_, kSpeedSinglesOffset + 4 * Checked(i, kSpeedSingleCount));
}
void KakudaiKouzoutai::SetAgariFW(std::size_t i, float v) { SetSingleAt(image_, kAgariFWOffset + 4 * Checked(i, kWeightCount), v); }
void KakudaiKouzoutai::SetPaceFW(std::size_t i, float v) { SetSingleAt(image_, kPaceFWOffset + 4 * Checked(i, kWeightCount), v); }
void KakudaiKouzoutai::SetSohaFW(std::size_t i, float v) { SetSingleAt(image_, kSohaFWOffset + 4 * Checked(i, kWeightCount), v); }
void KakudaiKouzoutai::SetSpeedSingle(std::size_t i, float v) {
  SetSingleAt(image_, kSpeedSinglesOffset + 4 * Checked(i, kSpeedSingleCount), v);
}

std::filesystem::path KakudaiKouzoutaiFilePath(std::string_view ketto_num) {
  return AppFile("UMAGOTOEXTHISWEEKN/" + std::string(CheckedIdPart(ketto_num, kKettoNumWidth)) + std::string(kKakudaiFileSuffix));
}

const RecordForm& KakudaiRecordForm() {
  static const RecordForm form{kKakudaiLength, "SE", true, {{11, 8}, {21, 6}, {30, 10}}};
  return form;
}

CheckedKakudaiFile ReadCheckedKakudaiFile(const std::filesystem::path& path, std::string_view shown) {
  CheckedKakudaiFile file;
  file.shown = shown;
  CheckedRecords checked = ReadCheckedRecords(path, shown, KakudaiRecordForm());
  file.missing = checked.missing;
  file.problems = std::move(checked.problems);
  std::size_t not_finite = 0;
  for (std::string& image : checked.records) {
    KakudaiKouzoutai record(std::move(image));
    bool finite = true;
    for (std::size_t at = kAgariFWOffset; at + 4 <= kKakudaiLength - 2 && finite; at += 4)
      finite = std::isfinite(GetSingleAt(record.Image(), at));
    if (!finite) ++not_finite;
    file.records.push_back(std::move(record));
  }
  if (not_finite > 0)
    file.problems.push_back(std::string(shown) + " のレコード " + std::to_string(not_finite) +
                            " 件は重みと速度の欄に無限大か数でない値があり、壊れています。");
  if (!file.problems.empty()) file.records.clear();
  return file;
}

std::vector<KakudaiKouzoutai> ReadKakudaiKouzoutaiFile(const std::filesystem::path& path) {
  std::vector<KakudaiKouzoutai> records;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return records;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("拡大構造体ファイルを読めません: " + path.string());
  std::string image(kKakudaiLength, '\0');
  while (in.read(image.data(), static_cast<std::streamsize>(kKakudaiLength))) records.emplace_back(image);
  if (in.bad()) throw std::runtime_error("拡大構造体ファイルを読めません: " + path.string());
  return records;
}

void WriteKakudaiKouzoutaiFile(const std::filesystem::path& path, const std::vector<KakudaiKouzoutai>& records) {
  ReplacedFile out(path);
  for (const auto& r : records) out.Write(r.Image());
  out.Commit();
}

}  // namespace kov
